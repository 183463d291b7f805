/*
 * Tests VLNetworkManager on NetworkFixture's manual loop and fake transport, in four parts: the
 * reachability check and the monitor's warning overlay, the store update check and its offer
 * alert, the choice of an interface address, and the request pipeline to the configured servers
 * with its token and login handling. Network status comes from a probe the test installs on
 * Reachability. Store and server replies are fed to transport_ by request index, and the loop is
 * then run so the callbacks land. The update check and the login read and write the standard user
 * defaults, so tests set or inspect stored versions, tokens and credentials there.
 */
#include "app/net/VLNetworkManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/LoginUtil.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/app/net/NetworkFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

namespace app::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::NetworkStatus;
using platform::Reachability;
using platform::TransportError;
using platform::Value;
using platform::ui::AlertView;
using platform::ui::ProgressHUD;
using support::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- Network status

class NetworkStatusTest : public NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    // The probe returns status_ on every poll, so a test changes the network by assigning status_
    // and running the loop for kPollInterval.
    Reachability::shared().setProbe([this] { return status_; });
  }

  // Starts the monitor and lets its first report arrive.
  void startMonitoring() {
    VLNetworkManager::startMonitoringNetworkActivity();
    loop_.runUntilIdle();
  }

  // Starts on Wi-Fi, so a test that sets nothing begins connected.
  NetworkStatus status_ = NetworkStatus::ReachableViaWiFi;
};

struct StatusCase {
  const char* name;
  NetworkStatus status;
  bool connected;  // what conected says, and the monitor stays silent
};

class NetworkStatusCaseTest : public NetworkStatusTest,
                              public ::testing::WithParamInterface<StatusCase> {};

// conected reads the status directly, without running the loop, and it never shows an overlay,
// whatever the status.
TEST_P(NetworkStatusCaseTest, ConectedIsTrueOnlyForAReachableNetwork) {
  status_ = GetParam().status;
  EXPECT_EQ(VLNetworkManager::conected(), GetParam().connected);
  EXPECT_THAT(overlays(), IsEmpty()) << "conected shows nothing";
}

// Only Unknown and NotReachable produce a text overlay. It stays up for 1.2 seconds: still shown
// at 1.19, hidden at 1.21, and taken off the root view once the hide animation has run.
TEST_P(NetworkStatusCaseTest, MonitorWarnsForAnUnknownOrLostNetworkFor1Point2Seconds) {
  status_ = GetParam().status;
  startMonitoring();

  if (GetParam().connected) {
    EXPECT_THAT(overlays(), IsEmpty());
    return;
  }
  ASSERT_EQ(overlays().size(), 1u);
  const std::shared_ptr<ProgressHUD> hud = overlays()[0];
  EXPECT_EQ(hud->mode(), platform::ui::ProgressHUDMode::Text);
  EXPECT_EQ(hud->labelText(), "连接出现故障，请检查你的网络状态。");
  loop_.runFor(1.19);
  EXPECT_TRUE(hud->isShown());
  loop_.runFor(0.02);
  EXPECT_FALSE(hud->isShown());
  loop_.runFor(ProgressHUD::kAnimationDuration);
  EXPECT_THAT(overlays(), IsEmpty()) << "removed from its view once hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, NetworkStatusCaseTest,
    ::testing::Values(StatusCase{"Unknown", NetworkStatus::Unknown, false},
                      StatusCase{"NotReachable", NetworkStatus::NotReachable, false},
                      StatusCase{"Mobile", NetworkStatus::ReachableViaWWAN, true},
                      StatusCase{"WiFi", NetworkStatus::ReachableViaWiFi, true}),
    CaseName());

// After a poll on Wi-Fi no overlay is left. A later drop adds a new overlay object rather than
// showing the first one again.
TEST_F(NetworkStatusTest, EveryDropShowsANewOverlay) {
  status_ = NetworkStatus::NotReachable;
  startMonitoring();
  const auto first = overlays();
  ASSERT_EQ(first.size(), 1u);

  status_ = NetworkStatus::ReachableViaWiFi;
  loop_.runFor(Reachability::kPollInterval);
  EXPECT_THAT(overlays(), IsEmpty());

  status_ = NetworkStatus::NotReachable;
  loop_.runFor(Reachability::kPollInterval);
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_NE(overlays()[0], first[0]);
  EXPECT_TRUE(overlays()[0]->isShown());
}

