/*
 * Posts keyboard notifications with both frames boxed as RectValue objects in the user info, and
 * reads them back. A missing key, or one that holds no rectangle, gives the zero rectangle.
 */
#include "platform/ui/Keyboard.h"

#include <utility>

#include "platform/ui/RectValue.h"

namespace platform::ui {

void Keyboard::post(std::string name, Rect begin, Rect end) {
  // The notification carries an empty Value as its object.
  NotificationCenter::defaultCenter().post(std::move(name), Value(),
                                           {{kFrameBeginUserInfoKey, RectValue::make(begin)},
                                            {kFrameEndUserInfoKey, RectValue::make(end)}});
}

Rect Keyboard::frameBegin(const Dictionary& userInfo) {
  return RectValue::from(userInfo[kFrameBeginUserInfoKey]).value_or(Rect{});
}

Rect Keyboard::frameEnd(const Dictionary& userInfo) {
  return RectValue::from(userInfo[kFrameEndUserInfoKey]).value_or(Rect{});
}

}  // namespace platform::ui
