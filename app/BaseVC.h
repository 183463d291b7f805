// BaseVC: the base of the application's screens. It prefers the light status bar, logs each
// appearance to the usage analytics under the one page name "BaseVC", can show its title as a
// white bold label, and can replace the back button with an image button.
//
//   class LoginVC final : public BaseVC {
//     void viewDidLoad() override {
//       BaseVC::viewDidLoad();
//       setNavBarTitle(LanguageManager::getString("SignIn").value_or(""));
//     }
//   };
//
// Screens that override the appearance callbacks call these. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class BaseVC : public platform::ui::ViewController {
 public:
  static constexpr const char* kPageName = "BaseVC";

  static std::shared_ptr<BaseVC> create();

  // Whether the custom back item pops with an animation; true once the view has loaded.
  bool animPop() const { return anim_pop_; }
  void setAnimPop(bool animated) { anim_pop_ = animated; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

  // Makes a 100 × 30 label of the text (bold system font of 18 pt, white, centred, clear
  // background) the navigation item's title view.
  void setNavBarTitle(std::string title);
  // Hides the standard back button and puts a 25 × 25 button with the image "back" on the left
  // of the bar; a tap pops this screen, animated as `animated` says.
  void setBackBarItem(bool animated);
  void onClickBackBarItem();

 protected:
  BaseVC() = default;

 private:
  bool anim_pop_ = false;
};
