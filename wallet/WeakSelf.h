// weakSelf: a screen's or a view's weak reference to itself under its own type, for the closures
// of its requests and downloads: a reply that arrives after the screen went is dropped.
//
//   MyWalletAPI::paymentList([weak = weakSelf(*this)](Value reply, Value) {
//     if (auto self = weak.lock()) self->showPayments(reply);
//   }, {});
//
// The object must be owned by a std::shared_ptr (screens and views always are).
#pragma once

#include <memory>

template <class T>
std::weak_ptr<T> weakSelf(T& object) {
  return std::static_pointer_cast<T>(object.shared_from_this());
}
