/*
 * Builds the owner's navigation-bar buttons. barButton makes a 30 × 30 custom button with a
 * background image and wires its touch-up to a callback that takes no argument. portrait and phone
 * each wrap such a button in a bar button item, and portrait also rounds it. loadPortrait chooses
 * the portrait's picture from the address text and hands it to the caller's callback, either at
 * once or when a download ends.
 */
#include "trip/OwnerBarButtons.h"

#include <string>
#include <utility>

#include "app/ui/CRBoostView.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Button.h"

using platform::ui::BarButtonItem;
using platform::ui::Button;
using platform::ui::Image;

namespace {

constexpr const char* kDefaultPortraitImage = "default_user";
constexpr const char* kOwnerPhoneImage = "driverphone";
constexpr double kBarButtonSide = 30;
// Half of the 30-point side, so this corner radius turns the square button into a circle.
constexpr double kPortraitRadius = 15.0;
// A shorter portrait address is no address, and gives no portrait button.
constexpr std::size_t kPortraitAddressMinLength = 6;

// A 30 × 30 bar button with the background image that runs the action on touch-up.
std::shared_ptr<Button> barButton(const std::shared_ptr<Image>& background, std::string name,
                                  std::function<void()> action) {
  auto button = Button::create(platform::ui::ButtonType::Custom);
  button->setFrame({0, 0, kBarButtonSide, kBarButtonSide});
  button->setBackgroundImage(background, platform::ui::ControlState::Normal);
  // setName takes the name before it is moved into addTarget below, so these two calls must stay
  // in this order.
  button->setName(name);
  // The lambda drops the control it is handed, so the caller's action needs no parameter; the
  // button's name doubles as the target's action name.
  button->addTarget(
      button.get(), std::move(name),
      [action = std::move(action)](platform::ui::Control&) { action(); },
      platform::ui::ControlEvents::TouchUpInside);
  return button;
}

}  // namespace

void OwnerBarButtons::loadPortrait(const platform::Value& address,
                                   std::function<void(const std::shared_ptr<Image>&)> show) {
  // A value that is not text counts as length 0 and gets the default picture, as an empty text
  // does. A text of, say, 3 characters falls between the two branches and calls show not at all.
  const std::size_t length = address.isText() ? address.count() : 0;
  if (length == 0) {
    show(Image::named(kDefaultPortraitImage));
  } else if (length >= kPortraitAddressMinLength) {
    platform::services::ImageLoader::shared().downloadImage(
        address.text(), platform::services::ImageLoadOptions::None, std::move(show));
  }
}

std::shared_ptr<BarButtonItem> OwnerBarButtons::portrait(const std::shared_ptr<Image>& picture,
                                                         std::function<void()> open) {
  auto button = barButton(picture, "ownerPortraitButton", std::move(open));
  CRBoost::view::setCornerRadius(button, kPortraitRadius);
  return BarButtonItem::createWithCustomView(std::move(button));
}

std::shared_ptr<BarButtonItem> OwnerBarButtons::phone(std::function<void()> call) {
  return BarButtonItem::createWithCustomView(
      barButton(Image::named(kOwnerPhoneImage), "ownerPhoneButton", std::move(call)));
}
