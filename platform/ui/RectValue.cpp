/*
 * Wraps a Rect in a shared RectValue object held by a Value, and unwraps it again. description
 * prints the origin and then the size, each formatted by stringFromSize.
 */
#include "platform/ui/RectValue.h"

#include <memory>

namespace platform::ui {

Value RectValue::make(Rect rect) {
  return Value(std::make_shared<RectValue>(rect));
}

std::optional<Rect> RectValue::from(const Value& value) {
  const auto wrapped = value.objectAs<RectValue>();
  if (!wrapped) return std::nullopt;
  return wrapped->rect();
}

std::string RectValue::description() const {
  return "NSRect: {" + stringFromSize({rect_.minX(), rect_.minY()}) + ", " +
         stringFromSize(rect_.size) + '}';
}

}  // namespace platform::ui
