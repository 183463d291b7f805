/*
 * Serves the about page: back dismisses it, a call loads a "tel:" address into a new zero-size web
 * view added to the page's view, and the website action hands the site's address to the
 * application to open.
 */
#include "account/AboutVC_N.h"

#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"

std::shared_ptr<AboutVC_N> AboutVC_N::create() {
  return std::shared_ptr<AboutVC_N>(new AboutVC_N());
}

// These names are the actions the scene's controls are wired to, so renaming one here leaves its
// control with no handler.
void AboutVC_N::declareConnections(platform::ui::Connections& connections) {
  connections.action("back", &AboutVC_N::back);
  connections.action("callPhone", &AboutVC_N::callPhone);
  connections.action("officialWebsite", &AboutVC_N::officialWebsite);
}

platform::ui::StatusBarStyle AboutVC_N::preferredStatusBarStyle() const {
  return platform::ui::StatusBarStyle::LightContent;
}

void AboutVC_N::back() {
  dismissViewControllerAnimated(true);
}

void AboutVC_N::callPhone() {
  auto call = platform::ui::WebView::create({0, 0, 0, 0});
  call->loadRequest("tel:" + std::string(kServicePhone));
  view()->addSubview(call);
}

void AboutVC_N::officialWebsite() {
  platform::ui::Application::shared().openURL(kWebsite);
}
