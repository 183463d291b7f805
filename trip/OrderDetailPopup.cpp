/*
 * Rebuilds the stop lines inside the batch view. All existing subviews are removed first. Each
 * stop after the first then adds a right-aligned title and an address label, stacked under the
 * previous line. After each line the batch grows to the line's bottom and the destination view
 * moves there, so the destination always follows the last line drawn.
 */
#include "trip/OrderDetailPopup.h"

#include <vector>

#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

using platform::ui::Label;
using platform::ui::View;
namespace geometry = CRBoost::view;

namespace {

constexpr const char* kStopLineTitle = "途径:";
constexpr double kStopLineHeight = 26;
constexpr double kStopTitleWidth = 48;
constexpr double kStopAddressX = 58;
constexpr double kStopTitleFontSize = 12;
constexpr double kStopAddressFontSize = 13;
constexpr platform::ui::Color kStopAddressColor = platform::ui::Color::fromRGB(0xC05B22);

void addStopLine(const std::shared_ptr<View>& batch, const std::shared_ptr<View>& destination,
                 const BatchOrder& stop, std::size_t index) {
  // The first line starts at the batch's own top (0); each later one starts at the previous
  // label's bottom. With 26-point lines the second line starts at 26.
  const double top = batch->subviews().empty() ? 0 : geometry::topY(batch->subviews().back());
  auto title = Label::create({0, top, kStopTitleWidth, kStopLineHeight});
  title->setTextAlignment(platform::ui::TextAlignment::Right);
  title->setFont(platform::ui::Font::systemFont(kStopTitleFontSize));
  title->setText(kStopLineTitle);
  auto address =
      Label::create({kStopAddressX, top, geometry::width(batch) - kStopAddressX, kStopLineHeight});
  address->setTextAlignment(platform::ui::TextAlignment::Left);
  address->setFont(platform::ui::Font::systemFont(kStopAddressFontSize));
  address->setTextColor(kStopAddressColor);
  address->setOpaque(true);
  // Odd indices show the stop's destination address and even ones its starting address; index 1 is
  // the first line drawn.
  address->setText(
      DisplayText::of(index % 2 == 1 ? stop.destination_address : stop.starting_address));
  batch->addSubview(title);
  batch->addSubview(address);
  // After two lines the batch is 52 points high and the destination sits at the batch's bottom.
  geometry::setHeight(batch, geometry::topY(address));
  geometry::setY(destination, geometry::topY(batch));
}

}  // namespace

void OrderDetailPopup::layOutStops(const std::shared_ptr<View>& batch,
                                   const std::shared_ptr<View>& destination,
                                   const OrderStops& stops) {
  if (!batch || !destination) return;
  // Without stops the batch collapses to no height and the destination takes its place.
  if (stops.empty()) {
    geometry::setHeight(batch, 0);
    geometry::setY(destination, geometry::y(batch));
    return;
  }
  // The subviews are copied before removal, because removing them changes the list being walked.
  const std::vector<std::shared_ptr<View>> lines = batch->subviews();
  for (const auto& line : lines) line->removeFromSuperview();
  // Stop 0 gets no line: the trip's start is already in the popup.
  for (std::size_t i = 1; i < stops.size(); ++i) addStopLine(batch, destination, *stops.at(i), i);
}
