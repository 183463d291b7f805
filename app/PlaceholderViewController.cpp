#include "app/PlaceholderViewController.h"

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAlignment.h"

using platform::ui::Label;

namespace {

constexpr double kLabelHeight = 30;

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
  // The label sits at mid height: with bounds 320 by 600 its frame is 0, 285, 320, 30.
  auto label =
      Label::create({0, (bounds.height() - kLabelHeight) / 2, bounds.width(), kLabelHeight});
  label->setName(identifier_);
  label->setText(identifier_);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  root->addSubview(label);
}
