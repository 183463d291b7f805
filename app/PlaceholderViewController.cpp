#include "app/PlaceholderViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextAlignment.h"

using platform::ui::Label;

namespace {

constexpr double kLabelHeight = 30;
constexpr platform::ui::Rect kBackFrame{10, 27, 50, 30};
constexpr const char* kBackTitle = "返回";

}  // namespace

std::shared_ptr<PlaceholderViewController> PlaceholderViewController::create(
    std::string identifier) {
  return std::shared_ptr<PlaceholderViewController>(
      new PlaceholderViewController(std::move(identifier)));
}

void PlaceholderViewController::viewDidLoad() {
  std::shared_ptr<platform::ui::View> root = view();
  root->setBackgroundColor(platform::ui::Color::white());
  const platform::ui::Rect bounds = root->bounds();
  auto label =
      Label::create({0, (bounds.height() - kLabelHeight) / 2, bounds.width(), kLabelHeight});
  label->setName(identifier_);
  label->setText(identifier_);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  root->addSubview(label);

  auto back = platform::ui::Button::create(platform::ui::ButtonType::System);
  back->setFrame(kBackFrame);
  back->setTitle(kBackTitle, platform::ui::ControlState::Normal);
  back->addTarget(
      this, "goBack",
      [weak = weak_from_this()](platform::ui::Control&) {
        if (const auto screen = std::static_pointer_cast<PlaceholderViewController>(weak.lock())) {
          screen->goBack();
        }
      },
      platform::ui::ControlEvents::TouchUpInside);
  root->addSubview(back);
}

void PlaceholderViewController::goBack() {
  if (presentingViewController()) {
    dismissViewControllerAnimated(true);
    return;
  }
  const auto navigation = navigationController();
  if (navigation && navigation->viewControllers().size() > 1)
    navigation->popViewControllerAnimated(true);
}
