// ActivityIndicatorView: a spinner. With hidesWhenStopped (the default) it is hidden whenever it
// is not animating, so a new one is hidden until started.
//
//   auto spinner = ActivityIndicatorView::create(ActivityIndicatorStyle::Gray);
//   spinner->setFrame({137.5, 37.5, 25, 25});
//   spinner->startAnimating();           // shown
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView final : public View {
 public:
  // 37 × 37 for WhiteLarge, 20 × 20 otherwise, at the origin.
  static std::shared_ptr<ActivityIndicatorView> create(
      ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

  ActivityIndicatorStyle style() const { return style_; }
  // Setting the style also sets the colour of that style (white, or grey for Gray).
  void setStyle(ActivityIndicatorStyle style);
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hides_when_stopped_; }
  void setHidesWhenStopped(bool hides);

 private:
  explicit ActivityIndicatorView(ActivityIndicatorStyle style);

  ActivityIndicatorStyle style_;
  Color color_;
  bool animating_ = false;
  bool hides_when_stopped_ = true;
};

}  // namespace platform::ui
