#include "platform/foundation/DateFormat.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/foundation/TimeZone.h"

namespace platform::DateFormat {

namespace {

// One piece of a pattern: a run of one field letter, or literal text.
struct Element {
  char field = '\0';  // '\0' for literal text
  int count = 0;
  std::string literal;
};

struct Fields {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

constexpr Date kFirstDate = -62'135'596'800.0;  // 0001-01-01 00:00:00 UTC
constexpr Date kEndDate = 253'402'300'800.0;    // 10000-01-01 00:00:00 UTC

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isKnownField(char field, int count) {
  switch (field) {
    case 'y':
      return count == 1 || count == 4;
    case 'M':
    case 'd':
    case 'H':
    case 'm':
    case 's':
      return count <= 2;
    case 'S':
      return count <= 3;
    default:
      return false;
  }
}

void appendLiteral(std::vector<Element>& elements, char c) {
  if (elements.empty() || elements.back().field != '\0') elements.emplace_back();
  elements.back().literal += c;
}

std::optional<std::vector<Element>> tokenize(std::string_view pattern) {
  std::vector<Element> elements;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
        appendLiteral(elements, '\'');
        i += 2;
        continue;
      }
      // Quoted text up to the closing quote; '' inside it is a quote.
      for (++i;; ++i) {
        if (i >= pattern.size()) return std::nullopt;
        if (pattern[i] != '\'') {
          appendLiteral(elements, pattern[i]);
        } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
          appendLiteral(elements, '\'');
          ++i;
        } else {
          break;
        }
      }
      ++i;
    } else if (isLetter(c)) {
      const std::size_t end = pattern.find_first_not_of(c, i);
      const int count =
          static_cast<int>((end == std::string_view::npos ? pattern.size() : end) - i);
      if (!isKnownField(c, count)) return std::nullopt;
      elements.push_back(Element{c, count, {}});
      i += static_cast<std::size_t>(count);
    } else {
      appendLiteral(elements, c);
      ++i;
    }
  }
  return elements;
}

int& fieldOf(Fields& fields, char field) {
  switch (field) {
    case 'y':
      return fields.year;
    case 'M':
      return fields.month;
    case 'd':
      return fields.day;
    case 'H':
      return fields.hour;
    case 'm':
      return fields.minute;
    case 's':
      return fields.second;
    default:
      return fields.millisecond;
  }
}

int widthOf(const Element& element) {
  return element.field == 'y' ? 4 : element.count;
}
int maxDigitsOf(const Element& element) {
  return element.field == 'y' || element.field == 'S' ? widthOf(element) : 2;
}

int powerOfTen(int exponent) {
  int result = 1;
  while (exponent-- > 0) result *= 10;
  return result;
}

std::chrono::year_month_day dateOf(const Fields& fields) {
  return std::chrono::year{fields.year} / std::chrono::month{static_cast<unsigned>(fields.month)} /
         std::chrono::day{static_cast<unsigned>(fields.day)};
}

bool inRange(const Fields& f) {
  return f.year >= 1 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && dateOf(f).ok() &&
         f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

std::optional<Fields> readFields(std::string_view text, const std::vector<Element>& elements) {
  Fields fields;
  std::size_t position = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    if (element.field == '\0') {
      if (!text.substr(position).starts_with(element.literal)) return std::nullopt;
      position += element.literal.size();
      continue;
    }
    // A number right before another number cannot tell where it ends: it takes its full width.
    const bool abuts = i + 1 < elements.size() && elements[i + 1].field != '\0';
    const int maxDigits = abuts ? widthOf(element) : maxDigitsOf(element);
    int value = 0;
    int digits = 0;
    while (digits < maxDigits && position < text.size() && isDigit(text[position])) {
      value = value * 10 + (text[position++] - '0');
      ++digits;
    }
    if (digits == 0 || (abuts && digits < maxDigits)) return std::nullopt;
    // Fractions count from the decimal point: "5" for SSS is 500 ms.
    fieldOf(fields, element.field) = element.field == 'S' ? value * powerOfTen(3 - digits) : value;
  }
  if (position != text.size() || !inRange(fields)) return std::nullopt;
  return fields;
}

void appendNumber(std::string& out, int value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  }
  out += digits;
}

}  // namespace

std::optional<Date> parse(std::string_view text, std::string_view pattern) {
  const auto elements = tokenize(pattern);
  if (!elements) return std::nullopt;
  const auto fields = readFields(text, *elements);
  if (!fields) return std::nullopt;
  const std::chrono::sys_days day{dateOf(*fields)};
  const std::int64_t local = std::int64_t{day.time_since_epoch().count()} * 86'400 +
                             fields->hour * 3600 + fields->minute * 60 + fields->second;
  const std::int64_t utc = TimeZone::current()->utcFromLocal(local);
  return static_cast<Date>(utc) + fields->millisecond / 1000.0;
}

std::string format(Date date, std::string_view pattern) {
  const auto elements = tokenize(pattern);
  if (!elements || !std::isfinite(date) || date < kFirstDate || date >= kEndDate) return {};
  // Whole microseconds first, so that 0.123 s stored as 0.12299999... still shows 123 ms.
  using Micros = std::chrono::duration<std::int64_t, std::micro>;
  const Micros instant{std::llround(date * 1e6)};
  const auto seconds = std::chrono::floor<std::chrono::seconds>(instant);
  const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(instant - seconds);
  const std::chrono::sys_seconds local{
      seconds + std::chrono::seconds{TimeZone::current()->secondsFromGmt(seconds.count())}};
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss time{local - day};

  Fields fields;
  fields.year = static_cast<int>(ymd.year());
  fields.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  fields.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  fields.hour = static_cast<int>(time.hours().count());
  fields.minute = static_cast<int>(time.minutes().count());
  fields.second = static_cast<int>(time.seconds().count());
  fields.millisecond = static_cast<int>(millisecond.count());
  if (fields.year < 1 || fields.year > 9999) return {};

  std::string out;
  for (const Element& element : *elements) {
    if (element.field == '\0') {
      out += element.literal;
    } else if (element.field == 'S') {
      appendNumber(out, fields.millisecond / powerOfTen(3 - element.count), element.count);
    } else {
      appendNumber(out, fieldOf(fields, element.field), element.count);
    }
  }
  return out;
}

}  // namespace platform::DateFormat
