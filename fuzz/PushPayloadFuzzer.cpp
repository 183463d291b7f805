// Fuzz target: a push payload from arbitrary bytes (JSON text, as the push service and the
// device's "push" command deliver it). Each payload takes both paths a push takes:
//
//   - launching: the application starts with the payload in its launch options; when it looks
//     the payload's order up, the server answers with the order the payload names, and the
//     delegate routes it (pushReceivedWhenAPPisOnBackground);
//   - running: the same payload arrives while the application runs
//     (receiveRemoteNotificationWithUserInfo) and becomes a notification, which an observer reads
//     as the screens do.
//
// The device runs on a manual clock in Shanghai time with a stored session, so that payloads sent
// "now" (see the seeds) are fresh and looked up.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/StartupSeams.h"
#include "app/VLAppDelegate.h"
#include "app/model/CommonTools.h"
#include "app/model/Order.h"
#include "app/net/AFNHelper.h"
#include "fuzz/ReadBack.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/Analytics.h"
#include "platform/services/BackendService.h"
#include "platform/speech/AudioSession.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/support/TestFiles.h"
#include "varlo/WholeApplication.h"

namespace {

using platform::Dictionary;
using platform::Value;
using platform::ui::Application;

// 2023-11-15 06:13:20 in Shanghai: the seeds' payloads are sent a few seconds before.
constexpr platform::Date kNow = 1'700'000'000.0;
constexpr std::string_view kLookupPath = "walker/order-detail";

// What the screens do with the notifications a push becomes: map the order they carry.
void readNotification(const platform::Notification& notification) {
  fuzzing::readBack(Value(notification.userInfo));
  auto order = std::make_shared<Order>();
  order->initWithAttribute(notification.userInfo);
  fuzzing::readBack(Value(order));
}

class Device final {
 public:
  Device() {
    ::setenv("VARLO_RESOURCES_DIR", VARLO_RESOURCES_DIR, 0);
    platform::Directories::setRoot(folder_.path() / "data");
    platform::UserDefaults::resetStandard(platform::UserDefaults::Paths{
        folder_.path() / "defaults.plist", folder_.path() / "credentials.plist"});
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(12, "walker_id");
    defaults.setObject("t0k", "kAccessTokenKey");
    defaults.setObject("fuzz", "kInstanceIdentifierKey");
    platform::TimeZone::setDefault("Asia/Shanghai");
    platform::RunLoop::main().setClock(clock_);
    // The location report and location services stand apart from push handling.
    StartupSeams& seams = StartupSeams::shared();
    seams.createBackGroundRuningUtil = [] { return nullptr; };
    seams.requestLocationAuthorization = [] {};
    for (const char* name : {"getBroadcastingOrders", "beetedOrder", "OrderStatusChange",
                             "receiveCellNoti12", "receiveCellNoti(null)"}) {
      observers_.push_back(
          platform::NotificationCenter::defaultCenter().addObserver(name, readNotification));
    }
  }

  void receive(const Dictionary& payload) {
    auto transport = std::make_shared<platform::FakeTransport>();
    AFNHelper::setTransport(transport);
    clock_->set(kNow);

    WholeApplication::registerScreens();
    auto delegate = VLAppDelegate::create();
    Application::shared().run(
        delegate,
        {{std::string(platform::ui::kLaunchOptionsRemoteNotificationKey), Value(payload)}});
    answerLookup(*transport, payload);
    Application::shared().deliverRemoteNotification(payload);
    platform::RunLoop::main().runUntilIdle();

    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) {
      alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
    Application::shared().reset();
    platform::RunLoop::main().reset();
    AFNHelper::setTransport(nullptr);
    // The service stand-ins record every call for tests to read.
    platform::services::BackendService::shared().reset();
    platform::services::Analytics::shared().reset();
    platform::speech::AudioSession::sharedInstance().reset();
  }

 private:
  // The server knows the order the payload names and sends it back.
  static void answerLookup(platform::FakeTransport& transport, const Dictionary& payload) {
    const Value order = payload["msgConten"]["order"];
    const auto& requests = transport.requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (!requests[i].url.ends_with(kLookupPath)) continue;
      transport.reply(i, Dictionary{{"success", 1}, {"data", Dictionary{{"order", order}}}});
      platform::RunLoop::main().runUntilIdle();
    }
  }

  support::TempFolder folder_;
  std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>(kNow);
  std::vector<platform::ObserverToken> observers_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Device device;
  const std::optional<Value> payload =
      platform::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // The push service hands the application a dictionary, and nothing else.
  if (!payload || !payload->isDictionary()) return 0;
  device.receive(payload->dictionary());
  return 0;
}
