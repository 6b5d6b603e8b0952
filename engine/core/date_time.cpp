/*
 * Converts between a single tick count and calendar fields, text, Unix time and the local time
 * zone. The fields are not stored: each getter derives its value from the ticks, and the calendar
 * arithmetic sits in DaysFromCivil and its inverse, CivilFromDays. Text goes through Parse, which
 * reads the fields and leaves their range checks to FromCivil. The zone conversions rely on the C
 * library, with whole seconds going through it and the sub-second part carried around it.
 */
#include "engine/core/date_time.hpp"

#include <charconv>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
// The last tick of year 9999, the upper bound ClampTicks holds results to.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Days since 0001-01-01 for a proleptic Gregorian date (after H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts years from March, so a leap day falls at the end of the year and January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: (153 * n + 2) / 5 gives 31, 61 and 92 for April, May and June, where n
    // is 1, 2 and 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The two constants move day 0 from 0000-03-01 to 0001-01-01, a net shift of -306. For
    // 0001-01-01 itself doe is 306, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    int year, month, day;
};

constexpr Civil CivilFromDays(std::int64_t days) {
    // Undoes the shift at the end of DaysFromCivil, so day 0 becomes 306 and comes out as year 1,
    // month 1, day 1.
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that dividing by 365 gives the year within the 400-year era. The
    // last term matters on the era's final day: 146096 - 100 + 4 - 1 is 145999, giving year 399,
    // where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe) + static_cast<int>(era) * 400 + (m <= 2);
    return {y, m, d};
}

constexpr bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int DaysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::int64_t ClampTicks(std::int64_t ticks) {
    // Out-of-range results stick to the first or last representable moment instead of failing.
    return ticks < 0 ? 0 : std::min(ticks, kMaxTicks);
}

std::int64_t ScaledTicks(double amount, std::int64_t unit) {
    return static_cast<std::int64_t>(std::llround(amount * static_cast<double>(unit)));
}

// Reads exactly `width` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, int& out) {
    if (pos + width > text.size())
        return false;
    const char* begin = text.data() + pos;
    // The digits are checked first because from_chars alone would accept a minus sign or stop
    // early at a non-digit.
    for (int i = 0; i < width; ++i) {
        if (begin[i] < '0' || begin[i] > '9')
            return false;
    }
    std::from_chars(begin, begin + width, out);
    pos += width;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, Kind kind) {
    // The month test must come before DaysInMonth, which uses the month as a table index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
                               hour * kTicksPerHour + minute * kTicksPerMinute +
                               second * kTicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return {ClampTicks(kUnixEpochTicks + milliseconds * kTicksPerMillisecond), Kind::Utc};
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // The division truncates towards zero, so a moment before 1970 with a part of a millisecond
    // rounds to the later one.
    return (ToUniversalTime().ticks_ - kUnixEpochTicks) / kTicksPerMillisecond;
}

int DateTime::year() const {
    return CivilFromDays(ticks_ / kTicksPerDay).year;
}
int DateTime::month() const {
    return CivilFromDays(ticks_ / kTicksPerDay).month;
}
int DateTime::day() const {
    return CivilFromDays(ticks_ / kTicksPerDay).day;
}
int DateTime::hour() const {
    return static_cast<int>(timeOfDayTicks() / kTicksPerHour);
}
int DateTime::minute() const {
    // A day is a whole number of minutes, so the date part drops out in the remainder.
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}
int DateTime::dayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday, hence the 1 added to make Sunday 0.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
DateTime DateTime::date() const {
    return {ticks_ - timeOfDayTicks(), kind_};
}

