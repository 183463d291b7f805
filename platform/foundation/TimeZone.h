// TimeZone: a zone of the tz database, as ICU knows it, with its whole history and its rules
// for the years to come.
//
// The device's zone is looked up again on every current() call, so a change of $TZ, of
// /etc/localtime or of the default set here applies at once. Tests fix it with setDefault().
//
//   TimeZone::setDefault("Asia/Shanghai");
//   int east = TimeZone::current()->secondsFromGmt(1'700'000'000);   // 28800
//
// Zones are immutable and may be used on any thread; setDefault() may be called from any thread.
#pragma once

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class BasicTimeZone;
U_NAMESPACE_END

namespace platform {

class TimeZone final {
 public:
  // A zone of the database ("Asia/Shanghai", "UTC"); null when there is no such zone.
  static std::shared_ptr<const TimeZone> named(std::string_view name);
  static std::shared_ptr<const TimeZone> utc();
  // The device's zone: the default set here, else $TZ, else /etc/localtime, else UTC. A $TZ that
  // names no zone but gives a POSIX rule ("<+0530>-5:30") is read, as ICU reads such a host
  // zone, at the rule's standard offset.
  static std::shared_ptr<const TimeZone> current();
  // Makes a zone of the database the device's zone; false (and nothing changed) when unknown.
  static bool setDefault(std::string_view name);
  // Back to the system's zone.
  static void resetDefault();

  explicit TimeZone(std::unique_ptr<icu::BasicTimeZone> zone, std::string name);
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;
  ~TimeZone();

  const std::string& name() const { return name_; }
  // Seconds east of UTC at an instant (seconds since 1970 UTC).
  int secondsFromGmt(std::int64_t utcSeconds) const;
  // The instant at which this zone's clocks show a wall-clock time (milliseconds since 1970 as
  // read on those clocks). A time shown twice gives the earlier instant; a skipped one is read
  // with the offset in force before the skip.
  double utcMillisFromLocal(double localMillis) const;
  std::int64_t utcFromLocal(std::int64_t localSeconds) const;
  // The ICU zone, for ICU's calendars and formats.
  const icu::BasicTimeZone& icuZone() const { return *zone_; }

 private:
  std::unique_ptr<icu::BasicTimeZone> zone_;
  std::string name_;
};

}  // namespace platform
