/*
 * Shows the form alerts: show() creates an alert whose only button is the given one, shows it and
 * returns it, and showNetworkBusy() passes it the network texts.
 */
#include "app/ui/FormAlert.h"

using platform::ui::AlertView;

std::shared_ptr<AlertView> FormAlert::show(
    std::string_view title, std::string_view message, std::string_view button,
    std::weak_ptr<platform::ui::AlertViewDelegate> delegate) {
  auto alert = AlertView::create(std::string(title), std::string(message), std::move(delegate),
                                 std::string(button));
  alert->show();
  return alert;
}

void FormAlert::showNetworkBusy() {
  show(kNetworkTitle, kNetworkMessage);
}
