// Value: the one dynamic value of the platform ("any object").
//
// JSON replies, user-defaults values, notification user info, form values and properties declared
// as text or number objects are all Values. Every conversion the screens need (integer, float,
// double and bool values, the "%@" text form) lives here and nowhere else, and none of them throws.
//
//   Value reply = Json::parse(body).value_or(Value());
//   int64_t code = reply["error_code"].integerValue();   // absent member gives 0
//   std::string shown = reply["name"].description();      // "(null)" when absent
//
// Lists and dictionaries have value semantics with copy-on-write storage, so copies are cheap.
// Dictionaries keep their insertion order (forms are sent in the order they were built).
// A Value may be used on one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/DictionaryKey.h"

namespace platform {

// The deepest nesting of lists and dictionaries the parsers build (Json, PropertyList): the Value
// operations recurse once per level, so that deeper input could exhaust the stack.
inline constexpr std::size_t kMaxValueDepth = 512;

// Base of the platform and entity objects a Value can hold.
class Object {
 public:
  virtual ~Object() = default;
  // The "%@" text form of the object.
  virtual std::string description() const;
};

class Value;
class DictionaryBuilder;
using Bytes = std::vector<std::uint8_t>;
using List = std::vector<Value>;

// Insertion-ordered dictionary with text keys.
class Dictionary {
 public:
  using Entry = std::pair<DictionaryKey, Value>;
  using const_iterator = std::vector<Entry>::const_iterator;

  Dictionary() = default;
  Dictionary(std::initializer_list<Entry> entries);

  // The value under key, or an absent Value. A lookup never writes: set() adds or replaces.
  const Value& operator[](std::string_view key) const;
  // The entry under key for writing in place, appended absent when missing (a parser fills it).
  Value& slot(std::string_view key);
  bool contains(std::string_view key) const;
  const Value* find(std::string_view key) const;
  // Sets key to value; an absent value removes the key (setting nil removes it).
  void set(std::string_view key, Value value);
  void remove(std::string_view key);

  std::size_t size() const;
  bool empty() const;
  const_iterator begin() const;
  const_iterator end() const;
  std::vector<std::string> keys() const;

  // Same keys with equal values, in any order, as the platform compares dictionaries.
  bool operator==(const Dictionary& other) const;

 private:
  friend class DictionaryBuilder;  // appends a key it knows is new without a search

  std::vector<Entry> entries_;
};

class Value {
 public:
  // GCC's -Wshadow takes the scoped enumerators Bytes and List for the aliases above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
  enum class Kind { Absent, Null, Bool, Integer, Double, Text, Bytes, List, Dictionary, Object };
#pragma GCC diagnostic pop
  struct NullTag {};
  static constexpr NullTag null{};

  // Absent (nil). User-provided, so that a const Value may be default-initialised.
  Value() noexcept {}
  Value(NullTag) : kind_(Kind::Null) {}
  Value(bool b) : kind_(Kind::Bool), integer_(b ? 1 : 0) {}
  Value(int i) : kind_(Kind::Integer), integer_(i) {}
  Value(long i) : kind_(Kind::Integer), integer_(i) {}
  Value(long long i) : kind_(Kind::Integer), integer_(i) {}
  Value(unsigned u) : kind_(Kind::Integer), integer_(u) {}
  // Counts and sizes; beyond the int64 range they become doubles, as JSON's big numbers do.
  Value(unsigned long u);
  Value(unsigned long long u);
  Value(double d) : kind_(Kind::Double), double_(d) {}
  Value(const char* text);  // a null pointer gives an absent Value
  Value(std::string text);
  Value(std::string_view text);
  Value(platform::Bytes bytes);
  Value(platform::List list);
  Value(platform::Dictionary dictionary);
  Value(std::shared_ptr<Object> object);  // a null pointer gives an absent Value
  template <typename T>
  requires std::is_base_of_v<Object, T> Value(std::shared_ptr<T> object)
      : Value(std::shared_ptr<Object>(std::move(object))) {}

  // A number the caller declared single precision: its text form uses float precision.
  static Value ofFloat(float f);

