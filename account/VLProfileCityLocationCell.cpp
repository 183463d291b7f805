/*
 * Builds the picker's location row: a cell with a single button that is rebuilt whenever the row
 * is set. The button's tap goes out as a default-centre notification rather than a call to the
 * picker. layoutSubviews sizes the button from the content width and the measured title each time
 * the cell lays out, so setProfileCity asks for a layout after swapping buttons.
 */
#include "account/VLProfileCityLocationCell.h"

#include <algorithm>
#include <limits>

#include "account/PickerNotifications.h"
#include "app/ui/CRBoostString.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::Font;
using platform::ui::TableViewCellStyle;

namespace {

constexpr double kButtonX = 15;
constexpr double kButtonY = 10;
constexpr double kButtonHeight = 40;
// The button takes a third of the content width less this, or its title's width and padding.
constexpr double kWidthMargin = 60;
constexpr double kTitlePadding = 30;

}  // namespace

std::shared_ptr<VLProfileCityLocationCell> VLProfileCityLocationCell::create(
    TableViewCellStyle style, std::string reuseIdentifier) {
  return std::shared_ptr<VLProfileCityLocationCell>(
      new VLProfileCityLocationCell(style, std::move(reuseIdentifier)));
}

VLProfileCityLocationCell::VLProfileCityLocationCell(TableViewCellStyle style,
                                                     std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  // Colour and opacity are set once here; reuse does not reset them.
  setBackgroundColor(Color::fromRGB(0xF1F1F1));
  setOpaque(true);
}

std::shared_ptr<VLProfileCityLocationCell> VLProfileCityLocationCell::cellWithTableView(
    platform::ui::TableView& table) {
  auto cell = std::dynamic_pointer_cast<VLProfileCityLocationCell>(
      table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  return cell ? cell : create(TableViewCellStyle::Default, kReuseIdentifier);
}

void VLProfileCityLocationCell::setProfileCity(std::shared_ptr<VLProfileCityEntity> profileCity) {
  profile_city_ = std::move(profileCity);
  // Cells are reused, so the previous row's button is removed first; without this, buttons would
  // pile up in the content view.
  if (auto previous = current_location_button_.lock()) previous->removeFromSuperview();
  auto button = buttonWithText(profile_city_ ? profile_city_->title() : std::string());
  // The target reaches the cell only through bindWeak, so the button does not keep its cell alive;
  // the tap carries no sender data and just posts.
  button->addTarget(
      this, "btnCurrentLocationOnClick:",
      [click = platform::bindWeak(*this, &VLProfileCityLocationCell::btnCurrentLocationOnClick)](
          platform::ui::Control&) { click(); },
      ControlEvents::TouchUpInside);
  contentView()->addSubview(button);
  // Only a weak handle is kept; the content view holds the button.
  current_location_button_ = button;
  // Asks for layout so that the new button gets a frame sized to its title.
  setNeedsLayout();
}

std::shared_ptr<Button> VLProfileCityLocationCell::buttonWithText(const std::string& text) {
  auto button = Button::create(platform::ui::ButtonType::Custom);
  button->setName("currentLocationButton");
  button->setBackgroundColor(Color::white());
  button->setTitle(text, ControlState::Normal);
  // layoutSubviews measures with this same font, so the computed width matches what is drawn.
  button->titleLabel()->setFont(Font::systemFont(kTitleFontSize));
  button->setTitleColor(Color::fromRGB(0x535353), ControlState::Normal);
  button->layer().borderWidth = 1;
  button->layer().borderColor = Color::fromRGB(0xE7E7E7);
  button->layer().cornerRadius = 1;
  button->setClipsToBounds(true);
  return button;
}

void VLProfileCityLocationCell::btnCurrentLocationOnClick() {
  // Posted with no object and no user info, so every observer of this name on the default centre
  // hears it.
  platform::NotificationCenter::defaultCenter().post(kNotificationCityPickerDidClick);
}

void VLProfileCityLocationCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  auto button = current_location_button_.lock();
  // There is nothing to place before the first setProfileCity.
  if (!button) return;
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  // Measured without bounds, so this is the title's one-line width.
  const double titleWidth =
      CRBoost::string::sizeWithFont(button->currentTitle(), button->titleLabel()->font(),
                                    {kUnbounded, kUnbounded})
          .width;
  // Example: a content width of 375 gives (375 - 60) / 3 = 105. A title 50 wide needs 80, so 105
  // is used; a title 120 wide makes the button 150.
  const double width =
      std::max((contentView()->bounds().width() - kWidthMargin) / 3, titleWidth + kTitlePadding);
  button->setFrame({kButtonX, kButtonY, width, kButtonHeight});
}
