#include "platform/foundation/TimeZone.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace platform {

namespace {

constexpr std::string_view kZoneFolder = "/usr/share/zoneinfo";
constexpr std::string_view kLocalTime = "/etc/localtime";
constexpr std::size_t kMaxZoneFileSize = 1 << 20;
constexpr std::int64_t kSecondsPerDay = 86'400;

using Rule = TimeZone::Rule;
using Change = TimeZone::Rule::Change;

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const TimeZone>, std::less<>> zones;  // by file path
  std::shared_ptr<const TimeZone> defaultZone;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// Database names only: no absolute paths, no "..", nothing that leaves the zone folder.
bool isZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' ||
           c == '+';
  });
}

// Reads the big-endian integers of a zone file; every read past the end marks the reader bad.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool good() const { return good_; }
  std::size_t position() const { return position_; }

  std::int64_t read(std::size_t width) {
    if (!skip(width)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = position_ - width; i < position_; ++i) {
      value = (value << 8) | static_cast<unsigned char>(bytes_[i]);
    }
    // Sign-extend the narrower widths.
    const unsigned shift = 64 - 8 * static_cast<unsigned>(width);
    return static_cast<std::int64_t>(value << shift) >> shift;
  }

  bool skip(std::size_t count) {
    if (!good_ || bytes_.size() - position_ < count) {
      good_ = false;
      return false;
    }
    position_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool good_ = true;
};

struct ZoneFileHeader {
  char version = 0;
  std::int64_t isUtCount = 0, isStdCount = 0, leapCount = 0, timeCount = 0, typeCount = 0,
               charCount = 0;

  std::size_t dataSize(std::size_t timeWidth) const {
    return static_cast<std::size_t>(timeCount) * (timeWidth + 1) +
           static_cast<std::size_t>(typeCount) * 6 + static_cast<std::size_t>(charCount) +
           static_cast<std::size_t>(leapCount) * (timeWidth + 4) +
           static_cast<std::size_t>(isStdCount + isUtCount);
  }
};

std::optional<ZoneFileHeader> readHeader(ByteReader& reader, std::string_view bytes) {
  const std::size_t start = reader.position();
  if (!reader.skip(20) || bytes.substr(start, 4) != "TZif") return std::nullopt;
  ZoneFileHeader header;
  header.version = bytes[start + 4];
  for (auto* count : {&header.isUtCount, &header.isStdCount, &header.leapCount, &header.timeCount,
                      &header.typeCount, &header.charCount}) {
    *count = reader.read(4);
  }
  const bool sane = header.timeCount >= 0 && header.typeCount > 0 && header.typeCount <= 256 &&
                    header.charCount >= 0 && header.leapCount >= 0 && header.isStdCount >= 0 &&
                    header.isUtCount >= 0;
  if (!reader.good() || !sane) return std::nullopt;
  return header;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  bytes.resize(kMaxZoneFileSize + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxZoneFileSize) return std::nullopt;
  return bytes;
}

// ---- POSIX TZ rules ----

class RuleParser {
 public:
  explicit RuleParser(std::string_view text) : text_(text) {}

  std::optional<Rule> parse() {
    Rule rule;
    std::optional<int> west;
    if (!name() || !(west = offset(24))) return std::nullopt;
    rule.standardOffset = -*west;
    if (atEnd()) return rule;
    if (!name()) return std::nullopt;
    rule.daylightOffset = rule.standardOffset + 3600;
    if (!atEnd() && peek() != ',') {
      if (!(west = offset(24))) return std::nullopt;
      rule.daylightOffset = -*west;
    }
    if (atEnd()) {
      // No dates given: the traditional default of POSIX systems.
      rule.start = Change{Change::Kind::MonthWeekDay, 0, 3, 2, 7200};
      rule.end = Change{Change::Kind::MonthWeekDay, 0, 11, 1, 7200};
      return rule;
    }
    std::optional<Change> start, end;
    if (!take(',') || !(start = change()) || !take(',') || !(end = change()) || !atEnd()) {
      return std::nullopt;
    }
    rule.start = *start;
    rule.end = *end;
    return rule;
  }

