/*
 * Reads GPS points out of GPX text by scanning tags as plain text, without an XML parser. parse()
 * visits each tag, and for every trkpt, wpt or rtept it reads the lat and lon attributes. It then
 * reads the ele and time children from the body up to the matching close tag. Points without a
 * usable position are skipped, and a text with no usable point gives no track. replayOffsets()
 * turns the points into playback times.
 */
#include "platform/location/GpxTrack.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::location {
namespace {

// All three kinds are collected into one list in document order.
constexpr std::string_view kPointElements[] = {"trkpt", "wpt", "rtept"};

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A finite number filling the whole (trimmed) text.
std::optional<double> number(std::string_view text) {
  // from_chars rejects a leading '+' and accepts "inf" and "nan", hence the strip here and the
  // isfinite check below. So " +12.5 " is 12.5, while "12.5m" and "inf" give nothing.
  text = trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Reads an ISO 8601 date and time ("2024-05-01T08:30:00.5+08:00") field by field.
class IsoReader {
 public:
  explicit IsoReader(std::string_view text) : text_(text) {}

  std::optional<Date> read() {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The date and time must be fixed-width digit fields, and a 'T', 't' or space separates the
    // date from the time.
    if (!digits(4, year) || !skip('-') || !digits(2, month) || !skip('-') || !digits(2, day) ||
        !(skip('T') || skip('t') || skip(' ')) || !digits(2, hour) || !skip(':') ||
        !digits(2, minute) || !skip(':') || !digits(2, second)) {
      return std::nullopt;
    }
    const double fraction = readFraction();
    const std::optional<int> offset = readOffsetSeconds();
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Checked only after the fields are read. The whole text must be used up, date.ok() rejects
    // days such as February 30, and a leap second of 60 is accepted.
    if (!offset || !text_.empty() || !date.ok() || hour > 23 || minute > 59 || second > 60) {
      return std::nullopt;
    }
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    // Seconds since the sys_days epoch (1970-01-01 UTC). For example,
    // "2024-05-01T08:30:00.5+08:00" is 08:30:00.5 local time minus 28800 seconds, which is
    // 00:30:00.5 UTC.
    return static_cast<Date>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second + fraction -
           *offset;
  }

 private:
  bool skip(char c) {
    if (!text_.starts_with(c)) return false;
    text_.remove_prefix(1);
    return true;
  }

  bool digits(std::size_t count, int& value) {
    // The field must be exactly `count` digits, so a sign or a short field such as "5-" fails,
    // which from_chars alone would not reject.
    if (text_.size() < count ||
        !std::all_of(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(count),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
      return false;
    }
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + count, value);
    if (error != std::errc() || end != text_.data() + count) return false;
    text_.remove_prefix(count);
    return true;
  }

  double readFraction() {
    // Each digit is added at a scale ten times smaller, so ".25" gives 0.25. A '.' with no digits
    // after it reads as 0.
    if (!skip('.')) return 0;
    double fraction = 0;
    for (double scale = 0.1; !text_.empty() && std::isdigit(static_cast<unsigned char>(text_[0]));
         scale /= 10) {
      fraction += (text_[0] - '0') * scale;
      text_.remove_prefix(1);
    }
    return fraction;
  }

  // Seconds east of UTC; no designator reads as UTC.
  std::optional<int> readOffsetSeconds() {
    if (text_.empty() || skip('Z') || skip('z')) return 0;
    const int sign = skip('+') ? 1 : skip('-') ? -1 : 0;
    int hours = 0, minutes = 0;
    // "+08:00", "+0800" and "+08" are all accepted, because the colon is optional and minutes
    // default to 0 at the end of the text. Anything else after the hours makes the time
    // unreadable.
    if (sign == 0 || !digits(2, hours)) return std::nullopt;
    skip(':');
    if (!text_.empty() && !digits(2, minutes)) return std::nullopt;
    return sign * (hours * 3600 + minutes * 60);
  }

  std::string_view text_;
};

// The value of attribute `name` in the text of a start tag.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Requiring a blank before the match skips the element name at position 0 and any longer
    // attribute name that ends in `name`.
    if (at == 0 || !isSpace(tag[at - 1])) continue;
    std::string_view rest = trim(tag.substr(at + name.size()));
    if (!rest.starts_with('=')) continue;
    rest = trim(rest.substr(1));
    if (rest.empty() || (rest[0] != '"' && rest[0] != '\'')) continue;
    const std::size_t close = rest.find(rest[0], 1);
    // An unclosed quote ends the search with no value.
    if (close == std::string_view::npos) return std::nullopt;
    return rest.substr(1, close - 1);
  }
  return std::nullopt;
}

