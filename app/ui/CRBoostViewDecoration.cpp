/*
 * Decorates views through free functions. A top banner is a coloured subview stored on the view
 * under the address of a private key, which is how topBanner() finds it later. It is inserted
 * rearmost and, on an unclipped rounded view, is rounded and given a square patch along its
 * bottom. Tap and pan setup share one template that strips the view's existing recognisers of that
 * kind, enables interaction and returns a new recogniser that is not yet attached, which each
 * caller tunes and only then adds to the view. The pulse is a single autoreversing layer
 * animation.
 */
#include "app/ui/CRBoostViewDecoration.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/ui/CRBoostView.h"
#include "app/ui/CRBoostViewHierarchy.h"
#include "platform/ui/Layer.h"

namespace CRBoost::view {

using platform::ui::AutoresizingMask;
using platform::ui::GestureRecognizer;

namespace {

// Only its address is used, as the associated-object key for the banner; its value is never read.
const char kTopBannerKey = 0;
// Radii at or below this are treated as square corners: no rounding and no patch.
constexpr double kRoundedCornerThreshold = 0.01;
constexpr double kPulseScale = 1.2;
constexpr double kPulseDuration = 0.125;

// Banner and patch stretch in both directions when their superview resizes.
constexpr AutoresizingMask kFollowsSize =
    AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

// Removes the view's recognisers of the kind, lets it take touches and adds a new one.
template <class Recognizer>
std::shared_ptr<Recognizer> replaceRecognizers(const ViewPtr& view, const void* target,
                                               std::string action,
                                               GestureRecognizer::Action closure) {
  if (!view) return nullptr;
  // A copy of the list, so removing recognisers inside the loop does not disturb the iteration.
  const std::vector<std::shared_ptr<GestureRecognizer>> current = view->gestureRecognizers();
  for (const auto& recognizer : current) {
    // dynamic_pointer_cast also matches subclasses of the kind, so those are removed too.
    if (std::dynamic_pointer_cast<Recognizer>(recognizer))
      view->removeGestureRecognizer(recognizer);
  }
  if (!view->isUserInteractionEnabled()) view->setUserInteractionEnabled(true);
  // Returned unattached: the caller sets its options first, then adds it to the view.
  auto recognizer = Recognizer::create();
  recognizer->addTarget(target, std::move(action), std::move(closure));
  return recognizer;
}

}  // namespace

void setTopBanner(const ViewPtr& view, ViewPtr banner) {
  if (view) view->associatedObjects().set(&kTopBannerKey, std::move(banner));
}

ViewPtr topBanner(const ViewPtr& view) {
  return view ? view->associatedObjects().get<platform::ui::View>(&kTopBannerKey) : nullptr;
}

void setupTopBannerColored(const ViewPtr& view, const platform::ui::Color& color,
                           double bannerHeight) {
  if (!view) return;
  // Height is clamped: a 44-point request on a 30-point view gives a 30-point banner.
  auto banner = viewWithColor(color, {width(view), std::min(bannerHeight, height(view))});
  setTopBanner(view, banner);
  banner->setAutoresizingMask(kFollowsSize);
  // Index 0 puts the banner behind every subview the view already has.
  view->insertSubview(banner, 0);
  // A clipping view already rounds the banner through its own bounds, so only an unclipped rounded
  // view needs the banner shaped.
  if (cornerRadius(view) > kRoundedCornerThreshold && !view->clipsToBounds()) {
    adjustTopBannerToCorner(view);
  }
}

void adjustTopBannerToCorner(const ViewPtr& view) {
  const ViewPtr banner = topBanner(view);
  if (!banner) return;
  banner->layer().cornerRadius = cornerRadius(view);
  // The radius rounded up: a radius of 7.5 gives an 8-point patch.
  const double patchHeight = std::ceil(static_cast<float>(cornerRadius(view)));
  auto patch = viewWithColor(banner->backgroundColor(), {width(view), patchHeight});
  patch->setAutoresizingMask(kFollowsSize);
  // Bottom-aligned in the banner: a 44-point banner with an 8-point patch puts it at y 36,
  // covering both lower rounded corners so only the top ones show.
  setY(patch, height(banner) - patchHeight);
  banner->addSubview(patch);
}

void sendTopBannerToBack(const ViewPtr& view) {
  if (const ViewPtr banner = topBanner(view)) view->sendSubviewToBack(banner);
}

void pulsateOnce(const ViewPtr& view) {
  if (!view) return;
  // One autoreversing run: 0.125 s out to 1.2 times the current transform and 0.125 s back, 0.25 s
  // in all, after which the animation is removed.
  view->layer().addAnimation({.keyPath = "transform",
                              .toTransform = view->transform().scaledBy(kPulseScale, kPulseScale),
                              .duration = kPulseDuration,
                              .repeatCount = 1,
                              .autoreverses = true,
                              .removedOnCompletion = true,
                              .timingFunction = platform::ui::TimingFunction::EaseIn},
                             "pulsate");
}

void transitToSubview(const ViewPtr& view, const ViewPtr& subview,
                      platform::ui::AnimationOptions options, platform::TimeInterval duration) {
  platform::ui::View::transition(view, duration, options,
                                 [&view, &subview] {
                                   // A null subview runs the transition without adding anything.
                                   if (subview) view->addSubview(subview);
                                 },
                                 {});
}

std::shared_ptr<platform::ui::TapGestureRecognizer> addTapRecognizer(
    const ViewPtr& view, const void* target, std::string action,
    GestureRecognizer::Action closure) {
  auto tap = replaceRecognizers<platform::ui::TapGestureRecognizer>(view, target, std::move(action),
                                                                    std::move(closure));
  // Null only when the view is null.
  if (!tap) return nullptr;
  tap->setNumberOfTapsRequired(1);
  view->addGestureRecognizer(tap);
  return tap;
}

std::shared_ptr<platform::ui::PanGestureRecognizer> addPanRecognizer(
    const ViewPtr& view, const void* target, std::string action,
    GestureRecognizer::Action closure) {
  auto pan = replaceRecognizers<platform::ui::PanGestureRecognizer>(view, target, std::move(action),
                                                                    std::move(closure));
  if (!pan) return nullptr;
  // Minimum and maximum are both 1, so two-finger pans are not recognised.
  pan->setMinimumNumberOfTouches(1);
  pan->setMaximumNumberOfTouches(1);
  view->addGestureRecognizer(pan);
  return pan;
}

void whenTouches(const ViewPtr&, std::size_t, std::size_t, TouchHandler) {}
void whenTapped(const ViewPtr&, TouchHandler) {}
void whenDoubleTapped(const ViewPtr&, TouchHandler) {}
void eachSubview(const ViewPtr&, SubviewHandler) {}
void onTouchDown(const ViewPtr&, TouchHandler) {}
void onTouchMove(const ViewPtr&, TouchHandler) {}
void onTouchUp(const ViewPtr&, TouchHandler) {}

}  // namespace CRBoost::view
