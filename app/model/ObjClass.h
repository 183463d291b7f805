// ObjClass: a mapped class handed around as a value ("a class object"): its name, a factory for
// its objects and whether it is an entity (a BaseDomain subclass, made by its own
// initWithAttribute()). The default ObjClass is no class.
//
//   Value bills = CommonTools::initArrayWithAttributes(data["bills"], ObjClass::of<Bill>());
//   ObjClass::array()   // "NSArray": the mixed entry point of ResponseModel passes such members on
//
// A mapped class T names itself in `static constexpr std::string_view kClassName`.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "app/model/BaseDomain.h"
#include "app/model/Reflectable.h"

class ObjClass {
 public:
  using Factory = std::shared_ptr<Reflectable> (*)();

  static constexpr std::string_view kArrayClassName = "NSArray";

  constexpr ObjClass() = default;

  template <typename T>
  requires std::is_base_of_v<Reflectable, T>
  static constexpr ObjClass of() {
    return ObjClass(T::kClassName, &makeObject<T>, std::is_base_of_v<BaseDomain, T>);
  }
  // The list class: it makes no mapped objects.
  static constexpr ObjClass array() { return ObjClass(kArrayClassName, nullptr, false); }

  constexpr std::string_view name() const { return name_; }
  constexpr bool isNil() const { return name_.empty(); }
  constexpr bool isBaseDomain() const { return baseDomain_; }
  // A new, unfilled object; null for a class that makes no mapped objects.
  std::shared_ptr<Reflectable> create() const { return factory_ ? factory_() : nullptr; }

  constexpr bool operator==(const ObjClass& other) const { return name_ == other.name_; }

 private:
  constexpr ObjClass(std::string_view name, Factory factory, bool baseDomain)
      : name_(name), factory_(factory), baseDomain_(baseDomain) {}

  template <typename T>
  static std::shared_ptr<Reflectable> makeObject() {
    return std::make_shared<T>();
  }

  std::string_view name_ = {};
  Factory factory_ = nullptr;
  bool baseDomain_ = false;
};