  Kind kind() const {
    return kind_;
  }
  bool isAbsent() const {
    return kind_ == Kind::Absent;
  }
  bool isNull() const {
    return kind_ == Kind::Null;
  }
  // Absent or JSON null: "no value" for the callers that treat both alike.
  bool isNil() const {
    return kind_ == Kind::Absent || kind_ == Kind::Null;
  }
  bool isBool() const {
    return kind_ == Kind::Bool;
  }
  bool isInteger() const {
    return kind_ == Kind::Integer;
  }
  bool isDouble() const {
    return kind_ == Kind::Double;
  }
  // A number in the platform's sense: integer, double or bool.
  bool isNumber() const {
    return kind_ == Kind::Integer || kind_ == Kind::Double || kind_ == Kind::Bool;
  }
  bool isText() const {
    return kind_ == Kind::Text;
  }
  bool isBytes() const {
    return kind_ == Kind::Bytes;
  }
  bool isList() const {
    return kind_ == Kind::List;
  }
  bool isDictionary() const {
    return kind_ == Kind::Dictionary;
  }
  bool isObject() const {
    return kind_ == Kind::Object;
  }
  bool isSinglePrecision() const {
    return kind_ == Kind::Double && single_;
  }
  explicit operator bool() const = delete;  // say isAbsent() or boolValue()

  // Conversions of numbers and texts; 0 / false for everything else.
  // Texts read their leading numeric prefix ("3km" is 3, "12.5" is 12.5, "abc" is 0) and never
  // give nan, infinity or a hex value. Out-of-range values saturate.
  std::int64_t integerValue() const;
  int intValue() const;
  double doubleValue() const;
  float floatValue() const;
  bool boolValue() const;
  // The "%@" text form: texts as they are, integral doubles without ".0", "(null)" for absent,
  // "<null>" for null, bools as "1"/"0", bytes as "<0a1b>", lists and dictionaries in the
  // platform's multi-line form ("(\n    a,\n    b\n)", "{\n    key = value;\n}").
  std::string description() const;

  // Typed access; an empty/absent result when the kind differs.
  const std::string& text() const;
  const platform::Bytes& bytes() const;
  const platform::List& list() const;
  const platform::Dictionary& dictionary() const;
  std::shared_ptr<Object> object() const;
  template <typename T>
  std::shared_ptr<T> objectAs() const {
    return std::dynamic_pointer_cast<T>(object());
  }

  // Mutable access; converts this value into an empty list/dictionary when it is not one.
  platform::List& mutableList();
  platform::Dictionary& mutableDictionary();

  // Dictionary member lookup; absent when this is not a dictionary or has no such member.
  const Value& operator[](std::string_view key) const;
  // List element; absent when out of range or not a list.
  const Value& at(std::size_t index) const;
  // Element count of a list or dictionary, length of a text in UTF-16 units (as the platform
  // counts it), 0 otherwise.
  std::size_t count() const;

  // Structural equality; numbers compare by value across kinds (1 == 1.0 == true), as the
  // platform's number comparison does. Objects compare by identity.
  bool operator==(const Value& other) const;

 private:
  template <typename T>
  const T& shared() const;
  template <typename T>
  T& mutableShared();

  Kind kind_ = Kind::Absent;
  bool single_ = false;
  union {  // by kind_: bools and integers, doubles
    std::int64_t integer_ = 0;
    double double_;
  };
  // Text, bytes, list, dictionary and object payloads share one copy-on-write slot.
  std::shared_ptr<void> shared_;
};

// Defined once Value is complete: the entries' size needs it.
inline std::size_t Dictionary::size() const {
  return entries_.size();
}
inline bool Dictionary::empty() const {
  return entries_.empty();
}
inline Dictionary::const_iterator Dictionary::begin() const {
  return entries_.begin();
}
inline Dictionary::const_iterator Dictionary::end() const {
  return entries_.end();
}

// Numeric prefix parsing shared by the conversions: leading blanks, optional sign, digits,
// optional fraction and exponent. Returns 0 when the text starts with no number.
double doubleValueOfText(std::string_view text);
std::int64_t integerValueOfText(std::string_view text);
bool boolValueOfText(std::string_view text);

// The length of a UTF-8 text in UTF-16 code units, as the platform counts texts.
std::size_t utf16Length(std::string_view text);

// Shortest text that reads back as the same double / float; integral values without ".0".
std::string formatDouble(double d);
std::string formatFloat(float f);

}  // namespace platform