 private:
  bool atEnd() const { return position_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[position_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++position_;
    return true;
  }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // "CST" (three or more letters) or "<+08>".
  bool name() {
    if (take('<')) {
      const std::size_t close = text_.find('>', position_);
      if (close == std::string_view::npos || close - position_ < 3) return false;
      position_ = close + 1;
      return true;
    }
    const std::size_t start = position_;
    while (std::isalpha(static_cast<unsigned char>(peek()))) ++position_;
    return position_ - start >= 3;
  }

  std::optional<int> number(int max) {
    if (!isDigit(peek())) return std::nullopt;
    int value = 0;
    while (isDigit(peek())) {
      value = value * 10 + (text_[position_++] - '0');
      if (value > max) return std::nullopt;
    }
    return value;
  }

  // [+-]hh[:mm[:ss]] in seconds.
  std::optional<int> offset(int maxHours) {
    int sign = 1;
    if (take('-')) {
      sign = -1;
    } else {
      take('+');
    }
    std::optional<int> hours = number(maxHours), minutes = 0, seconds = 0;
    if (hours && take(':')) {
      minutes = number(59);
      if (minutes && take(':')) seconds = number(59);
    }
    if (!hours || !minutes || !seconds) return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60 + *seconds);
  }

  std::optional<Change> change() {
    Change result;
    std::optional<int> a, b, c;
    if (take('J')) {
      result.kind = Change::Kind::JulianNoLeap;
      if (!(a = number(365)) || *a < 1) return std::nullopt;
      result.day = *a;
    } else if (take('M')) {
      if (!(a = number(12)) || *a < 1 || !take('.') || !(b = number(5)) || *b < 1 || !take('.') ||
          !(c = number(6))) {
        return std::nullopt;
      }
      result.month = *a;
      result.week = *b;
      result.day = *c;
    } else {
      result.kind = Change::Kind::DayOfYear;
      if (!(a = number(365))) return std::nullopt;
      result.day = *a;
    }
    if (take('/')) {
      const auto time = offset(167);
      if (!time) return std::nullopt;
      result.seconds = *time;
    }
    return result;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

std::int64_t daysSinceEpoch(std::chrono::year_month_day date) {
  return std::chrono::sys_days(date).time_since_epoch().count();
}

// The local time (seconds since 1970 on the zone's clocks) at which a change happens in a year.
std::int64_t localChangeTime(const Change& change, int year) {
  const std::chrono::year y{year};
  const auto newYear = daysSinceEpoch(y / std::chrono::January / 1);
  std::int64_t day = 0;
  switch (change.kind) {
    case Change::Kind::JulianNoLeap:
      day = newYear + change.day - 1 + (y.is_leap() && change.day >= 60 ? 1 : 0);
      break;
    case Change::Kind::DayOfYear:
      day = newYear + change.day;
      break;
    case Change::Kind::MonthWeekDay: {
      const std::chrono::month m{static_cast<unsigned>(change.month)};
      const std::chrono::weekday d{static_cast<unsigned>(change.day)};
      const std::chrono::sys_days found =
          change.week == 5 ? std::chrono::sys_days(y / m / d[std::chrono::last])
                           : std::chrono::sys_days(y / m / d[static_cast<unsigned>(change.week)]);
      day = found.time_since_epoch().count();
      break;
    }
  }
  return day * kSecondsPerDay + change.seconds;
}

// The calendar year of an instant, kept within the years the calendar types hold.
int civilYear(std::int64_t seconds) {
  constexpr std::int64_t kLimit = 800'000'000'000;  // about 25,000 years
  const std::chrono::sys_seconds instant{
      std::chrono::seconds{std::clamp(seconds, -kLimit, kLimit)}};
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(instant)};
  return static_cast<int>(date.year());
}

}  // namespace

int TimeZone::ruleOffset(std::int64_t utcSeconds) const {
  if (!rule_.daylightOffset) return rule_.standardOffset;
  const int year = civilYear(utcSeconds + rule_.standardOffset);
  const std::int64_t start = localChangeTime(rule_.start, year) - rule_.standardOffset;
  const std::int64_t end = localChangeTime(rule_.end, year) - *rule_.daylightOffset;
  // Southern zones have their daylight time across the turn of the year.
  const bool daylight = start < end ? utcSeconds >= start && utcSeconds < end
                                    : utcSeconds < end || utcSeconds >= start;
  return daylight ? *rule_.daylightOffset : rule_.standardOffset;
}

int TimeZone::secondsFromGmt(std::int64_t utcSeconds) const {
  if (transitions_.empty() || utcSeconds >= transitions_.back()) return ruleOffset(utcSeconds);
  const auto next = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
  if (next == transitions_.begin()) return initialOffset_;
  return offsets_[static_cast<std::size_t>(std::distance(transitions_.begin(), next) - 1)];
}

