/*
 * The constructor sizes and styles the two subviews around the middle of `bounds`, and create()
 * then sets the upper-cased title and attaches both subviews to the finished overlay.
 */
#include "app/LoadingOverlay.h"

#include "platform/foundation/TextCase.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Image;
using platform::ui::ImageView;
using platform::ui::Rect;
using platform::ui::TextAlignment;
using platform::ui::TextView;

namespace {

constexpr Color kVeilColor = Color::withWhite(1.0, 0.6);
constexpr Color kTitleColor{1.0, 156.0 / 255.0, 62.0 / 255.0, 1.0};
// One pass through the three loading frames takes this long, after which the pass repeats.
constexpr double kFrameCycleSeconds = 1.0;
constexpr double kTitleFontSize = 13;

}  // namespace

std::shared_ptr<LoadingOverlay> LoadingOverlay::create(const Rect& bounds, std::string_view title) {
  std::shared_ptr<LoadingOverlay> overlay(new LoadingOverlay(bounds));
  overlay->title_->setText(platform::TextCase::uppercased(title));
  // Subviews need the overlay's own shared pointer, which the constructor does not have yet.
  overlay->addSubview(overlay->animation_);
  overlay->addSubview(overlay->title_);
  return overlay;
}

LoadingOverlay::LoadingOverlay(const Rect& bounds) : View(bounds) {
  const double width = bounds.width();
  const double height = bounds.height();
  setBackgroundColor(kVeilColor);

  // With 320×480 bounds the animation sits at x=(320−88)/2=116, y=(480−30)/2−30=195, ending at
  // 225, and the title at x=35, y=(480−60)/2+20=230, so the frames sit just above the title.
  animation_ =
      ImageView::create({(width - kAnimationWidth) / 2, (height - kAnimationHeight) / 2 - 30,
                         kAnimationWidth, kAnimationHeight});
  animation_->setBackgroundColor(Color::clear());
  animation_->setAnimationImages({Image::named("loading_1.png"), Image::named("loading_2.png"),
                                  Image::named("loading_3.png")});
  animation_->setAnimationDuration(kFrameCycleSeconds);
  animation_->startAnimating();

  title_ = TextView::create(
      {(width - kTitleWidth) / 2, (height - kTitleHeight) / 2 + 20, kTitleWidth, kTitleHeight});
  title_->setTextAlignment(TextAlignment::Center);
  title_->setBackgroundColor(Color::clear());
  title_->setTextColor(kTitleColor);
  title_->setFont(Font("Open Sans", kTitleFontSize));
  // The title neither takes touches nor scrolls, so touches on it go to the overlay itself.
  title_->setUserInteractionEnabled(false);
  title_->setScrollEnabled(false);
}
