#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A calendar date and time of day, counted in 100 ns ticks since 0001-01-01 00:00:00, with a
/// kind telling whether it is local time, UTC or unspecified. Local <-> UTC conversions use the
/// process's time zone (TZ), so tests pin a zone with setenv("TZ") + tzset().
class DateTime {
  public:
    enum class Kind : std::uint8_t { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}

    /// Builds a date from calendar fields; nullopt when a field is out of range.
    [[nodiscard]] static std::optional<DateTime> FromCivil(int year, int month, int day,
                                                           int hour = 0, int minute = 0,
                                                           int second = 0, Kind kind = Kind::Local);
    /// The earliest possible moment (0001-01-01 00:00:00).
    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(0, Kind::Unspecified); }
    /// Milliseconds since 1970-01-01 00:00 UTC as a UTC date.
    [[nodiscard]] static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    [[nodiscard]] std::int64_t ToUnixMilliseconds() const;  // of the UTC form of this moment

    [[nodiscard]] constexpr std::int64_t ticks() const { return ticks_; }
    [[nodiscard]] constexpr Kind kind() const { return kind_; }
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;  ///< 1..12
    [[nodiscard]] int day() const;    ///< 1..31
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] int second() const;
    [[nodiscard]] int millisecond() const;
    [[nodiscard]] int dayOfWeek() const;  ///< 0 = Sunday
    /// The same day at 00:00:00, same kind.
    [[nodiscard]] DateTime date() const;
    /// Time since midnight, in ticks.
    [[nodiscard]] std::int64_t timeOfDayTicks() const { return ticks_ % kTicksPerDay; }

    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const { return {ticks_ + ticks, kind_}; }
    [[nodiscard]] DateTime AddDays(double days) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;

    /// Converts a local (or unspecified, taken as local) moment to UTC; UTC stays as it is.
    [[nodiscard]] DateTime ToUniversalTime() const;
    /// Converts a UTC (or unspecified, taken as UTC) moment to local time; local stays as it is.
    [[nodiscard]] DateTime ToLocalTime() const;

    /// "MM/dd/yyyy HH:mm:ss", the invariant default text form of a date and time.
    [[nodiscard]] std::string ToString() const;
    /// Formats with the custom pattern letters yyyy MM dd HH mm ss fff and quoted literals
    /// ('T', 'Z', '-'); other characters are copied.
    [[nodiscard]] std::string ToString(std::string_view pattern) const;
    /// Parses the invariant forms this game writes: "MM/dd/yyyy HH:mm:ss",
    /// "yyyy-MM-dd HH:mm[:ss]", "yyyy-MM-ddTHH:mm:ss[.fff][Z]"; a trailing Z gives a UTC value.
    /// The kind of a value without Z is `defaultKind`. nullopt when the text is not a date.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text,
                                                       Kind defaultKind = Kind::Local);

    /// Compares instants by ticks only, as the game's comparisons of local times do.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    // For a local time made by ToLocalTime: whether daylight saving was in force (1) or not (0),
    // so the repeated autumn hour converts back to the same instant; -1 when unknown.
    std::int8_t daylightSaving_ = -1;
};

}  // namespace engine
