// The stand-in server's faults as the application's transport meets them: each fault ends the
// request without a reply, the server acts on the request or not as the fault says, and the
// server's own paths stay reachable under a fault for every path.
#include "tools/standin-server/Faults.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::TransportError;
using platform::Value;

// Longer than any transport timeout used here, whose default is 10 s. A failed wait therefore
// means the completion never ran at all.
constexpr double kWaitSeconds = 15.0;
// 赵师傅 of the data set, off duty at start.
const Dictionary kDriver{{"walker_id", 3}, {"token", "standin-token-3"}};

// Filled in one step by the completion. done is what the run loop waits on.
struct Outcome {
  bool done = false;
  Value reply;
  std::optional<TransportError> error;
};

class FaultsTest : public ::testing::Test {
 protected:
  // Sends the form through the application's transport and waits for the completion.
  Outcome post(const std::string& path, Dictionary form, double timeoutSeconds = 10.0) {
    // Shared with the completion so the Outcome stays valid even if the completion fires after the
    // wait has given up.
    auto outcome = std::make_shared<Outcome>();
    transport_.send({.url = server_.baseUrl() + path,
                     .form = std::move(form),
                     .extraContentTypes = {"text/html"},
                     .timeoutSeconds = timeoutSeconds},
                    [outcome](Value reply, std::optional<TransportError> error) {
                      *outcome = {true, std::move(reply), std::move(error)};
                    });
    // The result is checked with EXPECT, not ASSERT, so a timed-out wait still returns the
    // incomplete outcome for the later checks to report.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome->done; }, kWaitSeconds));
    return *outcome;
  }
  void switchOn(const Dictionary& form) {
    const Outcome outcome = post("standin/fault", form);
    // The message is streamed only when the assertion fails, which is when error holds a value, so
    // dereferencing it is valid there.
    ASSERT_FALSE(outcome.error) << outcome.error->message;
  }
  // Whether the driver is on duty, as the server keeps it.
  bool onDuty() {
    // Reads the server's data directly rather than through the transport, so the answer does not
    // depend on any fault that is switched on.
    return server_.dispatchData().driverWithPhone("13300000000")->walker["is_active"] == Value(1);
  }

  StandinServer server_;
  platform::CurlTransport transport_;
};

// One fault kind and what the transport must report for it. status is 0 when no reply arrived.
struct FaultCase {
  const char* name;
  TransportError::Kind error;
  int status;    // of the reply, when there is one
  bool actedOn;  // the toggle flipped the duty state
};

class FaultKindTest : public FaultsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultKindTest, TheRequestEndsWithoutAReplyAndIsActedOnAsTheFaultSays) {
  const FaultCase& fault = GetParam();
  // The 1.5 s of delay is longer than the 0.5 s request timeout below, so the delay case must end
  // in a timeout.
  switchOn({{"path", "walker/toggle-state"}, {"fault", fault.name}, {"seconds", "1.5"}});

  const auto started = std::chrono::steady_clock::now();
  const Outcome outcome = post("walker/toggle-state", kDriver, 0.5);

  EXPECT_TRUE(outcome.reply.isAbsent());
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind, fault.error) << outcome.error->message;
  EXPECT_EQ(outcome.error->status, fault.status);
  // Every fault, the delay included, must end the request within 1 s, well before the 1.5 s delay
  // runs out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  // A delayed request nobody waits for any more is dropped when its delay is over.
  std::this_thread::sleep_for(std::chrono::seconds(fault.name == std::string("delay") ? 2 : 0));
  EXPECT_EQ(onDuty(), fault.actedOn);
}

// Only truncated is acted on: the toggle runs and then the reply is cut. error-page and garbage
// still get replies, 500 and 200, but the toggle is not carried out.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultKindTest,
    ::testing::Values(FaultCase{"error-page", TransportError::Kind::Status, 500, false},
                      FaultCase{"garbage", TransportError::Kind::Parse, 200, false},
                      FaultCase{"truncated", TransportError::Kind::Parse, 200, true},
                      FaultCase{"delay", TransportError::Kind::Connection, 0, false},
                      FaultCase{"close", TransportError::Kind::Connection, 0, false}),
    [](const auto& tested) {
      std::string name = tested.param.name;
      // gtest test names allow only letters, digits and underscores, so "error-page" becomes
      // "errorpage".
      std::erase(name, '-');
      return name;
    });

TEST_F(FaultsTest, ATruncatedReplyIsTheFirstHalfOfThePathsOwnReply) {
  // A scripted reply with its own status and type shows that truncation keeps both.
  server_.script("/walker/notification", {201, "application/json", R"({"success":1})"});
  switchOn({{"path", "walker/notification"}, {"fault", "truncated"}});

  httplib::Client client("127.0.0.1", server_.port());
  // A plain HTTP client is used instead of the transport so the raw cut body can be read.
  const httplib::Result reply = client.Get("/walker/notification");

  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 201);
  EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
  // The scripted body has 13 characters. Half, rounded down, is 6, which gives {"succ.
  EXPECT_EQ(reply->body, R"({"succ)");
}