TEST_F(NetworkStatusTest, WithoutAWindowADropShowsNothing) {
  // Without a window there is no root view to host an overlay. Two polls with the network down
  // must pass without a crash.
  window_.reset();
  status_ = NetworkStatus::NotReachable;
  startMonitoring();  // must not crash
  loop_.runFor(2 * Reachability::kPollInterval);
}

// ---- Update check

class UpdateCheckTest : public NetworkFixture {
 protected:
  static constexpr const char* kStoreId = "424242";

  // Mirrors the store lookup's reply shape: a results list whose first dictionary carries
  // "version" and "releaseNotes".
  static Value storeReply(const std::string& version, const std::string& notes = "修复问题") {
    return Dictionary{{"resultCount", 1},
                      {"results", List{Dictionary{{"version", version}, {"releaseNotes", notes}}}}};
  }

  // Checks for an update and lets the store answer.
  void checkAnswered(const Value& reply) {
    VLNetworkManager::checkAppUpdate(kStoreId);
    // Answers the most recent request, so this still works after earlier checks in the same test
    // have left requests behind.
    transport_->reply(transport_->lastIndex(), reply);
    loop_.runUntilIdle();
  }
  // The offer on screen; null when there is none.
  static std::shared_ptr<AlertView> offer() {
    const auto alerts = AlertView::visibleAlerts();
    // The newest visible alert stands for the offer.
    return alerts.empty() ? nullptr : alerts.back();
  }
};

TEST_F(UpdateCheckTest, AsksTheStoreByTheStoreIdentifierWithAnEmptyPost) {
  VLNetworkManager::checkAppUpdate(kStoreId);

  ASSERT_EQ(transport_->requests().size(), 1u);
  const auto& request = transport_->requests()[0];
  EXPECT_EQ(request.method, "POST");
  // The store identifier travels in the query string, and the POST body stays empty.
  EXPECT_EQ(request.url, std::string(kLookupAddress) + "?id=424242");
  EXPECT_TRUE(request.form.empty());
}

TEST_F(UpdateCheckTest, WithoutAStoreIdentifierNothingIsAsked) {
  // An empty identifier sends no request at all.
  VLNetworkManager::checkAppUpdate("");
  EXPECT_THAT(transport_->requests(), IsEmpty());
}

struct VersionCase {
  const char* name;
  const char* application;
  const char* store;
  bool offered;
};

class UpdateVersionTest : public UpdateCheckTest,
                          public ::testing::WithParamInterface<VersionCase> {};

