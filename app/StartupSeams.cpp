#include "app/StartupSeams.h"

#include "app/PlaceholderViewController.h"

StartupSeams& StartupSeams::shared() {
  static StartupSeams seams;
  return seams;
}

void StartupSeams::reset() {
  shared() = StartupSeams();
}

void StartupSeams::setOrderOfPlaceholder(platform::ui::ViewController& screen,
                                         const std::shared_ptr<Order>& order) {
  if (auto* placeholder = dynamic_cast<PlaceholderViewController*>(&screen)) {
    placeholder->setOrder(order);
  }
}
