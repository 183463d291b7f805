/*
 * Finds a direct subview by tag with a linear scan in subview order, and builds an image view
 * whose rounded, bordered look lives in a sublayer rather than in the view's own layer.
 */
#include "app/ui/CRBoostViewHierarchy.h"

#include <algorithm>

#include "platform/ui/Layer.h"

namespace CRBoost::view {

using platform::ui::View;

namespace {

constexpr platform::ui::Color kImageBorderColor{0.825, 0.82, 0.815, 1};
constexpr double kImageBorderWidth = 1;
constexpr double kImageCornerRadius = 6;

}  // namespace

std::shared_ptr<View> topLayerSubviewWithTag(const std::shared_ptr<const View>& view,
                                             std::int64_t tag) {
  if (!view) return nullptr;
  const auto& subviews = view->subviews();
  // find_if stops at the first match, so among subviews sharing a tag the rearmost one wins.
  const auto found = std::ranges::find_if(
      subviews, [tag](const std::shared_ptr<View>& subview) { return subview->tag() == tag; });
  return found == subviews.end() ? nullptr : *found;
}

std::shared_ptr<View> viewByRoundingAndStrokingImage(
    const std::shared_ptr<platform::ui::Image>& image) {
  // A null image gives a zero-size view whose sublayer has no contents.
  const platform::ui::Size size = image ? image->size() : platform::ui::Size{};
  auto view = viewWithSize(size);
  auto framed = std::make_shared<platform::ui::Layer>();
  framed->frame = {{0, 0}, size};
  framed->contents = image;
  framed->borderWidth = kImageBorderWidth;
  framed->borderColor = kImageBorderColor;
  framed->cornerRadius = kImageCornerRadius;
  // Clips the image to the 6-point rounded corners; the border is drawn on this same sublayer.
  framed->masksToBounds = true;
  view->layer().sublayers.push_back(std::move(framed));
  return view;
}

}  // namespace CRBoost::view
