/*
 * Sets the terms screen's title from the localized text and fills its text view with the fixed
 * terms text once the view has loaded. The outlet is held weakly, so a missing text view is simply
 * skipped.
 */
#include "account/UserProtocolVC.h"

#include <string>

#include "account/UserProtocolText.h"
#include "app/ui/LanguageText.h"

std::shared_ptr<UserProtocolVC> UserProtocolVC::create() {
  return std::shared_ptr<UserProtocolVC>(new UserProtocolVC());
}

void UserProtocolVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("txvUserProtocol", txvUserProtocol_);
}

void UserProtocolVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const std::string title = LanguageText::of("UserProtocol");
  navigationItem().setTitle(title);
  setNavBarTitle(title);
  if (const auto text = txvUserProtocol_.lock())
    text->setText(std::string(UserProtocolText::kText));
}
