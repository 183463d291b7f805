// PropertyDescriptor: one property that a mapped class declares (its name, its declared kind and
// the member that holds it). A class's table of descriptors, in declaration order, is the
// reflection through which CommonTools fills it from a server dictionary.
//
//   std::span<const PropertyDescriptor> Order::properties() {
//     static constexpr PropertyDescriptor kTable[] = {
//         property<&Order::base_price>("base_price", PropertyKind::Number),
//         property<&Order::bill>("bill", PropertyKind::Entity, Bill::kClassName),
//     };
//     return kTable;
//   }
//
// Object-typed properties are platform::Value members; scalar properties are std::int64_t, int,
// double or bool members. property<>() is evaluated at compile time and refuses a kind that does
// not fit its member's type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/foundation/Value.h"

class Reflectable;

enum class PropertyKind : std::uint8_t {
  Text,    // declared as text: holds the value unchanged (a number when the server sends one)
  Number,  // declared as a number object: a number; a text or other value gives its double value
  Int64,   // scalars: hold the value's own conversion
  Int,
  Double,
  Bool,
  Entity,  // another entity (typeName): holds the parsed dictionary until its owner converts it
  List,    // a list: holds the parsed list until its owner converts the elements
  Date,    // a point in time
  Object,  // an object of another class (typeName, e.g. "NSDictionary")
  Any,     // any object
};

struct PropertyDescriptor {
  // Stores a value the way key-value coding does: an object property takes it unchanged, a scalar
  // property its conversion to that scalar.
  using Setter = void (*)(Reflectable& object, const platform::Value& value);
  using Getter = platform::Value (*)(const Reflectable& object);

  std::string_view name;
  PropertyKind kind = PropertyKind::Any;
  std::string_view typeName = {};  // the class of an Entity or Object property
  Setter set = nullptr;
  Getter get = nullptr;

  // Declared as a number: a number object or a scalar.
  bool isNumeric() const;
  // The platform's type-attribute text, such as T@"NSNumber",&,N,V_distance or Tq,N,V_success.
  std::string attributes() const;
};

namespace property_detail {

template <typename MemberPointer>
struct Member;
template <typename Class, typename Type>
struct Member<Type Class::*> {
  using Owner = Class;
  using Stored = Type;
};

template <typename Type>
constexpr bool kindFits(PropertyKind kind) {
  if constexpr (std::is_same_v<Type, platform::Value>) {
    return kind == PropertyKind::Text || kind == PropertyKind::Number ||
           kind == PropertyKind::Entity || kind == PropertyKind::List ||
           kind == PropertyKind::Date || kind == PropertyKind::Object || kind == PropertyKind::Any;
  } else if constexpr (std::is_same_v<Type, std::int64_t>) {
    return kind == PropertyKind::Int64;
  } else if constexpr (std::is_same_v<Type, int>) {
    return kind == PropertyKind::Int;
  } else if constexpr (std::is_same_v<Type, double>) {
    return kind == PropertyKind::Double;
  } else if constexpr (std::is_same_v<Type, bool>) {
    return kind == PropertyKind::Bool;
  } else {
    return false;
  }
}

// Never defined: calling it from property<>() makes a mismatched table fail to compile.
void propertyKindDoesNotFitMemberType();

template <auto MemberPointer>
void assign(Reflectable& object, const platform::Value& value) {
  using M = Member<decltype(MemberPointer)>;
  auto& stored = static_cast<typename M::Owner&>(object).*MemberPointer;
  using Stored = typename M::Stored;
  if constexpr (std::is_same_v<Stored, platform::Value>) {
    stored = value;
  } else if constexpr (std::is_same_v<Stored, std::int64_t>) {
    stored = value.integerValue();
  } else if constexpr (std::is_same_v<Stored, int>) {
    stored = value.intValue();
  } else if constexpr (std::is_same_v<Stored, double>) {
    stored = value.doubleValue();
  } else {
    stored = value.boolValue();
  }
}

template <auto MemberPointer>
platform::Value read(const Reflectable& object) {
  using M = Member<decltype(MemberPointer)>;
  return platform::Value(static_cast<const typename M::Owner&>(object).*MemberPointer);
}

}  // namespace property_detail

// The descriptor of the member `MemberPointer` under `name` (the server's key).
template <auto MemberPointer>
consteval PropertyDescriptor property(std::string_view name, PropertyKind kind,
                                      std::string_view typeName = {}) {
  using M = property_detail::Member<decltype(MemberPointer)>;
  static_assert(std::is_base_of_v<Reflectable, typename M::Owner>,
                "a mapped class derives from Reflectable");
  if (!property_detail::kindFits<typename M::Stored>(kind)) {
    property_detail::propertyKindDoesNotFitMemberType();
  }
  return {name, kind, typeName, &property_detail::assign<MemberPointer>,
          &property_detail::read<MemberPointer>};
}
