#include "platform/foundation/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform::Json {

namespace {

// Builds the Value straight from the parser's events: containers under construction sit on a
// stack, each finished value is moved into its parent.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<Value> take() { return std::move(root_); }

  bool null() override { return add(Value::null); }
  bool boolean(bool b) override { return add(b); }
  bool number_integer(number_integer_t i) override { return add(static_cast<std::int64_t>(i)); }
  bool number_unsigned(number_unsigned_t u) override {
    return add(static_cast<unsigned long long>(u));
  }
  bool number_float(number_float_t d, const string_t&) override { return add(d); }
  bool string(string_t& text) override { return add(std::move(text)); }
  bool binary(binary_t& bytes) override { return add(Bytes(std::move(bytes))); }

  bool start_object(std::size_t) override { return open(Dictionary()); }
  bool key(string_t& name) override {
    // The slot stays valid until its value arrives: nothing else is added to this dictionary
    // before then, and moving the frame keeps the entries where they are.
    open_.back().slot = &open_.back().container.mutableDictionary().slot(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(List()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
    return false;
  }

 private:
  struct Frame {
    Value container;
    Value* slot = nullptr;  // the member whose value comes next, in a dictionary
  };

  bool open(Value container) {
    if (open_.size() >= kMaxValueDepth) return false;
    open_.push_back(Frame{std::move(container)});
    return true;
  }

  bool close() {
    Value finished = std::move(open_.back().container);
    open_.pop_back();
    return add(std::move(finished));
  }

  bool add(Value value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (Frame& parent = open_.back(); parent.slot) {
      *parent.slot = std::move(value);
      parent.slot = nullptr;
    } else {
      parent.container.mutableList().push_back(std::move(value));
    }
    return true;
  }

  std::vector<Frame> open_;
  std::optional<Value> root_;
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
  ValueBuilder builder;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.take();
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
