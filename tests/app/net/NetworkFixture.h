// NetworkFixture: a test of the network status, update check and upload classes: the main run
// loop on a manual clock, resources of the test's own (the application's version and the service
// settings), a window whose root screen hosts overlays, and a fake transport behind the
// session-based client and the uploads.
//
//   TEST_F(NetworkFixture, Uploads) { ...; transport_->reply(0, Dictionary{{"key", "K"}}); }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/net/VLNetworkManager.h"
#include "app/net/VLQNCloudManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace app::test {

class NetworkFixture : public support::MainLoopFixture {
 protected:
  static constexpr const char* kLookupAddress = "https://store.example/lookup";
  static constexpr const char* kStorageAddress = "https://files.example/";
  static constexpr const char* kUploadToken = "token:signature:policy";

  void SetUp() override {
    window_->setRootViewController(platform::ui::ViewController::create());
    env_.set("VARLO_RESOURCES_DIR", folder_.path().string());
    env_.unset("VARLO_SETTINGS_FILE");
    writeResources("1.0.0");
    VLNetworkManager::sessionManager().setTransport(transport_);
    VLQNCloudManager::setTransport(transport_);
  }

  // This application's version and the settings of the services.
  void writeResources(const std::string& version) {
    const auto plist = [](const std::string& entries) {
      return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + entries +
             "</dict></plist>";
    };
    support::writeBytes(
        folder_.path() / "Info.plist",
        plist("<key>CFBundleShortVersionString</key><string>" + version + "</string>"));
    support::writeBytes(
        folder_.path() / "Settings.plist",
        plist(std::string("<key>AppStoreLookupAddress</key><string>") + kLookupAddress +
              "</string><key>StorageBaseAddress</key><string>" + kStorageAddress +
              "</string><key>StorageUploadToken</key><string>" + kUploadToken +
              "</string><key>ServerBaseAddress</key><string>http://10.0.0.1:80</string>"
              "<key>ServerSecondBaseAddress</key><string>https://api.example/</string>"));
    platform::Bundle::reload();
  }

  platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
  std::shared_ptr<platform::ui::View> rootView() const {
    return window_->rootViewController()->view();
  }
  // The overlays on the root screen's view, oldest first.
  std::vector<std::shared_ptr<platform::ui::ProgressHUD>> overlays() const {
    std::vector<std::shared_ptr<platform::ui::ProgressHUD>> found;
    for (const auto& view : rootView()->subviews()) {
      if (auto hud = std::dynamic_pointer_cast<platform::ui::ProgressHUD>(view)) {
        found.push_back(hud);
      }
    }
    return found;
  }

  support::TempFolder folder_;
  support::ScopedEnvironment env_;
  std::shared_ptr<platform::FakeTransport> transport_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create();
};

}  // namespace app::test
