#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"

namespace engine {

/// What the analytics service's dependency check found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
[[nodiscard]] std::string_view ToString(DependencyStatus status);

/// The one optional parameter of an analytics event: a name and an int, long, double or string.
struct AnalyticsParameter {
    std::string name;
    std::variant<int, std::int64_t, double, std::string> value;
};

/// The analytics service: named events with at most one parameter, fire and forget. A Runtime
/// service; the game reaches it via `Analytics()`.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    /// Checks that the service can work; `continuation` is called once, on the main thread, in
    /// a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void LogEvent(std::string_view name,
                          const std::optional<AnalyticsParameter>& parameter = std::nullopt) = 0;
};

/// The running game's analytics service, or null when none is installed.
[[nodiscard]] AnalyticsService* Analytics();

/// The desktop's analytics: every event becomes a row of the table "analytics_events" in the
/// game's save file (local time, name, parameter name, type and value), which
/// `apex-sprint --analytics` sums up. The dependency check answers `status` at the start of the
/// next frame: Available unless the save file is not open or a test sets another status. A
/// frame-loop system (BeginFrame); the database must outlive it.
class StoredAnalytics final : public AnalyticsService, public System {
  public:
    explicit StoredAnalytics(Database& database);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    void LogEvent(std::string_view name,
                  const std::optional<AnalyticsParameter>& parameter = std::nullopt) override;
    void BeginFrame() override;

    DependencyStatus status;

  private:
    Database& database_;
    Statement insert_;
    Statement trim_;  ///< keeps the newest rows only
    int rowsSinceTrim_ = 0;
    std::function<void(DependencyStatus)> pending_;
};

/// How often each event name was logged in a save file, most frequent first, as lines of text.
[[nodiscard]] std::string AnalyticsSummary(Database& database);

}  // namespace engine
