// Test helpers: a controller that writes its lifecycle callbacks to a shared log, as
// "name.viewWillAppear" (animated callbacks end in "*"), so that tests can compare the order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui::controller_log {

using Log = std::vector<std::string>;

class LoggingController final : public ViewController {
 public:
  static std::shared_ptr<LoggingController> create(std::string name, std::shared_ptr<Log> log) {
    return std::shared_ptr<LoggingController>(new LoggingController(std::move(name), log));
  }

  void viewDidLoad() override { note("viewDidLoad", false); }
  void viewWillAppear(bool animated) override { note("viewWillAppear", animated); }
  void viewDidAppear(bool animated) override { note("viewDidAppear", animated); }
  void viewWillDisappear(bool animated) override { note("viewWillDisappear", animated); }
  void viewDidDisappear(bool animated) override { note("viewDidDisappear", animated); }

 private:
  LoggingController(std::string name, std::shared_ptr<Log> log)
      : name_(std::move(name)), log_(std::move(log)) {
    setTitle(name_);
  }
  void note(const std::string& event, bool animated) {
    log_->push_back(name_ + "." + event + (animated ? "*" : ""));
  }

  std::string name_;
  std::shared_ptr<Log> log_;
};

}  // namespace platform::ui::controller_log
