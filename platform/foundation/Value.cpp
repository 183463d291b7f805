/*
 * Implements Value, a tagged value whose numbers live inline and whose text, bytes, list,
 * dictionary and object contents sit behind a shared_ptr that is copied on write, together with
 * the lenient conversions between kinds and the description text. Conversions never fail: text is
 * read as a leading decimal number with blanks skipped, results out of range saturate, and kinds
 * with no numeric meaning give 0 or false. Dictionary keeps its entries in insertion order in a
 * vector and searches it linearly. Lists and dictionaries are described recursively through
 * appendDescription, four spaces per level of nesting.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// 2^63 as a double: the first double above the int64 range.
constexpr double kTwoTo63 = 9223372036854775808.0;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view skipBlanks(std::string_view text) {
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  return text.substr(static_cast<std::size_t>(first - text.begin()));
}

// Truncates toward zero; nan gives 0 and values beyond the range give its ends.
std::int64_t saturatingInteger(double d) {
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable and just out of range, hence >= here, while -2^63 is in range,
  // hence the strict < below; e.g. 1e19 gives kInt64Max and -2.7 gives -2.
  if (d >= kTwoTo63) return kInt64Max;
  if (d < -kTwoTo63) return kInt64Min;
  return static_cast<std::int64_t>(d);
}

float saturatingFloat(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // A finite double beyond float's range clamps to the largest float instead of becoming infinity;
  // infinities and nan pass through the cast unchanged.
  if (std::isfinite(d)) return static_cast<float>(std::clamp(d, -kMax, kMax));
  return static_cast<float>(d);
}

// Whether a decimal number ("123.4e5", sign already removed) that parsed out of range lies
// above the double range rather than below it: the sign of its decimal exponent tells.
bool isAboveRange(std::string_view number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, exponentAt);
  long exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view digits = number.substr(exponentAt + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
      digits.remove_prefix(1);
    // Each step is capped at 1,000,000, so a very long exponent cannot overflow the long.
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
    if (negative) exponent = -exponent;
  }
  const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
  // A mantissa of nothing but zeros and points can only have underflowed, so it counts as below.
  if (firstSignificant == std::string_view::npos) return false;
  const long point = static_cast<long>(std::min(mantissa.find('.'), mantissa.size()));
  // The point's index minus the first significant digit's index is the count of integer digits, so
  // the sum with the exponent gives the magnitude: "5e400" is 1 - 0 + 400 > 0, above;
  // "0.00012e-400" is 1 - 4 - 400 < 0, below.
  return point - static_cast<long>(firstSignificant) + exponent > 0;
}

template <typename Number>
std::string formatShortest(Number n) {
  char buffer[64];
  // Shortest round-trip digits, laid out as "%g" does: plain below 1e17 and from 1e-4 on,
  // with an exponent beyond (100000 stays "100000", where the plain shortest form gives "1e+05").
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = scientific.find('e');
  if (ec != std::errc() || e == std::string_view::npos) return std::string(scientific);  // nan, inf
  int exponent = 0;
  // Skips the "e" and a "+"; from_chars reads a "-" itself.
  const char* digits = buffer + e + 1 + (buffer[e + 1] == '+' ? 1 : 0);
  std::from_chars(digits, end, exponent);
  // E.g. 0.00015 is "1.5e-04", exponent -4, so it is written fixed as "0.00015", while 0.000015
  // stays "1.5e-05".
  if (exponent < -4 || exponent >= 17) return std::string(scientific);
  // Fixed with no precision still gives the shortest round-trip digits, so 123.0 comes out "123"
  // with no point.
  end = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed).ptr;
  return std::string(buffer, end);
}

// A text inside a list or dictionary description is quoted unless it is a plain word.
bool needsQuotes(std::string_view text) {
  // An empty text and any text with a character outside ASCII letters, digits and "_" is quoted,
  // e.g. "a b" or "" but not walker_id.
  return text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
           return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
         });
}

void appendQuotable(std::string_view text, std::string& out) {
  if (!needsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  // Only quote, backslash and newline are escaped; tabs and other control characters are copied as
  // they are.
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendIndent(int level, std::string& out) {
  out.append(static_cast<std::size_t>(level) * 4, ' ');
}

void appendDescription(const Value& value, int level, std::string& out);

void appendList(const List& list, int level, std::string& out) {
  if (list.empty()) {
    out += "()";
    return;
  }
  out += "(\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    appendIndent(level + 1, out);
    appendDescription(list[i], level + 1, out);
    // The last element gets no trailing comma, while a dictionary entry always ends with ";".
    out += i + 1 < list.size() ? ",\n" : "\n";
  }
  appendIndent(level, out);
  out += ')';
}

void appendDictionary(const Dictionary& dictionary, int level, std::string& out) {
  if (dictionary.empty()) {
    out += "{}";
    return;
  }
  out += "{\n";
  for (const auto& [key, member] : dictionary) {
    appendIndent(level + 1, out);
    appendQuotable(key, out);
    out += " = ";
    appendDescription(member, level + 1, out);
    out += ";\n";
  }
  appendIndent(level, out);
  out += '}';
}

// Text is quoted here because it sits inside a list or dictionary; description() of a text on its
// own returns it bare.
void appendDescription(const Value& value, int level, std::string& out) {
  switch (value.kind()) {
    case Value::Kind::Text:
      appendQuotable(value.text(), out);
      return;
    case Value::Kind::List:
      appendList(value.list(), level, out);
      return;
    case Value::Kind::Dictionary:
      appendDictionary(value.dictionary(), level, out);
      return;
    default:
      out += value.description();
      return;
  }
}

std::string hexDescription(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "<";
  for (std::uint8_t byte : bytes) {
    // High nibble first, so the bytes 0x0A, 0xFF give "<0aff>".
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
  }
  out += '>';
  return out;
}

// Exact comparison of an integer with a double (no rounding of either side).
bool integerEqualsDouble(std::int64_t i, double d) {
  // The range test also rejects nan and infinities before the cast, and a fractional double never
  // equals an integer; e.g. the integer 2^53+1 does not equal the double 2^53, though converting
  // the integer to double would make them equal.
  if (!(d >= -kTwoTo63 && d < kTwoTo63) || std::trunc(d) != d) return false;
  return static_cast<std::int64_t>(d) == i;
}

bool numbersEqual(const Value& a, const Value& b) {
  // Two doubles compare as doubles, so nan never equals itself.
  if (a.isDouble() && b.isDouble()) return a.doubleValue() == b.doubleValue();
  if (a.isDouble()) return integerEqualsDouble(b.integerValue(), a.doubleValue());
  if (b.isDouble()) return integerEqualsDouble(a.integerValue(), b.doubleValue());
  return a.integerValue() == b.integerValue();
}

}  // namespace

// Counts UTF-16 units from UTF-8 without decoding: each non-continuation byte starts a character
// and a four-byte lead adds a second unit, so "a€😀" counts 1 + 1 + 2 = 4.
std::size_t utf16Length(std::string_view text) {
  std::size_t length = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++length;  // a lead byte starts a character
    if (byte >= 0xF0) ++length;           // beyond the basic plane: a surrogate pair
  }
  return length;
}

std::string Object::description() const {
  return "<Object>";
}

// MARK: Dictionary

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

const Value& Dictionary::operator[](std::string_view key) const {
  static const Value absent;
  const Value* value = find(key);
  // A missing key yields one shared static absent Value, so the reference stays valid after the
  // dictionary changes.
  return value ? *value : absent;
}

Value& Dictionary::slot(std::string_view key) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [key](const Entry& entry) { return entry.first == key; });
  if (found != entries_.end()) return found->second;
  // A missing key is appended at the end, which keeps insertion order; set() assigns the new slot
  // right away.
  return entries_.emplace_back(key, Value()).second;
}

bool Dictionary::contains(std::string_view key) const {
  return find(key) != nullptr;
}

const Value* Dictionary::find(std::string_view key) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [key](const Entry& entry) { return entry.first == key; });
  return found == entries_.end() ? nullptr : &found->second;
}

void Dictionary::set(std::string_view key, Value value) {
  // An absent value removes the key rather than being stored, so set() never leaves an absent
  // entry behind.
  if (value.isAbsent()) {
    remove(key);
  } else {
    slot(key) = std::move(value);
  }
}

void Dictionary::remove(std::string_view key) {
  std::erase_if(entries_, [key](const Entry& entry) { return entry.first == key; });
}

std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& entry : entries_) keys.emplace_back(entry.first);
  return keys;
}

bool Dictionary::operator==(const Dictionary& other) const {
  // set() keeps each key once, so equal sizes plus every entry matched by key and value mean the
  // same contents, whatever their order.
  if (size() != other.size()) return false;
  return std::all_of(entries_.begin(), entries_.end(), [&other](const Entry& entry) {
    const Value* theirs = other.find(entry.first);
    return theirs && *theirs == entry.second;
  });
}

// MARK: Value construction and storage

Value::Value(unsigned long u) : Value(static_cast<unsigned long long>(u)) {}

Value::Value(unsigned long long u) {
  // Values above INT64_MAX become doubles and round, e.g. 2^64-1 becomes the double 2^64.
  if (u <= static_cast<unsigned long long>(kInt64Max)) {
    kind_ = Kind::Integer;
    integer_ = static_cast<std::int64_t>(u);
  } else {
    kind_ = Kind::Double;
    double_ = static_cast<double>(u);
  }
}

Value::Value(const char* text) {
  // A null pointer leaves the default absent Value instead of making a text.
  if (text) *this = Value(std::string(text));
}

Value::Value(std::string text)
    : kind_(Kind::Text), shared_(std::make_shared<std::string>(std::move(text))) {}

Value::Value(std::string_view text)
    : kind_(Kind::Text), shared_(std::make_shared<std::string>(text)) {}

Value::Value(platform::Bytes bytes)
    : kind_(Kind::Bytes), shared_(std::make_shared<platform::Bytes>(std::move(bytes))) {}

Value::Value(platform::List list)
    : kind_(Kind::List), shared_(std::make_shared<platform::List>(std::move(list))) {}

Value::Value(platform::Dictionary dictionary)
    : kind_(Kind::Dictionary),
      shared_(std::make_shared<platform::Dictionary>(std::move(dictionary))) {}

Value::Value(std::shared_ptr<Object> object) {
  if (!object) return;
  kind_ = Kind::Object;
  // object() later casts this stored pointer back to Object through an aliasing shared_ptr.
  shared_ = std::move(object);  // the object's own ownership: no holder to allocate
}

Value Value::ofFloat(float f) {
  // The float widens exactly to a double; single_ changes only how description() formats it.
  Value value(static_cast<double>(f));
  value.single_ = true;
  return value;
}

template <typename T>
const T& Value::shared() const {
  return *static_cast<const T*>(shared_.get());
}

template <typename T>
T& Value::mutableShared() {
  // Copy on write: while another Value shares the contents they are cloned first, so the edit
  // reaches no other Value.
  if (shared_.use_count() > 1) shared_ = std::make_shared<T>(shared<T>());
  return *static_cast<T*>(shared_.get());
}

// MARK: Conversions

std::int64_t Value::integerValue() const {
  switch (kind_) {
    case Kind::Bool:
    case Kind::Integer:
      // Bool keeps its value in integer_ as well, so true reads as 1.
      return integer_;
    case Kind::Double:
      return saturatingInteger(double_);
    case Kind::Text:
      return integerValueOfText(text());
    default:
      return 0;
  }
}

int Value::intValue() const {
  // E.g. 5,000,000,000 clamps to INT_MAX rather than wrapping.
  return static_cast<int>(std::clamp<std::int64_t>(integerValue(), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

double Value::doubleValue() const {
  switch (kind_) {
    case Kind::Bool:
    case Kind::Integer:
      return static_cast<double>(integer_);
    case Kind::Double:
      return double_;
    case Kind::Text:
      return doubleValueOfText(text());
    default:
      return 0;
  }
}

float Value::floatValue() const {
  return saturatingFloat(doubleValue());
}

bool Value::boolValue() const {
  switch (kind_) {
    case Kind::Bool:
    case Kind::Integer:
      return integer_ != 0;
    case Kind::Double:
      return double_ != 0;
    case Kind::Text:
      return boolValueOfText(text());
    default:
      return false;
  }
}

std::string Value::description() const {
  switch (kind_) {
    case Kind::Absent:
      return "(null)";
    case Kind::Null:
      return "<null>";
    case Kind::Bool:
    case Kind::Integer:
      return std::to_string(integer_);
    case Kind::Double:
      // A value made by ofFloat is narrowed back to float before formatting, so its shortest
      // digits are the float's.
      return single_ ? formatFloat(static_cast<float>(double_)) : formatDouble(double_);
    case Kind::Text:
      return text();
    case Kind::Bytes:
      return hexDescription(bytes());
    case Kind::Object:
      return object()->description();
    case Kind::List:
    case Kind::Dictionary:
      // Lists and dictionaries fall through to the recursive printer below.
      break;
  }
  std::string out;
  appendDescription(*this, 0, out);
  return out;
}

// MARK: Access

const std::string& Value::text() const {
  static const std::string empty;
  // A Value of another kind gives a static empty result instead of failing, as bytes(), list() and
  // dictionary() also do.
  return kind_ == Kind::Text ? shared<std::string>() : empty;
}

const platform::Bytes& Value::bytes() const {
  static const platform::Bytes empty;
  return kind_ == Kind::Bytes ? shared<platform::Bytes>() : empty;
}

const platform::List& Value::list() const {
  static const platform::List empty;
  return kind_ == Kind::List ? shared<platform::List>() : empty;
}

const platform::Dictionary& Value::dictionary() const {
  static const platform::Dictionary empty;
  return kind_ == Kind::Dictionary ? shared<platform::Dictionary>() : empty;
}

std::shared_ptr<Object> Value::object() const {
  if (kind_ != Kind::Object) return nullptr;
  return std::shared_ptr<Object>(shared_, static_cast<Object*>(shared_.get()));
}

platform::List& Value::mutableList() {
  // Any other kind, a number or a text included, is replaced by an empty list before a writable
  // reference is handed out.
  if (kind_ != Kind::List) *this = Value(platform::List());
  return mutableShared<platform::List>();
}

platform::Dictionary& Value::mutableDictionary() {
  if (kind_ != Kind::Dictionary) *this = Value(platform::Dictionary());
  return mutableShared<platform::Dictionary>();
}

const Value& Value::operator[](std::string_view key) const {
  return dictionary()[key];
}

const Value& Value::at(std::size_t index) const {
  static const Value absent;
  const platform::List& elements = list();
  // An index past the end, or a Value that is no list, gives the static absent Value.
  return index < elements.size() ? elements[index] : absent;
}

std::size_t Value::count() const {
  switch (kind_) {
    case Kind::List:
      return list().size();
    case Kind::Dictionary:
      return dictionary().size();
    case Kind::Text:
      // Text counts UTF-16 units, not bytes.
      return utf16Length(text());
    default:
      return 0;
  }
}

bool Value::operator==(const Value& other) const {
  // Numbers compare by value across kinds before the kind test, so the integer 2 equals the double
  // 2.0.
  if (isNumber() && other.isNumber()) return numbersEqual(*this, other);
  if (kind_ != other.kind_) return false;
  if (shared_ == other.shared_) return true;  // also covers absent and null
  switch (kind_) {
    case Kind::Text:
      return text() == other.text();
    case Kind::Bytes:
      return bytes() == other.bytes();
    case Kind::List:
      return list() == other.list();
    case Kind::Dictionary:
      return dictionary() == other.dictionary();
    case Kind::Object:
      // Objects are equal only when both hold the same object.
      return object() == other.object();
    default:
      return false;
  }
}

// MARK: Text to number

double doubleValueOfText(std::string_view text) {
  text = skipBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // Only a decimal number may follow: from_chars would also read "inf" and "nan".
  const bool startsNumber =
      !text.empty() &&
      (isDigit(text.front()) || (text.size() > 1 && text.front() == '.' && isDigit(text[1])));
  if (!startsNumber) return 0;
  double value = 0;
  // from_chars stops at the first character that cannot continue the number, so "12abc" gives 12
  // and ".5" gives 0.5.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    const std::string_view number(text.data(), static_cast<std::size_t>(end - text.data()));
    // On overflow from_chars still reports where the number ended, and isAboveRange chooses:
    // "1e999" gives the largest double, "-1e-999" gives -0.0.
    value = isAboveRange(number) ? std::numeric_limits<double>::max() : 0.0;
  }
  return negative ? -value : value;
}

std::int64_t integerValueOfText(std::string_view text) {
  text = skipBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  // from_chars reads a minus sign but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A "-" stays in the text for from_chars, so the first digit is looked for one place later;
  // "+-5" therefore gives 0.
  const std::size_t firstDigit = negative ? 1 : 0;
  if (text.size() <= firstDigit || !isDigit(text[firstDigit])) return 0;
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading stops at the first non-digit, so " 42.9" gives 42, and "99999999999999999999"
  // saturates to kInt64Max.
  if (result.ec == std::errc::result_out_of_range) return negative ? kInt64Min : kInt64Max;
  return value;
}

bool boolValueOfText(std::string_view text) {
  text = skipBlanks(text);
  if (text.empty()) return false;
  // A leading Y, y, T or t is true ("yes", "True"); otherwise, after one sign, the first non-zero
  // character must be 1 to 9, so "007" and "-3" are true while "0", "0.5" and "no" are false.
  if (std::string_view("YyTt").find(text.front()) != std::string_view::npos) return true;
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  const std::size_t firstNonZero = text.find_first_not_of('0');
  return firstNonZero != std::string_view::npos && text[firstNonZero] >= '1' &&
         text[firstNonZero] <= '9';
}

// MARK: Number to text

std::string formatDouble(double d) {
  return formatShortest(d);
}

std::string formatFloat(float f) {
  return formatShortest(f);
}

}  // namespace platform
