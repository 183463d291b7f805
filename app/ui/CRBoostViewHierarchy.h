// CRBoost::view, making and finding views: views of a class made at a size, a frame or in a
// colour, an image shown rounded in a thin grey border, a direct subview by tag and the nearest
// ancestor of a class.
//
//   auto veil = CRBoost::view::viewWithColor(Color::black().withAlpha(0.4), screen.size);
//   auto cell = CRBoost::view::ancestorViewOfKind<TableViewCell>(button);   // null when none
//   auto badge = CRBoost::view::topLayerSubviewWithTag(card, 7);           // direct subviews only
//
// Main thread only, like the views.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace CRBoost::view {

// The first direct subview, back to front, whose tag is the tag; null when none (the subviews'
// own subviews are not searched).
std::shared_ptr<platform::ui::View> topLayerSubviewWithTag(
    const std::shared_ptr<const platform::ui::View>& view, std::int64_t tag);

// The nearest ancestor, from the superview up, that is a Kind (or derives from it); null when the
// chain ends without one.
template <class Kind>
std::shared_ptr<Kind> ancestorViewOfKind(const std::shared_ptr<const platform::ui::View>& view) {
  for (auto ancestor = view ? view->superview() : nullptr; ancestor;
       ancestor = ancestor->superview()) {
    if (auto found = std::dynamic_pointer_cast<Kind>(ancestor)) return found;
  }
  return nullptr;
}

// A new view of the class (a View unless named) with the frame; at the origin for a size.
template <class Kind = platform::ui::View>
std::shared_ptr<Kind> viewWithFrame(platform::ui::Rect frame) {
  return Kind::create(frame);
}
template <class Kind = platform::ui::View>
std::shared_ptr<Kind> viewWithSize(platform::ui::Size size) {
  return viewWithFrame<Kind>({{0, 0}, size});
}
template <class Kind = platform::ui::View>
std::shared_ptr<Kind> viewWithColor(const platform::ui::Color& color, platform::ui::Size size) {
  auto view = viewWithSize<Kind>(size);
  view->setBackgroundColor(color);
  return view;
}

// A plain view as large as the image whose layer holds one sublayer of that size showing the
// image, rounded (radius 6), clipped to its bounds and bordered 1 point wide in light grey.
std::shared_ptr<platform::ui::View> viewByRoundingAndStrokingImage(
    const std::shared_ptr<platform::ui::Image>& image);

}  // namespace CRBoost::view
