// CommonTools: the reflective mapping of server dictionaries onto objects, by property name,
// through each class's descriptor table. Class operations only.
//
//   auto order = CommonTools::initWithAttribute(reply["order"].dictionary(),
//   ObjClass::of<Order>()); Value stops =
//   CommonTools::initArrayWithAttributes(attributes["batch_orders"],
//                                                      ObjClass::of<BatchOrder>());
//
// Filling rules, for each property the object's own class declares (each takes its own member,
// so the order of filling does not matter): the property named "description" is skipped; a
// missing or null member leaves the property as it is; a property declared as a number takes a
// number unchanged and the double value of a text (or of any other value), and stays untouched
// for a dictionary or a list; a scalar property takes the value's own conversion (untouched for a
// dictionary or a list too); every other property takes the value unchanged, so an entity or list
// property holds the parsed dictionary or list until its owner converts it. Keys that name no
// property are ignored. Nothing a server sends makes the mapping fail. Main thread (or any one
// thread at a time).
#pragma once

#include <memory>

#include "app/model/ObjClass.h"
#include "app/model/Reflectable.h"
#include "platform/foundation/Value.h"

class CommonTools final {
 public:
  CommonTools() = delete;

  // {"names": [text...], "attributes": [type-attribute text...]} of the properties the object's
  // own class declares, in declaration order.
  static platform::Dictionary getPropertys(const Reflectable& object);

  // Fills `object` from `attributes` by the rules above.
  static void initWithAttribute(const platform::Dictionary& attributes, Reflectable& object);

  // A new object of `cls`: an entity made by its own initWithAttribute(), any other class filled
  // by the rules above. Null for no class or a class that makes no mapped objects.
  static std::shared_ptr<Reflectable> initWithAttribute(const platform::Dictionary& attributes,
                                                        const ObjClass& cls);

  // Absent for an absent or null value; the value itself when `cls` is no class; for a list, a
  // new list of its dictionaries mapped with `cls`, in order (elements that are not
  // dictionaries are left out); for a dictionary, one object mapped with `cls`; absent for
  // anything else (a text or a number where an object belongs).
  static platform::Value initArrayWithAttributes(const platform::Value& value, const ObjClass& cls);
};