TEST_F(FaultsTest, ADelayWithinTheTimeOutBringsTheReplyLateAndIsActedOn) {
  // A 0.5 s delay against the 10 s timeout below: the reply arrives late but arrives.
  switchOn({{"path", "walker/toggle-state"}, {"fault", "delay"}, {"seconds", "0.5"}});

  const auto started = std::chrono::steady_clock::now();
  const Outcome outcome = post("walker/toggle-state", kDriver, 10.0);

  EXPECT_FALSE(outcome.error);
  EXPECT_EQ(outcome.reply["data"]["is_active"], Value(1));
  EXPECT_TRUE(onDuty());
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
}

TEST_F(FaultsTest, AFaultForEveryPathSparesTheServersOwnAndGivesWayToOneForThePath) {
  // A fault with no path applies to every path. The second one, for check-state, is given with a
  // leading slash.
  switchOn({{"fault", "error-page"}});
  switchOn({{"path", "/walker/check-state"}, {"fault", "close"}});

  // toggle-state falls under the every-path fault. check-state gets its own close fault instead.
  // The server's own standin paths answer normally.
  EXPECT_EQ(post("walker/toggle-state", kDriver).error->status, 500);
  EXPECT_EQ(post("walker/check-state", kDriver).error->kind, TransportError::Kind::Connection);
  const Outcome own = post("standin/offer-order", {});
  EXPECT_FALSE(own.error);
  EXPECT_TRUE(own.reply["data"]["order_id"].isNumber());
}

TEST_F(FaultsTest, APathIsNamedWithOrWithoutItsLeadingSlashes) {
  switchOn({{"path", "walker/history"}, {"fault", "garbage"}});

  // The path was switched on without a slash and is asked for with one. Both forms must hit the
  // same fault.
  const Outcome doubled = post("/walker/history", kDriver);

  ASSERT_TRUE(doubled.error);
  EXPECT_EQ(doubled.error->kind, TransportError::Kind::Parse);
}

TEST_F(FaultsTest, NoneSwitchesTheFaultOffAndThePathAnswersAgain) {
  switchOn({{"path", "walker/check-state"}, {"fault", "close"}});
  switchOn({{"fault", "garbage"}});
  // "none" on a path removes only that path's fault, so check-state falls back to the every-path
  // garbage fault.
  switchOn({{"path", "walker/check-state"}, {"fault", "none"}});
  EXPECT_EQ(post("walker/check-state", kDriver).error->kind, TransportError::Kind::Parse)
      << "the fault for every path is still on";

  // With the every-path fault off too, check-state answers normally again.
  switchOn({{"fault", "none"}});
  const Outcome answered = post("walker/check-state", kDriver);

  EXPECT_FALSE(answered.error);
  EXPECT_EQ(answered.reply["success"], Value(1));
}

struct BadFormCase {
  const char* name;
  Dictionary form;
};

class BadFaultFormTest : public FaultsTest, public ::testing::WithParamInterface<BadFormCase> {};

TEST_P(BadFaultFormTest, AFormTheServerCannotReadIsRefusedAndChangesNothing) {
  const Outcome outcome = post("standin/fault", GetParam().form);

  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->status, 400);
  // A refused form must leave no fault behind, checked on a path that none of these forms name.
  EXPECT_FALSE(server_.faults().forPath("/walker/check-state"));
}

// Forms with no fault, a fault name the server does not know, or a delay of zero or fewer seconds
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, BadFaultFormTest,
    ::testing::Values(BadFormCase{"NoFault", {{"path", "walker/check-state"}}},
                      BadFormCase{"UnknownFault", {{"fault", "slow"}}},
                      BadFormCase{"NoSeconds", {{"fault", "delay"}, {"seconds", "0"}}},
                      BadFormCase{"NegativeSeconds", {{"fault", "delay"}, {"seconds", "-1"}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(FaultsStopTest, AServerStopsWithoutWaitingOutADelayedReply) {
  // Held by unique_ptr so the test can time the server's destruction itself.
  auto server = std::make_unique<StandinServer>();
  // Set directly on the fault table rather than over HTTP. A 60 s delay far outlasts the 5 s limit
  // checked below.
  server->faults().set("walker/check-state", Fault{Fault::Kind::Delay, 60});
  platform::CurlTransport transport;
  transport.send({.url = server->baseUrl() + "walker/check-state", .form = kDriver},
                 [](Value, std::optional<TransportError>) {});
  // The request reaches the server and waits there.
  while (server->requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  const auto started = std::chrono::steady_clock::now();
  // Destroying the server stops it. This must not wait for the 60 s delay to run out.
  server.reset();

  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace standin
