// The listening screen's hot paths, on a manual clock, with the dispatch server and the pictures
// answered by fake transports: one "walker/available-orders" reply of 200 orders taken from the
// transport's bytes to the rebuilt order table with its visible cards laid out, against parsing
// the same bytes with the JSON library alone; and one minute of a full screen of ticking order
// cards, reported per tick of their one-second clocks.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/VLNavigationViewController.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/location/TXSoundPlayer.h"
#include "app/net/AFNHelper.h"
#include "app/ui/CRBoostDate.h"
#include "bench/PairedRun.h"
#include "bench/SampleOrders.h"
#include "dispatch/DispatchClasses.h"
#include "dispatch/ListeningOrderVC.h"
#include "dispatch/ReceivedOrdersCell.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/LocationSource.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/ImageLoader.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::Dictionary;
using platform::Value;

constexpr std::size_t kOrders = 200;
constexpr double kRatioLimit = 3.0;
constexpr platform::TimeInterval kMinute = 60.0;
// A tick of every clock on screen must leave nearly all of its second, and of a frame, free.
constexpr double kTickLimitMs = 1.0;

std::string timeText(platform::Date date) {
  return CRBoost::date::stringWithTemplate(date, std::string("yyyy-MM-dd HH:mm:ss")).value_or("");
}

// The sample reply, its orders started and made a minute before `now`, so that all are listed.
std::string freshReply(platform::Date now) {
  Value reply =
      platform::Json::parse(SampleOrders::availableOrdersReply(kOrders)).value_or(Value());
  const std::string minuteAgo = timeText(now - kMinute);
  Value& orders = reply.mutableDictionary().slot("data").mutableDictionary().slot("orders");
  for (Value& order : orders.mutableList()) {
    order.mutableDictionary().set("order_start_time", minuteAgo);
    order.mutableDictionary().set("created_at", minuteAgo);
    order.mutableDictionary().set("status", 1);
  }
  return platform::Json::write(reply);
}

// An approved freight driver's listening screen, on duty, at the root of a window, in a data
// folder of its own.
class OnDutyScreen final {
 public:
  OnDutyScreen() {
    loop_.setClock(clock_);
    platform::Directories::setRoot(folder_.path());
    platform::UserDefaults::resetStandard(platform::UserDefaults::Paths{
        folder_.path() / "defaults.plist", folder_.path() / "credentials.plist"});
    auto& defaults = platform::UserDefaults::standard();
    for (const auto& [key, value] : Dictionary{{"islogin", true},
                                               {"walker_id", 12},
                                               {"kAccessTokenKey", "t"},
                                               {"is_approved", 1},
                                               {"type", 1}}) {
      defaults.setObject(value, key);
    }
    AFNHelper::setTransport(server_);
    platform::services::ImageLoader::shared().setTransport(pictures_);
    TXSoundPlayer::soundPlayerInstance()->makeSynthesizer = [] {
      return std::make_shared<platform::speech::RecordingSpeechSynthesizer>();
    };
    platform::location::LocationSource::shared().setAuthorization(
        platform::location::AuthorizationStatus::AuthorizedAlways);
    DispatchClasses::registerAll();
    screen_ = std::static_pointer_cast<ListeningOrderVC>(
        platform::ui::Storyboard::storyboardWithName("Main_iPhone")
            ->instantiateViewControllerWithIdentifier(ListeningOrderVC::kStoryboardIdentifier));
    window_->setRootViewController(VLNavigationViewController::create(screen_));
    window_->makeKeyAndVisible();
    server_->replyText(server_->indexOf("walker/check-state"),
                       R"({"success": 1, "data": {"is_active": 1}})");
    loop_.runUntilIdle();
  }
  ~OnDutyScreen() {
    loop_.reset();
    platform::ui::Application::shared().reset();
    platform::services::ImageLoader::shared().reset();
    TXSoundPlayer::resetSoundPlayerInstance();
    BackGroundRuningUtil::resetSharedManager();
    AFNHelper::setTransport(nullptr);
    platform::UserDefaults::resetStandard();
    platform::Directories::setRoot({});
    loop_.setClock(std::make_shared<platform::SystemClock>());
  }
  OnDutyScreen(const OnDutyScreen&) = delete;
  OnDutyScreen& operator=(const OnDutyScreen&) = delete;

  platform::Date now() const { return clock_->now(); }
  // A poll on its way; its request's index.
  std::size_t poll() {
    screen_->askingForOrders();
    return server_->indexOf("walker/available-orders");
  }
  // The reply's bytes read as the transport reads them, handed on, and the table laid out.
  void answer(std::size_t poll, std::string_view body) {
    server_->replyText(poll, body);
    loop_.runUntilIdle();
    table()->layoutIfNeeded();
  }
  std::vector<std::shared_ptr<ReceivedOrdersCell>> cards() const {
    std::vector<std::shared_ptr<ReceivedOrdersCell>> shown;
    for (const auto& cell : table()->visibleCells()) {
      if (auto card = std::dynamic_pointer_cast<ReceivedOrdersCell>(cell)) shown.push_back(card);
    }
    return shown;
  }
  platform::RunLoop& loop() { return loop_; }

 private:
  std::shared_ptr<platform::ui::TableView> table() const {
    return std::dynamic_pointer_cast<platform::ui::TableView>(
        screen_->view()->viewNamed("receivedOrderTableView"));
  }

  platform::RunLoop& loop_ = platform::RunLoop::main();
  std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
  support::TempFolder folder_;
  std::shared_ptr<platform::FakeTransport> server_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<platform::FakeTransport> pictures_ = std::make_shared<platform::FakeTransport>();
  std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create();
  std::shared_ptr<ListeningOrderVC> screen_;
};

void BM_PollReplyToLaidOutTable(benchmark::State& state) {
  OnDutyScreen screen;
  const std::string body = freshReply(screen.now());
  PairedRun run(state, kRatioLimit);
  for (auto _ : state) {
    const std::size_t poll = screen.poll();
    run.baseline([&] { benchmark::DoNotOptimize(nlohmann::json::parse(body)); });
    run.subject([&] { screen.answer(poll, body); });
  }
  if (screen.cards().empty()) state.SkipWithError("the reply listed no card");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_PollReplyToLaidOutTable)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MinuteOfTickingCards(benchmark::State& state) {
  OnDutyScreen screen;
  screen.answer(screen.poll(), freshReply(screen.now()));
  const auto cards = screen.cards();
  if (cards.empty()) {
    state.SkipWithError("the reply listed no card");
    return;
  }
  std::vector<double> perTick;
  for (auto _ : state) {
    // Every clock back at the top of its half hour, so none runs out during the minute.
    for (const auto& card : cards) card->statusValidate(Value(timeText(screen.now())), Value(1));
    const auto start = std::chrono::steady_clock::now();
    screen.loop().runFor(kMinute);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    perTick.push_back(seconds / kMinute);
  }
  state.counters["cards"] = static_cast<double>(cards.size());
  state.counters["tick_ms"] = PairedRun::median(perTick) * 1e3;
  state.counters["tick_ms_limit"] = kTickLimitMs;
}
BENCHMARK(BM_MinuteOfTickingCards)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
