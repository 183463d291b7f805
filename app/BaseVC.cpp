/*
 * The base screen: analytics paging, a light status bar, a custom title label and an optional
 * image back button whose pop animation follows anim_pop_.
 */
#include "app/BaseVC.h"

#include <utility>

#include "platform/foundation/BindWeak.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using platform::services::Analytics;
using platform::ui::Color;

namespace {

constexpr double kTitleWidth = 100;
constexpr double kTitleHeight = 30;
constexpr double kTitleFontSize = 18;
constexpr double kBackButtonSide = 25;

}  // namespace

std::shared_ptr<BaseVC> BaseVC::create() {
  return std::shared_ptr<BaseVC>(new BaseVC());
}

void BaseVC::viewDidLoad() {
  ViewController::viewDidLoad();
  // Resets the flag to true when the view loads, so setBackBarItem(false) only holds if called
  // after this.
  anim_pop_ = true;
}

void BaseVC::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Every subclass logs under the same name, so begin and end calls pair up but the analytics
  // cannot tell screens apart.
  Analytics::shared().beginLogPageView(kPageName);
}

void BaseVC::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  Analytics::shared().endLogPageView(kPageName);
}

platform::ui::StatusBarStyle BaseVC::preferredStatusBarStyle() const {
  return platform::ui::StatusBarStyle::LightContent;
}

void BaseVC::setNavBarTitle(std::string title) {
  // The label has a fixed 100 × 30 frame, so long titles are clipped to that box.
  auto label = platform::ui::Label::create({0, 0, kTitleWidth, kTitleHeight});
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  label->setBackgroundColor(Color::clear());
  label->setFont(platform::ui::Font::boldSystemFont(kTitleFontSize));
  label->setTextColor(Color::white());
  label->setText(std::move(title));
  navigationItem().setTitleView(label);
}

void BaseVC::setBackBarItem(bool animated) {
  anim_pop_ = animated;
  // The standard back button is hidden so only the custom one shows.
  navigationItem().setHidesBackButton(true);
  auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom);
  button->setFrame({0, 0, kBackButtonSide, kBackButtonSide});
  button->setImage(platform::ui::Image::named("back"), platform::ui::ControlState::Normal);
  button->addTarget(
      this, "onClickBackBarItem:",
      [back = platform::bindWeak(*this, &BaseVC::onClickBackBarItem)](platform::ui::Control&) {
        back();
      },
      platform::ui::ControlEvents::TouchUpInside);
  navigationItem().setLeftBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(button));
}

void BaseVC::onClickBackBarItem() {
  // Without a navigation controller, the tap does nothing.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(anim_pop_);
}