// The cases show how versions compare: part by part as numbers (1.9 < 1.10), a longer version is
// higher when the shared parts are equal (1.0 < 1.0.1), leading zeros do not count (1.01 = 1.1),
// and letters compare without case (b < C, B = b). The title joins a fixed prefix with the store
// version, the message is the release notes, and there are exactly two buttons.
TEST_P(UpdateVersionTest, OffersOnlyAHigherStoreVersion) {
  // Rewrites Info.plist and reloads the bundle, so the check reads this case's application
  // version.
  writeResources(GetParam().application);
  checkAnswered(storeReply(GetParam().store, "新功能"));

  if (!GetParam().offered) {
    EXPECT_EQ(offer(), nullptr);
    return;
  }
  ASSERT_NE(offer(), nullptr);
  EXPECT_EQ(offer()->title(), std::string("有可用的新版本") + GetParam().store);
  EXPECT_EQ(offer()->message(), "新功能");
  EXPECT_EQ(offer()->buttonTitleAtIndex(0), "忽略此版本");
  EXPECT_EQ(offer()->buttonTitleAtIndex(1), "访问 Store");
  EXPECT_EQ(offer()->numberOfButtons(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, UpdateVersionTest,
    ::testing::Values(VersionCase{"NumbersCompareByValue", "1.9", "1.10", true},
                      VersionCase{"Equal", "2.0", "2.0", false},
                      VersionCase{"Older", "2.1", "2.0", false},
                      VersionCase{"MoreParts", "1.0", "1.0.1", true},
                      VersionCase{"LeadingZerosAreTheSameNumber", "1.01", "1.1", false},
                      VersionCase{"LettersIgnoreCase", "1.0b", "1.0C", true},
                      VersionCase{"SameLettersInOtherCase", "1.0B", "1.0b", false}),
    CaseName());

// Ignoring an offer stores that version under kIgnorerCurrentVersion. A later reply with the same
// version is skipped even though it is newer than 1.0.0, while a higher version is offered again.
TEST_F(UpdateCheckTest, AnIgnoredVersionIsNotOfferedAgainButALaterOneIs) {
  checkAnswered(storeReply("1.1"));
  ASSERT_TRUE(offer()->tapButton("忽略此版本"));
  EXPECT_EQ(defaults().objectForKey("kIgnorerCurrentVersion"), Value("1.1"));
  EXPECT_EQ(offer(), nullptr);

  checkAnswered(storeReply("1.1"));
  EXPECT_EQ(offer(), nullptr) << "the ignored version, although newer";

  checkAnswered(storeReply("1.2"));
  ASSERT_NE(offer(), nullptr);
  EXPECT_EQ(offer()->title(), "有可用的新版本1.2");
}

// The store link is built from the store identifier. Visiting the store stores no ignored version
// and dismisses the alert.
TEST_F(UpdateCheckTest, VisitingTheStoreOpensTheApplicationsStorePage) {
  checkAnswered(storeReply("1.1"));
  ASSERT_TRUE(offer()->tapButton("访问 Store"));

  EXPECT_THAT(platform::ui::Application::shared().openedURLs(),
              ElementsAre("itms-apps://store.example/app/id424242"));
  EXPECT_TRUE(defaults().objectForKey("kIgnorerCurrentVersion").isAbsent());
  EXPECT_EQ(offer(), nullptr);
}

struct MalformedCase {
  const char* name;
  Value reply;
};

class MalformedStoreReplyTest : public UpdateCheckTest,
                                public ::testing::WithParamInterface<MalformedCase> {};

// Every malformed shape, down to a reply that is plain text, must end with no offer and without a
// crash.
TEST_P(MalformedStoreReplyTest, OffersNothing) {
  checkAnswered(GetParam().reply);
  EXPECT_EQ(offer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedStoreReplyTest,
    ::testing::Values(
        MalformedCase{"NoResults", Dictionary{{"resultCount", 0}}},
        MalformedCase{"ResultsNotAList", Dictionary{{"results", Dictionary{{"version", "9"}}}}},
        MalformedCase{"EmptyResults", Dictionary{{"results", List{}}}},
        MalformedCase{"FirstEntryNotADictionary",
                      Dictionary{{"results", List{"9.0", Dictionary{{"version", "9.0"}}}}}},
        MalformedCase{"NoVersion",
                      Dictionary{{"results", List{Dictionary{{"releaseNotes", "x"}}}}}},
        MalformedCase{"VersionNotText", Dictionary{{"results", List{Dictionary{{"version", 9}}}}}},
        MalformedCase{"ReplyIsText", Value("<html>")}),
    CaseName());

TEST_F(UpdateCheckTest, AFailedLookupIsDroppedSilently) {
  VLNetworkManager::checkAppUpdate(kStoreId);
  // A transport failure on the lookup shows neither an offer nor any error.
  transport_->fail(0, TransportError{.kind = TransportError::Kind::Connection});
  loop_.runUntilIdle();
  EXPECT_EQ(offer(), nullptr);
}

// ---- Interface addresses

struct AddressCase {
  const char* name;
  std::optional<Dictionary> addresses;
  bool preferIPv4;
  const char* expected;
};

class IpAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(IpAddressTest, PicksTheFirstKnownInterfaceInTheAskedFamilyOrder) {
  EXPECT_EQ(VLNetworkManager::ipAddress(GetParam().preferIPv4, GetParam().addresses),
            GetParam().expected);
}

const Dictionary kWiFiBoth{{"en0/ipv6", "fe80::1"}, {"en0/ipv4", "192.168.1.5"}};

INSTANTIATE_TEST_SUITE_P(
    Lists, IpAddressTest,
    ::testing::Values(
        AddressCase{"OnlyWiFiIpv6", Dictionary{{"en0/ipv6", "fe80::1"}}, true, "fe80::1"},
        AddressCase{"NoAddressAtAll", std::nullopt, true, "0.0.0.0"},
        AddressCase{"Ipv4First", kWiFiBoth, true, "192.168.1.5"},
        AddressCase{"Ipv6First", kWiFiBoth, false, "fe80::1"},
        AddressCase{"TunnelBeforeWiFi",
                    Dictionary{{"en0/ipv4", "192.168.1.5"}, {"utun0/ipv6", "fd00::2"}}, true,
                    "fd00::2"},
        AddressCase{"MobileLast", Dictionary{{"pdp_ip0/ipv4", "10.1.1.1"}, {"en0/ipv6", "fe80::1"}},
                    true, "fe80::1"},
        AddressCase{"OtherInterfacesDoNotCount", Dictionary{{"eth0/ipv4", "10.0.0.3"}}, true,
                    "0.0.0.0"}),
    CaseName());

TEST(AvailableIPAddressesTest, ListsTheLoopbackInterfaceByNameAndFamily) {
  // Reads the host's real interfaces, so this expects the loopback interface to be named "lo".
  // Every key is interface/family and every address is non-empty.
  const std::optional<Dictionary> addresses = VLNetworkManager::availableIPAddresses();
  ASSERT_TRUE(addresses.has_value());
  EXPECT_EQ((*addresses)["lo/ipv4"], Value("127.0.0.1"));
  for (const auto& [key, address] : *addresses) {
    EXPECT_TRUE(key.view().ends_with("/ipv4") || key.view().ends_with("/ipv6")) << key;
    EXPECT_FALSE(address.text().empty()) << key;
  }
}

// ---- The second request pipeline

class PipelineTest : public NetworkFixture {
 protected:
  // Counts the closure calls and keeps the last reply or transport error, so a test can check both
  // which closure ran and how many times.
  struct Outcome {
    int successes = 0;
    int failures = 0;
    Value reply;
    std::optional<TransportError> error;
  };

  VLNetworkManager::SuccessBlock onSuccess() {
    return [this](Value reply) {
      ++outcome_.successes;
      outcome_.reply = std::move(reply);
    };
  }
  VLNetworkManager::FailureBlock onFailure() {
    return [this](std::optional<TransportError> error) {
      ++outcome_.failures;
      outcome_.error = std::move(error);
    };
  }
  void answer(std::size_t index, const Value& reply) {
    transport_->reply(index, reply);
    loop_.runUntilIdle();
  }
  // Stores credentials but no token, which makes the next request log in first.
  void storeCredentials() {
    defaults().setObject("13800000000", "account_name");
    defaults().setObject("secret", "password");
  }
  static Value loginReply(const Value& token) {
    // The login reply carries its token at data.walker.token.
    return Dictionary{{"success", 1},
                      {"data", Dictionary{{"walker", Dictionary{{"token", token}}}}}};
  }

  Outcome outcome_;
};

// The form gains the application's version from Info.plist and the stored token, and the number 2
// is sent as the text "2". A session task is listed while the request is pending and removed once
// the reply arrives, and the reply is handed to the success closure unchanged.
TEST_F(PipelineTest, SendsWithTheVersionAndTheStoredTokenToTheFirstServer) {
  defaults().setObject("t0k", "kAccessTokenKey");
  VLNetworkManager::get("walker/history", {{"page", 2}}, onSuccess(), onFailure());

  ASSERT_EQ(transport_->requests().size(), 1u);
  const auto& request = transport_->requests()[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url, "http://10.0.0.1:80/walker/history");
  EXPECT_EQ(request.form, (Dictionary{{"page", "2"}, {"version", "1.0.0"}, {"token", "t0k"}}));
  EXPECT_THAT(VLNetworkManager::sessionTasks(), ::testing::SizeIs(1));

  answer(0, Dictionary{{"success", 1}});
  EXPECT_EQ(outcome_.successes, 1);
  EXPECT_EQ(outcome_.reply, Value(Dictionary{{"success", 1}}));
  EXPECT_THAT(VLNetworkManager::sessionTasks(), IsEmpty());
}

// download and upload return false, send nothing, and call neither closure.
TEST_F(PipelineTest, FileTransfersSendNothingAndGiveNoTask) {
  defaults().setObject("t0k", "kAccessTokenKey");
  EXPECT_FALSE(VLNetworkManager::download("walker/file", {}, onSuccess(), onFailure()));
  EXPECT_FALSE(
      VLNetworkManager::upload("walker/file", {}, "/tmp/photo.jpg", onSuccess(), onFailure()));
  loop_.runUntilIdle();
  EXPECT_TRUE(transport_->requests().empty());
  EXPECT_EQ(outcome_.successes + outcome_.failures, 0);
}

TEST_F(PipelineTest, EachMethodLeavesAsItsOwn) {
  defaults().setObject("t0k", "kAccessTokenKey");
  VLNetworkManager::put("walker/a", {}, onSuccess(), onFailure());
  VLNetworkManager::DELETE("walker/b", {}, onSuccess(), onFailure());
  VLNetworkManager::post("walker/c", {}, onSuccess(), onFailure());
  // The overload that takes a content type adds it to the request's extra content types.
  VLNetworkManager::post("walker/d", "text/plain", {}, onSuccess(), onFailure());

  std::vector<std::string> methods;
  for (const auto& request : transport_->requests()) methods.push_back(request.method);
  EXPECT_THAT(methods, ElementsAre("PUT", "DELETE", "POST", "POST"));
  EXPECT_THAT(transport_->requests()[3].extraContentTypes, ::testing::Contains("text/plain"));
}

// Paths starting with "Application/" go to ServerSecondBaseAddress, and all other paths go to
// ServerBaseAddress. A space in the path is escaped as %20.
TEST_F(PipelineTest, ServerAddressPicksTheBaseByPathAndEscapes) {
  EXPECT_EQ(VLNetworkManager::serverAddress("walker/history"), "http://10.0.0.1:80/walker/history");
  EXPECT_EQ(VLNetworkManager::serverAddress("Application/upgrade"),
            "https://api.example/Application/upgrade");
  EXPECT_EQ(VLNetworkManager::serverAddress("walker/a b"), "http://10.0.0.1:80/walker/a%20b");
}

// With no stored token, the request is held while a login POST goes out with the stored
// credentials, the device type and the version. After the login reply, the held request is sent
// with the new token, which also becomes accessToken. An empty-list reply still counts as success.
TEST_F(PipelineTest, WithoutATokenLogsInOnceThenSendsTheRequestWithTheNewToken) {
  storeCredentials();
  VLNetworkManager::get("walker/history", {{"page", 1}}, onSuccess(), onFailure());

  ASSERT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(transport_->requests()[0].method, "POST");
  EXPECT_EQ(transport_->requests()[0].url, "http://10.0.0.1:80/walker/login");
  EXPECT_EQ(transport_->requests()[0].form, (Dictionary{{"phone", "13800000000"},
                                                        {"password", "secret"},
                                                        {"device_type", "ios"},
                                                        {"version", "1.0.0"}}));
  answer(0, loginReply("fresh"));

  ASSERT_EQ(transport_->requests().size(), 2u);
  EXPECT_EQ(transport_->requests()[1].method, "GET");
  EXPECT_EQ(transport_->requests()[1].form["token"], Value("fresh"));
  EXPECT_EQ(transport_->requests()[1].form["page"], Value("1"));
  EXPECT_EQ(VLNetworkManager::accessToken(), "fresh");
  answer(1, Value(List{}));
  EXPECT_EQ(outcome_.successes, 1);
  EXPECT_EQ(outcome_.failures, 0);
}

struct RefusedLoginCase {
  const char* name;
  Value reply;
};

class RefusedLoginTest : public PipelineTest,
                         public ::testing::WithParamInterface<RefusedLoginCase> {};

// A refused login fails the held request once, with no transport error, never sends it, does not
// retry the login, and leaves the token empty.
TEST_P(RefusedLoginTest, FailsTheRequestAfterOneLoginWithoutSendingIt) {
  storeCredentials();
  VLNetworkManager::get("walker/history", {}, onSuccess(), onFailure());
  answer(0, GetParam().reply);

  EXPECT_EQ(transport_->requests().size(), 1u) << "no second login, no request";
  EXPECT_EQ(outcome_.successes, 0);
  EXPECT_EQ(outcome_.failures, 1);
  EXPECT_FALSE(outcome_.error.has_value()) << "the server answered";
  EXPECT_EQ(VLNetworkManager::accessToken(), "");
}

// A failed envelope is refused even when its data holds a token. An empty-text reply and a success
// without a token are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedLoginTest,
    ::testing::Values(
        RefusedLoginCase{"EnvelopeFailed",
                         Dictionary{{"success", 0},
                                    {"error_code", 4007},
                                    {"data", Dictionary{{"walker", Dictionary{{"token", "x"}}}}}}},
        RefusedLoginCase{"NoEnvelope", Value("")},
        RefusedLoginCase{"SucceededWithoutAToken", Dictionary{{"success", 1}}}),
    CaseName());

TEST_F(PipelineTest, ALoginThatCannotBeSentFailsWithTheTransportError) {
  storeCredentials();
  VLNetworkManager::get("walker/history", {}, onSuccess(), onFailure());
  // When the login itself cannot be sent, the transport error is handed to the request's failure
  // closure, here with status 502.
  transport_->fail(0, TransportError{.kind = TransportError::Kind::Status, .status = 502});
  loop_.runUntilIdle();

  EXPECT_EQ(outcome_.failures, 1);
  ASSERT_TRUE(outcome_.error.has_value());
  EXPECT_EQ(outcome_.error->status, 502);
}

TEST_F(PipelineTest, ALoginKeepsThePasswordOnlyInTheCredentialStore) {
  // User defaults as the varlo executable opens them, with the application's credential keys.
  platform::UserDefaults::setCredentialKeys(LoginUtil::credentialKeys());
  // Credential keys are set before reopening, so the reopened defaults file these keys in
  // credentials.plist.
  support::TestEnvironment::current().reopenDefaults();
  VLNetworkManager::loginWithUserName("13900000000", "pa55word", onSuccess(), onFailure());
  answer(0, loginReply("tok-123"));

  // The account name is written to defaults.plist. The password reaches only credentials.plist,
  // yet the defaults still return it. The token appears in neither place checked in
  // defaults.plist.
  EXPECT_EQ(outcome_.successes, 1);
  EXPECT_EQ(defaults().stringForKey("account_name"), "13900000000");
  EXPECT_EQ(defaults().stringForKey("password"), "pa55word");
  const auto& data = support::TestEnvironment::current().folder();
  const std::string defaultsFile = support::readBytes(data / "defaults.plist");
  const std::string credentials = support::readBytes(data / "credentials.plist");
  EXPECT_NE(defaultsFile.find("13900000000"), std::string::npos) << "written to disk";
  EXPECT_EQ(defaultsFile.find("pa55word"), std::string::npos);
  EXPECT_EQ(defaultsFile.find("tok-123"), std::string::npos);
  EXPECT_NE(credentials.find("pa55word"), std::string::npos);
}

TEST_F(PipelineTest, ARefusedLoginStoresNothing) {
  // A login the server refuses stores neither the account name nor the password.
  VLNetworkManager::loginWithUserName("13900000000", "wrong", onSuccess(), onFailure());
  answer(0, Dictionary{{"success", 0}, {"error_code", 4007}});

  EXPECT_EQ(outcome_.failures, 1);
  EXPECT_TRUE(defaults().objectForKey("account_name").isAbsent());
  EXPECT_TRUE(defaults().objectForKey("password").isAbsent());
}

TEST(NeedAccessTokenTest, OnlyTheLoginGoesWithoutAToken) {
  // Only the login path goes without a token, matched without regard to case. A path that merely
  // starts with it, like "walker/login-history", still needs one.
  EXPECT_FALSE(VLNetworkManager::needAccessToken("walker/login"));
  EXPECT_FALSE(VLNetworkManager::needAccessToken("Walker/LOGIN"));
  EXPECT_TRUE(VLNetworkManager::needAccessToken("walker/login-history"));
  EXPECT_TRUE(VLNetworkManager::needAccessToken("walker/history"));
}

}  // namespace
}  // namespace app::test
