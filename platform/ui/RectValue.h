// RectValue: a rectangle wrapped as an object, so that it can travel in a Value (a
// notification's user info), as the platform wraps geometry in value objects.
//
//   userInfo.set(Keyboard::kFrameEndUserInfoKey, RectValue::make({0, 451, 375, 216}));
//   std::optional<Rect> end = RectValue::from(userInfo[Keyboard::kFrameEndUserInfoKey]);
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class RectValue final : public Object {
 public:
  explicit RectValue(Rect rect) : rect_(rect) {}
  static Value make(Rect rect);
  // The rectangle a Value wraps; none for any other value.
  static std::optional<Rect> from(const Value& value);

  Rect rect() const { return rect_; }
  // "NSRect: {{0, 451}, {375, 216}}"
  std::string description() const override;

 private:
  Rect rect_;
};

}  // namespace platform::ui