DateTime DateTime::AddDays(double days) const {
    return {ClampTicks(ticks_ + ScaledTicks(days, kTicksPerDay)), kind_};
}
DateTime DateTime::AddHours(double hours) const {
    return {ClampTicks(ticks_ + ScaledTicks(hours, kTicksPerHour)), kind_};
}
DateTime DateTime::AddMinutes(double minutes) const {
    return {ClampTicks(ticks_ + ScaledTicks(minutes, kTicksPerMinute)), kind_};
}
DateTime DateTime::AddSeconds(double seconds) const {
    return {ClampTicks(ticks_ + ScaledTicks(seconds, kTicksPerSecond)), kind_};
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return {ClampTicks(ticks_ + ScaledTicks(milliseconds, kTicksPerMillisecond)), kind_};
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == Kind::Utc)
        return *this;
    // mktime works in whole seconds, so the fraction is set aside here and added back below.
    const std::int64_t subSecond = ticks_ % kTicksPerSecond;
    std::tm local{};
    local.tm_year = year() - 1900;
    local.tm_mon = month() - 1;
    local.tm_mday = day();
    local.tm_hour = hour();
    local.tm_min = minute();
    local.tm_sec = second();
    // With -1, mktime decides for itself whether daylight saving applies. The Add methods and
    // date() build new values, which puts the flag back to -1.
    local.tm_isdst = daylightSaving_;
    const std::time_t utc = std::mktime(&local);
    return {
        ClampTicks(kUnixEpochTicks + static_cast<std::int64_t>(utc) * kTicksPerSecond + subSecond),
        Kind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == Kind::Local)
        return *this;
    // Rounds down for moments before 1970 as well: one tick before the epoch gives second -1,
    // where plain division would give 0.
    const std::int64_t unixTicks = ticks_ - kUnixEpochTicks;
    const std::time_t seconds = static_cast<std::time_t>(
        unixTicks >= 0 ? unixTicks / kTicksPerSecond
                       : (unixTicks - kTicksPerSecond + 1) / kTicksPerSecond);
    std::tm local{};
    // If the zone lookup fails, the ticks stay as they are and are merely marked local.
    if (localtime_r(&seconds, &local) == nullptr)
        return {ticks_, Kind::Local};
    // Adds the offset to the full tick count, which keeps the fraction of a second.
    DateTime result(
        ClampTicks(ticks_ + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond),
        Kind::Local);
    result.daylightSaving_ = static_cast<std::int8_t>(local.tm_isdst > 0 ? 1 : 0);
    return result;
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view pattern) const {
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    std::string out;
    // Widths are minimums: a longer number is never cut, so "yy" still writes 2024 in full.
    auto pad = [&out](int value, int width) {
        std::string digits = std::to_string(value);
        if (static_cast<int>(digits.size()) < width)
            out.append(width - digits.size(), '0');
        out += digits;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c0 = pattern[i];
        if (c0 == '\'') {
            // A quote that is not closed takes the rest of the pattern as literal text.
            const std::size_t end = pattern.find('\'', i + 1);
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // The length of a run of the same letter sets the padding width, so "M" writes 3 and "MM"
        // writes 03.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c0)
            ++run;
        switch (c0) {
            case 'y':
                pad(c.year, static_cast<int>(run));
                break;
            case 'M':
                pad(c.month, static_cast<int>(run));
                break;
            case 'd':
                pad(c.day, static_cast<int>(run));
                break;
            case 'H':
                pad(hour(), static_cast<int>(run));
                break;
            case 'm':
                pad(minute(), static_cast<int>(run));
                break;
            case 's':
                pad(second(), static_cast<int>(run));
                break;
            case 'f':
                // Writes three digits however long the run is.
                pad(millisecond(), 3);
                break;
            default:
                out.append(run, c0);
                break;
        }
        i += run;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, Kind defaultKind) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    // A slash in third place marks the month-first form, as in 03/15/2024; other text must start
    // with a four-digit year.
    if (text.size() >= 3 && text[2] == '/') {
        if (!ReadDigits(text, pos, 2, month) || !Expect(text, pos, '/') ||
            !ReadDigits(text, pos, 2, day) || !Expect(text, pos, '/') ||
            !ReadDigits(text, pos, 4, year)) {
            return std::nullopt;
        }
    } else if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
               !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
               !ReadDigits(text, pos, 2, day)) {
        return std::nullopt;
    }
    // A date alone is accepted and means midnight.
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T')
            return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, minute)) {
            return std::nullopt;
        }
        // Seconds may be left out, but a colon here must be followed by two digits.
        if (pos < text.size() && text[pos] == ':' &&
            (!Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))) {
            return std::nullopt;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            if (!ReadDigits(text, pos, 3, millis))
                return std::nullopt;
        }
    }
    Kind kind = defaultKind;
    if (pos < text.size() && text[pos] == 'Z') {
        kind = Kind::Utc;
        ++pos;
    }
    // Rejects leftovers, such as a fourth digit after the point.
    if (pos != text.size())
        return std::nullopt;
    auto result = FromCivil(year, month, day, hour, minute, second, kind);
    if (!result)
        return std::nullopt;
    // At most 999 milliseconds are added, so this cannot carry into the next second.
    return result->AddTicks(millis * kTicksPerMillisecond);
}

}  // namespace engine
