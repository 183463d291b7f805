#include "platform/foundation/TimeZone.h"

#include <unicode/basictz.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

namespace platform {

namespace {

constexpr std::string_view kZoneFolder = "/usr/share/zoneinfo/";
constexpr std::string_view kLocalTime = "/etc/localtime";
constexpr double kMillisPerSecond = 1000;

// Zones by name, made once each (ICU zones are not small), and the default.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const TimeZone>, std::less<>> zones;
  std::shared_ptr<const TimeZone> defaultZone;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

std::shared_ptr<const TimeZone> made(icu::TimeZone* zone, std::string name) {
  auto* basic = dynamic_cast<icu::BasicTimeZone*>(zone);
  if (basic == nullptr) {
    delete zone;
    return nullptr;
  }
  return std::make_shared<const TimeZone>(std::unique_ptr<icu::BasicTimeZone>(basic),
                                          std::move(name));
}

// The zone ICU's database has under the name; null for a name it does not know.
std::shared_ptr<const TimeZone> fromDatabase(std::string_view name) {
  const icu::UnicodeString id = icu::UnicodeString::fromUTF8(
      icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
  if (name.empty() || zone == nullptr || *zone == icu::TimeZone::getUnknown()) return nullptr;
  return made(zone.release(), std::string(name));
}

// A POSIX rule in $TZ: the C library reads it; ICU has no reader of its own, and reads a host
// zone it cannot name at its standard offset, which this follows.
std::shared_ptr<const TimeZone> fromRule(std::string_view rule) {
  ::tzset();
  const auto offset = static_cast<std::int32_t>(-::timezone * 1000);
  const icu::UnicodeString id = icu::UnicodeString::fromUTF8(
      icu::StringPiece(rule.data(), static_cast<std::int32_t>(rule.size())));
  return made(new icu::SimpleTimeZone(offset, id), std::string(rule));
}

// The zone a path of the zone folder names ("/usr/share/zoneinfo/Asia/Shanghai"), following
// links; null for a path elsewhere.
std::shared_ptr<const TimeZone> fromPath(std::string_view path) {
  std::error_code error;
  const std::string target = std::filesystem::canonical(std::string(path), error).string();
  if (error || !target.starts_with(kZoneFolder)) return nullptr;
  return TimeZone::named(std::string_view(target).substr(kZoneFolder.size()));
}

// The zone of /etc/localtime: the zone its link names, else (a copy of a zone file) the zone ICU
// finds for the host.
std::shared_ptr<const TimeZone> system() {
  if (auto zone = fromPath(kLocalTime)) return zone;
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  if (host == nullptr || *host == icu::TimeZone::getUnknown()) return nullptr;
  icu::UnicodeString id;
  std::string name;
  host->getID(id).toUTF8String(name);
  return made(host.release(), std::move(name));
}

// The zone $TZ gives: a zone name (":Asia/Shanghai" or "Asia/Shanghai"), a path of the zone
// folder, or a POSIX rule; UTC when it gives none.
std::shared_ptr<const TimeZone> fromEnvironment(std::string_view value) {
  if (value.starts_with(':')) value.remove_prefix(1);
  std::shared_ptr<const TimeZone> zone;
  if (value.empty()) {
    zone = nullptr;
  } else if (value.starts_with('/')) {
    zone = fromPath(value);
  } else if (!(zone = TimeZone::named(value))) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::string key = "rule:" + std::string(value);
    if (const auto found = r.zones.find(key); found != r.zones.end()) return found->second;
    zone = fromRule(value);
    if (zone) r.zones.emplace(key, zone);
  }
  return zone ? zone : TimeZone::utc();
}

}  // namespace

TimeZone::TimeZone(std::unique_ptr<icu::BasicTimeZone> zone, std::string name)
    : zone_(std::move(zone)), name_(std::move(name)) {}

TimeZone::~TimeZone() = default;

std::shared_ptr<const TimeZone> TimeZone::named(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (const auto found = r.zones.find(name); found != r.zones.end()) return found->second;
  auto zone = fromDatabase(name);
  if (zone) r.zones.emplace(std::string(name), zone);
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::utc() {
  static const std::shared_ptr<const TimeZone> zone = named("UTC");
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::current() {
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.defaultZone) return r.defaultZone;
  }
  if (const char* tz = std::getenv("TZ")) return fromEnvironment(tz);
  auto zone = system();
  return zone ? zone : utc();
}

bool TimeZone::setDefault(std::string_view name) {
  auto zone = named(name);
  if (!zone) return false;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.defaultZone = std::move(zone);
  return true;
}

void TimeZone::resetDefault() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.defaultZone.reset();
}

int TimeZone::secondsFromGmt(std::int64_t utcSeconds) const {
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t raw = 0;
  std::int32_t daylight = 0;
  zone_->getOffset(static_cast<UDate>(utcSeconds) * kMillisPerSecond, false, raw, daylight, status);
  return U_SUCCESS(status) ? (raw + daylight) / 1000 : 0;
}

double TimeZone::utcMillisFromLocal(double localMillis) const {
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t raw = 0;
  std::int32_t daylight = 0;
  // "Former" for both: the offset before a skip, the first of two showings.
  zone_->getOffsetFromLocal(localMillis, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, daylight,
                            status);
  return U_SUCCESS(status) ? localMillis - raw - daylight : localMillis;
}

std::int64_t TimeZone::utcFromLocal(std::int64_t localSeconds) const {
  const double millis = utcMillisFromLocal(static_cast<double>(localSeconds) * kMillisPerSecond);
  return static_cast<std::int64_t>(millis / kMillisPerSecond);
}

}  // namespace platform
