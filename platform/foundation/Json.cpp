#include "platform/foundation/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/foundation/DictionaryBuilder.h"
#include "platform/foundation/KeyIndex.h"

namespace platform::Json {

namespace {

namespace dom = simdjson::dom;

// After a reply larger than this the reader lets its buffers go (several times the reply's size,
// though only what a reply fills is resident), so that one large reply does not leave a thread
// holding them.
constexpr std::size_t kKeptCapacity = std::size_t{1} << 20;
constexpr std::size_t kInitialCapacity = std::size_t{1} << 12;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether an integer's text (a sign, then digits) names a value of the 64-bit range simdjson
// reads: signed below zero, unsigned from zero.
bool fitsSixtyFourBits(std::string_view integer) {
  const char* const end = integer.data() + integer.size();
  if (integer.starts_with('-')) {
    std::int64_t value = 0;
    return std::from_chars(integer.data(), end, value).ec == std::errc();
  }
  std::uint64_t value = 0;
  return std::from_chars(integer.data(), end, value).ec == std::errc();
}

// The text with a fraction given to every integer beyond 64 bits, so that simdjson, which
// refuses them, reads them as doubles as the platform does; every other number stays as it is.
std::string withLongIntegersAsDoubles(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  constexpr std::string_view kFractionOrExponent = ".eE";
  constexpr std::string_view kNumberCharacters = "0123456789.eE+-";
  std::string out;
  out.reserve(text.size() + 16);
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString || c == '"') {
      // A backslash takes the next byte with it; a quote that is not escaped ends the string.
      const std::size_t length = inString && c == '\\' && i + 1 < text.size() ? 2 : 1;
      if (c == '"') inString = !inString;
      out.append(text.substr(i, length));
      i += length;
    } else if (c == '-' || isDigit(c)) {
      // A number: its integer part, then whatever fraction and exponent follow, as they are.
      const std::size_t digits = i + (c == '-' ? 1 : 0);
      const std::size_t end = std::min(text.find_first_not_of(kDigits, digits), text.size());
      out.append(text.substr(i, end - i));
      const bool integer =
          end == text.size() || kFractionOrExponent.find(text[end]) == std::string_view::npos;
      if (integer && !fitsSixtyFourBits(text.substr(i, end - i))) out += ".0";
      i = std::min(text.find_first_not_of(kNumberCharacters, end), text.size());
      out.append(text.substr(end, i - end));
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// The texts of one reply, so that a text the reply repeats (a date, a name, a status, an
// address, the same driver in every order) is kept once and shared by its Values. Direct-mapped:
// a text replaces whatever its slot held.
class TextCache final {
 public:
  Value text(std::string_view text) {
    Value& slot = slots_[KeyIndex::hash(text) >> 54];
    if (!slot.isText() || !KeyIndex::same(slot.text(), text)) slot = Value(text);
    return slot;
  }
  // Lets the texts go, so that the cache holds nothing between replies.
  void clear() { slots_.fill(Value()); }

 private:
  std::array<Value, 1024> slots_;  // by the top ten bits of the text's hash
};

// Reads a document with simdjson's DOM parser and turns it into Values. Each thread keeps one
// reader, so that its buffers serve reply after reply.
class Reader final {
 public:
  std::optional<Value> read(std::string_view text) {
    // A byte order mark may open a UTF-8 text; it is no part of the JSON.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The parser refuses nesting deeper than Values may hold, which convert() relies on.
    if (parser_.max_depth() != kMaxValueDepth &&
        parser_.allocate(kInitialCapacity, kMaxValueDepth) != simdjson::SUCCESS) {
      return std::nullopt;
    }
    dom::element root;
    simdjson::error_code error =
        parser_.parse(padded(text), text.size(), /*realloc_if_needed=*/false).get(root);
    std::string rewritten;  // the input of the second parse lives as long as its document
    if (error == simdjson::NUMBER_ERROR) {
      rewritten = withLongIntegersAsDoubles(text);
      error = parser_.parse(rewritten).get(root);
    }
    std::optional<Value> value;
    if (error == simdjson::SUCCESS) convert(root, value.emplace());
    texts_.clear();
    if (text.size() > kKeptCapacity) {
      parser_ = dom::parser();
      buffer_ = {};
    }
    return value;
  }

 private:
  // The text copied into the buffer kept from reply to reply, followed by the zeroed bytes that
  // simdjson may read past the end; a fresh copy for every reply would cost a large allocation.
  const char* padded(std::string_view text) {
    const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
    if (buffer_.size() < needed) buffer_.resize(needed);
    if (!text.empty()) std::memcpy(buffer_.data(), text.data(), text.size());  // data() may be null
    std::memset(buffer_.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return buffer_.data();
  }

  void convert(dom::element element, Value& out) {
    switch (element.type()) {
      case dom::element_type::ARRAY: {
        const dom::array array = element.get_array().value_unsafe();
        List list;
        list.reserve(array.size());
        for (dom::element child : array) convert(child, list.emplace_back());
        out = Value(std::move(list));
        return;
      }
      case dom::element_type::OBJECT: {
        const dom::object object = element.get_object().value_unsafe();
        DictionaryBuilder builder(object.size());
        // A repeated key's last value wins, in the key's first place.
        for (const dom::key_value_pair member : object)
          convert(member.value, builder.slot(member.key));
        out = Value(std::move(builder).take());
        return;
      }
      case dom::element_type::INT64:
        out = Value(static_cast<long long>(element.get_int64().value_unsafe()));
        return;
      case dom::element_type::UINT64:  // beyond the int64 range: a double, as Value makes it
        out = Value(static_cast<unsigned long long>(element.get_uint64().value_unsafe()));
        return;
      case dom::element_type::DOUBLE:
        out = Value(element.get_double().value_unsafe());
        return;
      case dom::element_type::STRING:
        out = texts_.text(element.get_string().value_unsafe());
        return;
      case dom::element_type::BOOL:
        out = Value(element.get_bool().value_unsafe());
        return;
      case dom::element_type::NULL_VALUE:
        out = Value::null;
        return;
    }
  }

  dom::parser parser_;
  std::vector<char> buffer_;
  TextCache texts_;
};

void writeText(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (const auto byte = static_cast<unsigned char>(c); byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string base64(const Bytes& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (left > 2) group |= bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

template <typename Number>
void writeNumber(Number n, std::string& out) {
  char buffer[64];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
  out += digits;
  // A double written as "1" would read back as an integer.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// How containers are laid out: compact, or pretty with two spaces per level of nesting.
struct Layout {
  bool pretty = false;
  int depth = 0;
  Layout inside() const { return {pretty, depth + 1}; }
};

void writeValue(const Value& value, const Layout& layout, std::string& out);

// Before an element of a container (or its closing bracket, at the container's own depth).
void breakLine(const Layout& layout, std::string& out) {
  if (!layout.pretty) return;
  out += '\n';
  out.append(static_cast<std::size_t>(layout.depth) * 2, ' ');
}

void writeList(const List& list, const Layout& layout, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    breakLine(layout.inside(), out);
    writeValue(list[i], layout.inside(), out);
  }
  if (!list.empty()) breakLine(layout, out);
  out += ']';
}

void writeDictionary(const Dictionary& dictionary, const Layout& layout, std::string& out) {
  out += '{';
  bool first = true;
  for (const auto& [key, member] : dictionary) {
    if (member.isAbsent()) continue;
    if (!first) out += ',';
    first = false;
    breakLine(layout.inside(), out);
    writeText(key, out);
    out += layout.pretty ? " : " : ":";
    writeValue(member, layout.inside(), out);
  }
  if (!first) breakLine(layout, out);
  out += '}';
}

void writeDouble(const Value& value, std::string& out) {
  const double d = value.doubleValue();
  if (!std::isfinite(d)) {
    out += "null";
  } else if (value.isSinglePrecision()) {
    writeNumber(static_cast<float>(d), out);
  } else {
    writeNumber(d, out);
  }
}

void writeValue(const Value& value, const Layout& layout, std::string& out) {
  switch (value.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null:
      out += "null";
      break;
    case Value::Kind::Bool:
      out += value.boolValue() ? "true" : "false";
      break;
    case Value::Kind::Integer:
      out += std::to_string(value.integerValue());
      break;
    case Value::Kind::Double:
      writeDouble(value, out);
      break;
    case Value::Kind::Text:
      writeText(value.text(), out);
      break;
    case Value::Kind::Bytes:
      writeText(base64(value.bytes()), out);
      break;
    case Value::Kind::List:
      writeList(value.list(), layout, out);
      break;
    case Value::Kind::Dictionary:
      writeDictionary(value.dictionary(), layout, out);
      break;
    case Value::Kind::Object:
      writeText(value.description(), out);
      break;
  }
}

}  // namespace

std::optional<Value> parse(std::string_view text) {
  thread_local Reader reader;
  return reader.read(text);
}

std::string write(const Value& value) {
  std::string out;
  writeValue(value, {}, out);
  return out;
}

std::string writePretty(const Value& value) {
  std::string out;
  writeValue(value, {.pretty = true}, out);
  return out;
}

}  // namespace platform::Json
