/*
 * Keeps plain text and attributed text in step, and measures the text through TextMetrics for
 * sizing.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"

namespace platform::ui {

std::shared_ptr<Label> Label::create(Rect frame) {
  return std::shared_ptr<Label>(new Label(frame));
}

Label::Label(Rect frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
  // The runs are built from a copy before the text is moved in. Swapping these lines would build
  // them from an empty string.
  attributed_text_ = AttributedText::plain(text);
  text_ = std::move(text);
}

void Label::setAttributedText(AttributedText text) {
  text_ = text.string();
  attributed_text_ = std::move(text);
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {};
  // A width of 0 means unbounded, which keeps a single line from wrapping.
  double max_width = number_of_lines_ == 1 ? 0 : size.width;
  Size measured = TextMetrics::measure(text_, font_, max_width);
  if (number_of_lines_ > 0) {
    // The height is capped at lines × line height, so two lines of 20 allow at most 40.
    measured.height = std::min(measured.height, number_of_lines_ * TextMetrics::lineHeight(font_));
  }
  return measured;
}

}  // namespace platform::ui
