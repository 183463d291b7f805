// TimeZone: a zone of the tz database, read from its zone file (TZif) and its closing rule.
//
// The device's zone is looked up again on every current() call, so a change of $TZ, of
// /etc/localtime or of the default set here applies at once. Tests fix it with setDefault().
//
//   TimeZone::setDefault("Asia/Shanghai");
//   int east = TimeZone::current()->secondsFromGmt(1'700'000'000);   // 28800
//
// Zones are immutable and may be used on any thread; setDefault() may be called from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TimeZone final {
 public:
  // A zone of the database ("Asia/Shanghai", "UTC"); null when there is no such zone.
  static std::shared_ptr<const TimeZone> named(std::string_view name);
  static std::shared_ptr<const TimeZone> utc();
  // The device's zone: the default set here, else $TZ, else /etc/localtime, else UTC.
  static std::shared_ptr<const TimeZone> current();
  // Makes a zone of the database the device's zone; false (and nothing changed) when unknown.
  static bool setDefault(std::string_view name);
  // Back to the system's zone.
  static void resetDefault();

  const std::string& name() const { return name_; }
  // Seconds east of UTC at an instant (seconds since 1970 UTC).
  int secondsFromGmt(std::int64_t utcSeconds) const;
  // The instant at which this zone's clocks show a wall-clock time (seconds since 1970 as read on
  // those clocks). A time shown twice gives the earlier instant; a skipped one is read with the
  // offset in force before the skip.
  std::int64_t utcFromLocal(std::int64_t localSeconds) const;

  // A POSIX TZ rule ("CST-8", "EST5EDT,M3.2.0,M11.1.0"): what a zone does after its last listed
  // transition, or all a $TZ value may say.
  struct Rule {
    // When daylight time starts or ends in a year: "Jn" (day 1-365, 29 February never counted),
    // "n" (day 0-365) or "Mm.w.d" (day d of week w of month m, week 5 the last), at a local time.
    struct Change {
      enum class Kind { JulianNoLeap, DayOfYear, MonthWeekDay };
      Kind kind = Kind::MonthWeekDay;
      int day = 0;    // n, or d (0 is Sunday) of Mm.w.d
      int month = 1;  // Mm.w.d only
      int week = 1;   // Mm.w.d only
      int seconds = 2 * 3600;
    };
    int standardOffset = 0;  // seconds east of UTC
    std::optional<int> daylightOffset;
    Change start;  // in standard time
    Change end;    // in daylight time
  };

 private:
  static std::shared_ptr<const TimeZone> fromFile(const std::string& path, std::string name);
  static std::shared_ptr<const TimeZone> fromRuleText(std::string_view text);
  static std::shared_ptr<const TimeZone> system();
  int ruleOffset(std::int64_t utcSeconds) const;

  std::string name_;
  // Offsets in force from each transition on; before the first one, initialOffset_.
  std::vector<std::int64_t> transitions_;
  std::vector<int> offsets_;
  int initialOffset_ = 0;
  // From the last transition on (or always, when there is none).
  Rule rule_;
};

}  // namespace platform
