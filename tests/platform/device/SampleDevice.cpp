// varlo_sample_device: the device running a tiny application until the real one exists. Its one
// screen greets with "Hello"; the button "Change" changes the greeting to "Changed".
//
//   varlo_sample_device --script tap-change.script

#include <memory>

#include "platform/device/RunDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform::ui;

// Builds its screen once, in viewDidLoad: a label named "greeting" and a button named "change".
// These names appear in brackets when the screen is rendered, and the device test's scripts tap
// the button by its name or its title.
class GreetingScreen final : public ViewController {
 public:
  void viewDidLoad() override {
    auto greeting = Label::create({20, 100, 335, 30});
    greeting->setName("greeting");
    greeting->setText("Hello");
    view()->addSubview(greeting);

    auto change = Button::create(ButtonType::System);
    change->setFrame({20, 150, 120, 40});
    change->setName("change");
    change->setTitle("Change", ControlState::Normal);
    change->addTarget(
        this, "change:",
        [weak = std::weak_ptr<Label>(greeting)](Control&) {
          if (auto label = weak.lock()) label->setText("Changed");
        },
        ControlEvents::TouchUpInside);
    view()->addSubview(change);
  }
};

class SampleDelegate final : public ApplicationDelegate {
 public:
  // Returns the window the delegate keeps; it stays null until didFinishLaunchingWithOptions has
  // run.
  std::shared_ptr<Window> window() const override { return window_; }
  bool didFinishLaunchingWithOptions(Application&, const platform::Dictionary&) override {
    window_ = Window::create();
    window_->setRootViewController(std::make_shared<GreetingScreen>());
    window_->makeKeyAndVisible();
    return true;
  }

 private:
  std::shared_ptr<Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
  // The delegate is handed to runDevice, whose result becomes the exit status. The device test
  // expects 0 when a script passes or the terminal input ends, 1 when an expectation or a script
  // line fails, and 2 for an unknown option or an unreadable script.
  return platform::device::runDevice(std::make_shared<SampleDelegate>(), argc, argv);
}