std::int64_t TimeZone::utcFromLocal(std::int64_t localSeconds) const {
  // Offsets never change twice within a day, so the offsets a day before and after are the only
  // candidates.
  const std::int64_t before = localSeconds - secondsFromGmt(localSeconds - kSecondsPerDay);
  const std::int64_t after = localSeconds - secondsFromGmt(localSeconds + kSecondsPerDay);
  const auto shows = [&](std::int64_t utc) { return utc + secondsFromGmt(utc) == localSeconds; };
  if (shows(before) && shows(after)) return std::min(before, after);
  if (shows(after)) return after;
  return before;
}

std::shared_ptr<const TimeZone> TimeZone::fromFile(const std::string& path, std::string name) {
  const auto bytes = readFile(path);
  if (!bytes) return nullptr;
  ByteReader reader(*bytes);
  auto header = readHeader(reader, *bytes);
  std::size_t timeWidth = 4;
  if (header && header->version >= '2') {
    // Version 2 and later repeat the data with 64-bit times, followed by the closing rule.
    if (!reader.skip(header->dataSize(4))) return nullptr;
    header = readHeader(reader, *bytes);
    timeWidth = 8;
  }
  if (!header) return nullptr;

  auto zone = std::make_shared<TimeZone>();
  zone->name_ = std::move(name);
  const auto count = static_cast<std::size_t>(header->timeCount);
  zone->transitions_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) zone->transitions_.push_back(reader.read(timeWidth));
  std::vector<std::size_t> typeIndexes;
  for (std::size_t i = 0; i < count; ++i) {
    typeIndexes.push_back(static_cast<std::size_t>(reader.read(1) & 0xff));
  }
  std::vector<int> typeOffsets;
  for (std::int64_t i = 0; i < header->typeCount; ++i) {
    typeOffsets.push_back(static_cast<int>(reader.read(4)));
    reader.skip(2);  // daylight flag and abbreviation index
  }
  reader.skip(header->dataSize(timeWidth) - count * (timeWidth + 1) - typeOffsets.size() * 6);
  if (!reader.good() || !std::is_sorted(zone->transitions_.begin(), zone->transitions_.end())) {
    return nullptr;
  }
  for (const std::size_t index : typeIndexes) {
    if (index >= typeOffsets.size()) return nullptr;
    zone->offsets_.push_back(typeOffsets[index]);
  }
  zone->initialOffset_ = typeOffsets.front();
  zone->rule_.standardOffset = zone->offsets_.empty() ? typeOffsets.front() : zone->offsets_.back();

  // The closing rule sits between two newlines after the data.
  const std::string_view rest = std::string_view(*bytes).substr(reader.position());
  if (timeWidth == 8 && rest.size() >= 2 && rest.front() == '\n') {
    const std::size_t close = rest.find('\n', 1);
    const std::string_view text =
        rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    if (!text.empty()) {
      if (auto rule = RuleParser(text).parse()) zone->rule_ = *rule;
    }
  }
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::fromRuleText(std::string_view text) {
  auto rule = RuleParser(text).parse();
  if (!rule) return nullptr;
  auto zone = std::make_shared<TimeZone>();
  zone->name_ = std::string(text);
  zone->rule_ = *rule;
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::named(std::string_view name) {
  if (!isZoneName(name)) return nullptr;
  const std::string path = std::string(kZoneFolder) + "/" + std::string(name);
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (const auto found = r.zones.find(path); found != r.zones.end()) return found->second;
  auto zone = fromFile(path, std::string(name));
  if (zone) r.zones.emplace(path, zone);
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::utc() {
  static const std::shared_ptr<const TimeZone> zone = [] {
    auto made = std::make_shared<TimeZone>();
    made->name_ = "UTC";
    return made;
  }();
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::system() {
  std::error_code error;
  // The link's target names the zone and changes when the system's zone is changed.
  const std::filesystem::path target = std::filesystem::canonical(kLocalTime, error);
  if (error) return nullptr;
  const std::string path = target.string();
  const std::string prefix = std::string(kZoneFolder) + "/";
  std::string name = path.starts_with(prefix) ? path.substr(prefix.size()) : "localtime";
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (const auto found = r.zones.find(path); found != r.zones.end()) return found->second;
  auto zone = fromFile(path, std::move(name));
  if (zone) r.zones.emplace(path, zone);
  return zone;
}

std::shared_ptr<const TimeZone> TimeZone::current() {
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.defaultZone) return r.defaultZone;
  }
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) {
    auto zone = system();
    return zone ? zone : utc();
  }
  std::string_view value(tz);
  if (value.starts_with(':')) value.remove_prefix(1);
  if (value.empty()) return utc();
  if (value.starts_with('/')) {
    auto zone = fromFile(std::string(value), std::string(value));
    return zone ? zone : utc();
  }
  if (auto zone = named(value)) return zone;
  auto zone = fromRuleText(value);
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

}  // namespace platform
