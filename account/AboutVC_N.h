// AboutVC_N: the about page ("aboutVC"), presented from the listening screen's side menu. It calls
// the service's telephone number or opens its web site in the browser; the scene shows both.
//
//   menu->presentViewController(Utility::controllerWithIdentifier("aboutVC"), true);
//
// A call loads "tel:" in a new zero-size web view, which the platform turns into the offer of a
// call; each tap adds one, and they stay until the page goes. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ViewController.h"

class AboutVC_N final : public platform::ui::ViewController, public platform::ui::LayoutOwner {
 public:
  static constexpr std::string_view kServicePhone = "4001234567";
  static constexpr std::string_view kWebsite = "https://www.varlo.example";

  static std::shared_ptr<AboutVC_N> create();

  void declareConnections(platform::ui::Connections& connections) override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

  // Dismisses the page, animated.
  void back();
  void callPhone();
  void officialWebsite();

 private:
  AboutVC_N() = default;
};
