// AccountScreenFixture: a test of the account screens on a clean device (AppFixture): a visible
// window whose root is a navigation controller over a plain first screen, the account classes
// registered, the data folder (local database included) the test's own, the image loader and the
// photo upload on fake transports of their own and the device's picture sources at their
// defaults.
//
//   TEST_F(AccountScreenFixture, PicksACity) {
//     cacheCities({city(1, "上海", "shanghai")});
//     navigation_->pushViewController(VLProfileCityViewController::create(), false);
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/AccountClasses.h"
#include "app/VLNavigationViewController.h"
#include "app/net/VLQNCloudManager.h"
#include "app/store/VLCityManager.h"
#include "app/store/VLSQLiteManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/Json.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"

namespace account::test {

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
    platform::Directories::setRoot(folder_.path());
    AccountClasses::registerAll();
    platform::services::ImageLoader::shared().reset();
    platform::services::ImageLoader::shared().setTransport(images_);
    VLQNCloudManager::setTransport(storage_);
    platform::ui::ImagePickerController::resetSourceTypes();
    window_ = platform::ui::Window::create();
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    loop_.runUntilIdle();
    window_.reset();
    navigation_.reset();
    VLCityManager::reset();
    VLSQLiteManager::reset();
    platform::services::ImageLoader::shared().reset();
    VLQNCloudManager::setTransport(nullptr);
    platform::ui::ImagePickerController::resetSourceTypes();
    AppFixture::TearDown();
    platform::Directories::setRoot({});
  }

  // The cities as the server's "walker/locale-list" gives them, now in the cache.
  void cacheCities(const platform::List& locales) {
    VLCityManager::sharedManager().loadServerAllCity();
    answer("walker/locale-list",
           platform::Json::write(platform::Dictionary{
               {"success", 1}, {"data", platform::Dictionary{{"locales", locales}}}}));
  }
  // The car types as the server's "walker/walker-types" gives them, now in the cache (asked
  // for by a logged-in driver).
  void cacheCarTypes(const platform::List& types) {
    storeSession();
    VLCityManager::sharedManager().loadServerAllWalkerType();
    answer("walker/walker-types",
           platform::Json::write(platform::Dictionary{
               {"success", 1}, {"data", platform::Dictionary{{"walker_types", types}}}}));
  }

  // The text overlay in front of the window's root view; empty when none is shown.
  std::string overlayText() const {
    auto hud = platform::ui::ProgressHUD::HUDForView(navigation_->view());
    return hud ? hud->labelText() : std::string();
  }

  // The PNG bytes of a small picture of that width.
  static platform::Value pictureBytes(double width) {
    return platform::Value(
        platform::ui::Image::create({width, 10}, platform::ui::Color::black())->pngData());
  }
  // Answers the latest unanswered request of the image loader for the address.
  void answerImage(const std::string& address, platform::Value reply) {
    for (std::size_t i = images_->requests().size(); i-- > 0;) {
      const auto& request = images_->requests()[i];
      if (request.url != address || request.answered) continue;
      images_->reply(i, std::move(reply));
      break;
    }
    loop_.runUntilIdle();
  }

  // The storage's address of a stored upload: the "StorageBaseAddress" setting and the key.
  static std::string storedAt(const std::string& key) {
    return platform::Bundle::setting("StorageBaseAddress").text() + key;
  }

  std::shared_ptr<platform::FakeTransport> images_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<platform::FakeTransport> storage_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<platform::ui::ViewController> home_ = platform::ui::ViewController::create();
  std::shared_ptr<VLNavigationViewController> navigation_ =
      VLNavigationViewController::create(home_);
  std::shared_ptr<platform::ui::Window> window_;
};

}  // namespace account::test
