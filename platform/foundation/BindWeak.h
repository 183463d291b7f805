// BindWeak: the one way a closure refers to the object that made it. `bindWeak` calls a member
// function of the object while the object lives and drops the call once it is gone; `weakFrom`
// gives the object's weak reference under its own type, for a closure that needs more than one
// call.
//
//   MyWalletAPI::paymentList(bindWeak(*this, &MyWalletVC::showWallet), {});
//   geocoder->reverse(at, bindWeak(*this, &Screen::addressArrived, ticket));  // (ticket, args...)
//   alert->onButton = [weak = weakFrom(*this)](int index) {
//     if (auto self = weak.lock()) self->answered(index);
//   };
//
// The rule for every closure an object hands out:
// - a timer or an observer held in a member of the object captures `this`: the member ends it
//   with the object, so it can never call a dead one;
// - a request, a download, an alert's answer or any other closure the object does not own binds
//   weakly, through these two: nothing keeps itself alive by the work it has asked for.
//
// The object must be owned by a std::shared_ptr and derive from std::enable_shared_from_this (its
// own class or a base). Whatever thread the object belongs to.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
std::weak_ptr<T> weakFrom(T& object) {
  return std::static_pointer_cast<T>(object.shared_from_this());
}

// The call `(object.*method)(bound..., arguments...)` while the object lives; nothing after.
template <class T, class Method, class... Bound>
requires std::is_member_function_pointer_v<Method>
auto bindWeak(T& object, Method method, Bound... bound) {
  return [weak = weakFrom(object), method, ... bound = std::move(bound)](auto&&... arguments) {
    if (const std::shared_ptr<T> self = weak.lock()) {
      std::invoke(method, *self, bound..., std::forward<decltype(arguments)>(arguments)...);
    }
  };
}

}  // namespace platform