// The text of the first <name> element in `body`.
std::optional<std::string_view> elementText(std::string_view body, std::string_view name) {
  const std::string open = "<" + std::string(name);
  for (std::size_t at = body.find(open); at != std::string_view::npos;
       at = body.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    // The next character must be '>' or a blank, so a search for "<ele" does not stop at an
    // "<elevation>" tag.
    if (after >= body.size() || (body[after] != '>' && !isSpace(body[after]))) continue;
    const std::size_t start = body.find('>', after);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = body.find('<', start + 1);
    // The text runs up to the next '<', or to the end of the body when there is none.
    return trim(body.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
  }
  return std::nullopt;
}

std::optional<GpxPoint> pointOf(std::string_view tag, std::string_view body) {
  const auto latText = attribute(tag, "lat");
  const auto lonText = attribute(tag, "lon");
  const auto latitude = latText ? number(*latText) : std::nullopt;
  const auto longitude = lonText ? number(*lonText) : std::nullopt;
  if (!latitude || !longitude) return std::nullopt;
  GpxPoint point{{*latitude, *longitude}, std::nullopt, std::nullopt};
  if (!point.coordinate.isValid()) return std::nullopt;
  // An unreadable elevation or time leaves that field empty and keeps the point.
  if (const auto elevation = elementText(body, "ele")) point.elevation = number(*elevation);
  if (const auto time = elementText(body, "time")) point.time = IsoReader(*time).read();
  return point;
}

bool isPointElement(std::string_view name) {
  return std::ranges::find(kPointElements, name) != std::end(kPointElements);
}

}  // namespace

std::optional<GpxTrack> GpxTrack::parse(std::string_view xml) {
  std::vector<GpxPoint> points;
  std::size_t at = 0;
  while ((at = xml.find('<', at)) != std::string_view::npos) {
    // A '<' with no later '>' ends the scan.
    const std::size_t tagEnd = xml.find('>', at);
    if (tagEnd == std::string_view::npos) break;
    const std::string_view tag = xml.substr(at + 1, tagEnd - at - 1);
    // The name stops at a blank or a '/', so "<wpt/>" gives "wpt". Declarations and comments get
    // names that are not in the list and are passed over.
    const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    at = tagEnd + 1;
    if (!isPointElement(name)) continue;

    std::string_view body;
    if (!tag.ends_with('/')) {
      const std::size_t close = xml.find("</" + std::string(name), at);
      body = xml.substr(at, close == std::string_view::npos ? close : close - at);
      // Jumping to the close tag keeps the child tags from being scanned again. Without a close
      // tag, the body runs to the end of the text and the scan stops.
      at = close == std::string_view::npos ? xml.size() : close;
    }
    if (auto point = pointOf(tag, body)) points.push_back(*point);
  }
  // A text with no usable point gives no track rather than an empty one.
  if (points.empty()) return std::nullopt;
  return GpxTrack(std::move(points));
}

std::optional<GpxTrack> GpxTrack::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no track.
  if (!in) return std::nullopt;
  const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse(xml);
}

std::vector<TimeInterval> GpxTrack::replayOffsets(double speedFactor) const {
  const bool timed =
      std::ranges::all_of(points_, [](const GpxPoint& p) { return p.time.has_value(); });
  std::vector<TimeInterval> offsets;
  offsets.reserve(points_.size());
  TimeInterval previous = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    // When every point has a time, offsets are recorded times measured from the first point.
    // Otherwise each point counts as one second after the one before it.
    const TimeInterval recorded =
        timed ? *points_[i].time - *points_.front().time : static_cast<TimeInterval>(i);
    // std::max keeps the offsets non-decreasing when recorded times go backwards. For example,
    // times 0, 10, 5 and 20 with a speedFactor of 2 give 0, 5, 5 and 10.
    previous = std::max(previous, recorded / speedFactor);
    offsets.push_back(previous);
  }
  return offsets;
}

}  // namespace platform::location
