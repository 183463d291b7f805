// CRBoost::object: optional calls on any object, the property lists of a mapped object's class
// and of its ancestors, and the null object read as nil.
//
// An object "responds to a selector" here when it is of the class that declares the member
// function: the selector is a pointer to a member of that class (or interface), and tryMethod
// calls it only when the receiver's dynamic type has it. Property lists read the descriptor
// tables of Reflectable objects; a class chain lists each class's own properties.
//
//   CRBoost::object::tryMethod(controller, &Refreshable::refresh);          // only when it is one
//   CRBoost::object::propertyListWalkToAncestor<VLObject>(*item);  // its own class up to VLObject
//   platform::Value name = CRBoost::object::nullToNil(reply["name"]);      // null reads as absent
//
// Stateless; property lists may be read on any thread, calls run on the caller's.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/model/Reflectable.h"
#include "platform/foundation/Value.h"

namespace CRBoost::object {

// Calls the member function with the arguments (none, one or two) when the receiver is an object
// of the declaring class; otherwise, and for a null receiver, nothing. A result is dropped.
template <class Declaring, class Result, class... Parameters, class Receiver, class... Arguments>
requires(sizeof...(Arguments) <= 2) void tryMethod(const std::shared_ptr<Receiver>& receiver,
                                                   Result (Declaring::*method)(Parameters...),
                                                   Arguments&&... arguments) {
  if (auto* target = dynamic_cast<Declaring*>(receiver.get())) {
    (target->*method)(std::forward<Arguments>(arguments)...);
  }
}

// The names of the properties the object's own class declares, in declaration order.
std::vector<std::string> propertyList(const Reflectable& object);

// The property lists of the object's class and then of each superclass in turn, stopping before
// `ancestor`; the whole chain when `ancestor` is not in it.
std::vector<std::string> propertyListWalkToAncestor(const Reflectable& object,
                                                    std::type_index ancestor);
template <class Ancestor>
std::vector<std::string> propertyListWalkToAncestor(const Reflectable& object) {
  return propertyListWalkToAncestor(object, typeid(Ancestor));
}

// Absent for null, else the value itself.
platform::Value nullToNil(const platform::Value& value);

}  // namespace CRBoost::object
