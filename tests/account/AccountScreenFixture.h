// AccountScreenFixture: a test of the account screens on a clean device (AppFixture): a visible
// window whose root is a navigation controller over a plain first screen, the account classes
// registered, and the image loader and the photo upload on fake transports of their own.
//
//   TEST_F(AccountScreenFixture, PicksACity) {
//     cacheCities({city(1, "上海", "shanghai")});
//     navigation_->pushViewController(VLProfileCityViewController::create(), false);
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "account/AccountClasses.h"
#include "app/VLNavigationViewController.h"
#include "app/net/VLQNCloudManager.h"
#include "app/store/VLCityManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"
#include "tests/support/FakeImages.h"
#include "tests/support/Replies.h"

namespace account::test {

using support::pictureBytes;

// A city as the server lists it.
inline platform::Dictionary city(int id, std::string name, std::string pinyin,
                                 std::string abbreviation = "", std::string province = "") {
  return {{"id", id},
          {"city", std::move(name)},
          {"city_pinyin", std::move(pinyin)},
          {"city_pinyin_abbr", std::move(abbreviation)},
          {"province", std::move(province)}};
}

class AccountScreenFixture : public app::test::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    AccountClasses::registerAll();
    VLQNCloudManager::setTransport(storage_);
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }
  // The cache's background rewrites end before the data folder goes.
  void TearDown() override { loop_.runUntilIdle(); }

  // The cities as the server's "walker/locale-list" gives them, now in the cache.
  void cacheCities(const platform::List& locales) {
    VLCityManager::sharedManager().loadServerAllCity();
    answer("walker/locale-list",
           support::json(support::success(platform::Dictionary{{"locales", locales}})));
  }
  // The car types as the server's "walker/walker-types" gives them, now in the cache (asked
  // for by a logged-in driver).
  void cacheCarTypes(const platform::List& types) {
    storeSession();
    VLCityManager::sharedManager().loadServerAllWalkerType();
    answer("walker/walker-types",
           support::json(support::success(platform::Dictionary{{"walker_types", types}})));
  }

  // The text overlay in front of the window's root view; empty when none is shown.
  std::string overlayText() const {
    auto hud = platform::ui::ProgressHUD::HUDForView(navigation_->view());
    return hud ? hud->labelText() : std::string();
  }

  void answerImage(const std::string& address, platform::Value reply) {
    support::answerImage(*images_, address, std::move(reply));
  }

  // The storage's address of a stored upload: the "StorageBaseAddress" setting and the key.
  static std::string storedAt(const std::string& key) {
    return platform::Bundle::setting("StorageBaseAddress").text() + key;
  }

  std::shared_ptr<platform::FakeTransport> images_ = support::fakeImages();
  std::shared_ptr<platform::FakeTransport> storage_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<platform::ui::ViewController> home_ = platform::ui::ViewController::create();
  std::shared_ptr<VLNavigationViewController> navigation_ =
      VLNavigationViewController::create(home_);
  std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create();
};

}  // namespace account::test
