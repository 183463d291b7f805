/*
 * A spinner whose visibility follows its animating flag while hides_when_stopped_ is set. Its
 * style picks the initial square size and, through setStyle, the colour.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace platform::ui {

namespace {
double sideOf(ActivityIndicatorStyle style) {
  // 37 points per side for WhiteLarge, 20 for White and Gray.
  return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
}
}  // namespace

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorStyle style) {
  return std::shared_ptr<ActivityIndicatorView>(new ActivityIndicatorView(style));
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View({0, 0, sideOf(style), sideOf(style)}), style_(style) {
  setStyle(style);
  // Hidden regardless of hides_when_stopped_, since a new spinner is not animating.
  setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  color_ = style == ActivityIndicatorStyle::Gray ? Color::gray() : Color::white();
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  if (hides_when_stopped_) setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  // With hidesWhenStopped off, starting and stopping leave visibility to the caller.
  if (hides_when_stopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hides_when_stopped_ = hides;
  // Turning the option off does not unhide a stopped spinner; turning it on hides one at once.
  if (hides && !animating_) setHidden(true);
}

}  // namespace platform::ui
