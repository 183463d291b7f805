// BaseDomain: the root of the entities the server's replies are mapped onto. It declares no
// properties; each subclass overrides initWithAttribute() to fill itself through CommonTools and
// to convert its nested entities and lists.
//
//   void Owner::initWithAttribute(const platform::Dictionary& attributes) {
//     CommonTools::initWithAttribute(attributes, *this);
//   }
//   auto owner = CommonTools::initWithAttribute(reply["owner"].dictionary(),
//   ObjClass::of<Owner>());
//
// Entities are plain values used on the main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/Reflectable.h"
#include "platform/foundation/Value.h"

class BaseDomain : public Reflectable {
 public:
  static constexpr std::string_view kClassName = "BaseDomain";

  // Fills the object from a server dictionary; BaseDomain itself ignores it.
  virtual void initWithAttribute(const platform::Dictionary& attributes);

  std::span<const PropertyDescriptor> descriptors() const override;
};
