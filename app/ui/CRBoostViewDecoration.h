// CRBoost::view, decoration and touch: a coloured top banner behind a view's content that follows
// its rounded corners, a one-time pulse, a transition that adds a subview, a view's only tap or
// pan recogniser, and touch closures that are taken and never run.
//
//   CRBoost::view::setupTopBannerColored(card, Color::orange(), 44);   // clamped to card's height
//   CRBoost::view::pulsateOnce(grabButton);
//   CRBoost::view::addTapRecognizer(veil, this, "closeMenu:",
//                                   platform::bindWeak(*this, &Menu::closeMenu));  // (recogniser&)
//
// The banner is kept on the view (released with it) as well as being its rearmost subview. A null
// view ignores every call and has no banner. Main thread only, like the views.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/CRBoostView.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace CRBoost::view {

void setTopBanner(const ViewPtr& view, ViewPtr banner);
ViewPtr topBanner(const ViewPtr& view);

// A banner of the colour, as wide as the view and as high as the height or the view, whichever
// is lower, resizing with the view, put behind every subview and kept as the top banner. When the
// view has rounded corners (above 0.01) that it does not clip, the banner is rounded to match.
void setupTopBannerColored(const ViewPtr& view, const platform::ui::Color& color,
                           double bannerHeight);
// Rounds the banner's corners as the view's, then squares its bottom corners again with a patch
// of its colour along its lower edge, as high as the radius rounded up.
void adjustTopBannerToCorner(const ViewPtr& view);
// Puts the banner behind every other subview.
void sendTopBannerToBack(const ViewPtr& view);

// Under the layer key "pulsate": the view's transform grown by 1.2 and back once, 0.125 s each
// way, easing in.
void pulsateOnce(const ViewPtr& view);

// Adds the subview inside a transition of the view with the options and duration.
void transitToSubview(const ViewPtr& view, const ViewPtr& subview,
                      platform::ui::AnimationOptions options, platform::TimeInterval duration);

// Replaces the view's tap recognisers with a one-tap recogniser that calls the target's action,
// and lets the view take touches; returns the new recogniser (null for a null view).
std::shared_ptr<platform::ui::TapGestureRecognizer> addTapRecognizer(
    const ViewPtr& view, const void* target, std::string action,
    platform::ui::GestureRecognizer::Action closure);
// The same for pan recognisers; the new one takes exactly one finger.
std::shared_ptr<platform::ui::PanGestureRecognizer> addPanRecognizer(
    const ViewPtr& view, const void* target, std::string action,
    platform::ui::GestureRecognizer::Action closure);

// Touch closures and a walk over the subviews that take their closure and drop it: none of them
// runs the closure, adds a recogniser or changes the view. Touches go to the recognisers above.
using TouchHandler = std::function<void()>;
using SubviewHandler = std::function<void(const ViewPtr& subview)>;
void whenTouches(const ViewPtr& view, std::size_t touches, std::size_t taps, TouchHandler handler);
void whenTapped(const ViewPtr& view, TouchHandler handler);
void whenDoubleTapped(const ViewPtr& view, TouchHandler handler);
void eachSubview(const ViewPtr& view, SubviewHandler handler);
void onTouchDown(const ViewPtr& view, TouchHandler handler);
void onTouchMove(const ViewPtr& view, TouchHandler handler);
void onTouchUp(const ViewPtr& view, TouchHandler handler);

}  // namespace CRBoost::view
