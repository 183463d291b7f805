// TripFixture: a test of the trip screens in the launched application (SessionFixture) of a
// logged-in driver: the trip's classes registered, a fake location manager in use, image
// downloads through a fake transport of their own, the server's requests through the
// application's fake transport.
//
//   TEST_F(TripFixture, Shows) {
//     show(VLAppraiseViewController::create());
//     answer("walker/order-detail", R"({"success":1,"data":{"order":{"id":5}}})");
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/location/VLBaseLocationManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/app/SessionFixture.h"
#include "tests/support/FakeImages.h"
#include "tests/support/FakeLocationManager.h"
#include "tests/support/Replies.h"
#include "trip/TripClasses.h"

namespace trip::test {

using app::test::CaseName;

using support::refusal;
using support::success;

class TripFixture : public app::test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    TripClasses::registerAll();
    VLBaseLocationManager::overrideSharedInstance(locations_);
    launchLoggedOut();
    storeSession();
  }

  // The screen as the root of a new navigation stack, on screen.
  void show(const std::shared_ptr<platform::ui::ViewController>& screen) {
    delegate_->setNavigationControllerRootViewController(screen);
  }

  // The latest request to the path ended without a reply.
  void failTransfer(std::string_view path) {
    transport_->fail(
        transport_->indexOf(path),
        platform::TransportError{.kind = platform::TransportError::Kind::Status, .status = 502});
    loop_.runUntilIdle();
  }

  // The storyboard scenes of the main navigation stack, bottom first ("" for a screen of none).
  std::vector<std::string> scenes() const {
    std::vector<std::string> identifiers;
    for (const auto& screen : navigation()->viewControllers()) {
      identifiers.push_back(screen->storyboardIdentifier());
    }
    return identifiers;
  }

  // The front-most overlay shown on the window's root view; null when none.
  std::shared_ptr<platform::ui::ProgressHUD> overlay() const {
    return platform::ui::ProgressHUD::HUDForView(delegate_->window()->rootViewController()->view());
  }

  // The first shown button of the view with that title; null when there is none.
  static std::shared_ptr<platform::ui::Button> buttonTitled(
      const std::shared_ptr<platform::ui::View>& view, std::string_view title) {
    for (const auto& button : view->findViews<platform::ui::Button>()) {
      if (button->currentTitle() == title) return button;
    }
    return nullptr;
  }

  std::shared_ptr<support::FakeLocationManager> locations_ = support::FakeLocationManager::create();
  std::shared_ptr<platform::FakeTransport> images_ = support::fakeImages();
};

}  // namespace trip::test
