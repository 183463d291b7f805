/*
 * Checks AFNHelper against a fake transport that records each request's method, address, form,
 * timeout and file parts, and lets a test answer or fail a request by index. The fixture installs
 * the fake before every test, and the main loop must run before the reply block fires. The block's
 * results are collected in calls_, reply_ and error_. Ordinary requests add the app version to the
 * caller's form and accept text/html replies, uploads send one JPEG part with their own timeout,
 * and a helper stays alive until its request has ended.
 */
#include "app/net/AFNHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/Image.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/ScopedSettings.h"

namespace {

using platform::Dictionary;
using platform::FakeTransport;
using platform::TransportError;
using platform::Value;

// Reads a string setting from the app bundle, used to build the expected addresses.
std::string setting(std::string_view key) {
  return platform::Bundle::setting(key).text();
}

class AFNHelperTest : public support::MainLoopFixture {
 protected:
  // Runs before each test, so every test sees only its own requests on a fresh fake transport.
  void SetUp() override { AFNHelper::setTransport(transport_); }

  // Sends a POST and records what its block receives.
  void post(std::string_view path, Dictionary* form) {
    // The reply and error are moved into the fixture so tests can inspect them after runUntilIdle,
    // and calls_ shows whether the block ran exactly once.
    AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
        path, form, [this](Value reply, std::optional<TransportError> error) {
          ++calls_;
          reply_ = std::move(reply);
          error_ = std::move(error);
        });
  }

  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  int calls_ = 0;
  Value reply_;
  std::optional<TransportError> error_;
};

TEST_F(AFNHelperTest, SendsTheFormWithVersionAndChangesTheCallersForm) {
  // walker_id is the integer 12 but goes out as the text "12", and "version" is added both to the
  // request and to the caller's own dictionary.
  Dictionary form{{"walker_id", 12}, {"token", "t0k"}};
  post("walker/order-detail", &form);

  ASSERT_EQ(transport_->requests().size(), 1U);
  const FakeTransport::Request& request = transport_->requests()[0];
  const Dictionary expected{
      {"walker_id", "12"}, {"token", "t0k"}, {"version", platform::Bundle::shortVersionString()}};
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.form, expected);
  EXPECT_EQ(form["version"], Value(platform::Bundle::shortVersionString()));
  // Ordinary requests also accept text/html replies.
  EXPECT_EQ(request.extraContentTypes, std::vector<std::string>{"text/html"});
}

// A null form sends an empty form, without even the version.
TEST_F(AFNHelperTest, WithoutFormNothingIsAdded) {
  post("walker/locale-list", nullptr);
  ASSERT_EQ(transport_->requests().size(), 1U);
  EXPECT_TRUE(transport_->requests()[0].form.empty());
}

// Only the exact text "POST" sends a POST; the lower-case "post" goes out as a GET like "GET" and
// "PUT".
TEST_F(AFNHelperTest, AnyOtherMethodSendsTheFormAsTheQueryOfAGet) {
  for (const char* method : {"GET", "PUT", "post"}) {
    SCOPED_TRACE(method);
    auto helper = AFNHelper::initWithRequestMethod("POST");
    helper->setStrReqMethod(method);
    helper->getDataFromPath("walker/track", nullptr, {});
    EXPECT_EQ(transport_->requests().back().method, "GET");
  }
}

struct AddressCase {
  const char* name;
  const char* path;
  const char* baseSetting;
  const char* expectedSuffix;
};

class AFNHelperAddressTest : public AFNHelperTest,
                             public ::testing::WithParamInterface<AddressCase> {};

// The path is appended to the base with no separator added or removed and with spaces
// percent-encoded; the walker/application/x path uses ServerSecondBaseAddress instead.
TEST_P(AFNHelperAddressTest, BaseFollowedDirectlyByThePath) {
  post(GetParam().path, nullptr);
  EXPECT_EQ(transport_->requests().at(0).url,
            setting(GetParam().baseSetting) + GetParam().expectedSuffix);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AFNHelperAddressTest,
    ::testing::Values(
        AddressCase{"Relative", "walker/order-detail", "ServerBaseAddress", "walker/order-detail"},
        // The base ends in "/", so a leading "/" gives "//".
        AddressCase{"LeadingSlash", "/walker/history", "ServerBaseAddress", "/walker/history"},
        AddressCase{"Application", "walker/application/x", "ServerSecondBaseAddress",
                    "walker/application/x"},
        AddressCase{"Escaped", "walker/a b", "ServerBaseAddress", "walker/a%20b"}),
    [](const ::testing::TestParamInfo<AddressCase>& tested) {
      return std::string(tested.param.name);
    });

// An empty body is not parsed as JSON; it reaches the block as empty text with no error.
TEST_F(AFNHelperTest, EmptyBodyReachesTheBlockAsText) {
  post("walker/report", nullptr);
  // replyText and fail refer to requests by index, here the first and only one.
  transport_->replyText(0, "");
  loop_.runUntilIdle();

  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(reply_, Value(""));
  EXPECT_FALSE(error_.has_value());
}

TEST_F(AFNHelperTest, ParsedReplyReachesTheBlock) {
  post("walker/check-state", nullptr);
  transport_->replyText(0, R"({"success": 1})");
  loop_.runUntilIdle();

  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(reply_["success"], Value(1));
  EXPECT_FALSE(error_.has_value());
}

// On failure the reply is absent and the error carries the HTTP status.
TEST_F(AFNHelperTest, TransportFailureGivesNoReplyAndTheError) {
  post("walker/login", nullptr);
  transport_->fail(0, {.kind = TransportError::Kind::Status, .status = 500});
  loop_.runUntilIdle();

  EXPECT_EQ(calls_, 1);
  EXPECT_TRUE(reply_.isAbsent());
  ASSERT_TRUE(error_.has_value());
  EXPECT_EQ(error_->status, 500);
}

// The caller's last reference ends with the scope, yet the helper must survive until its reply
// arrives and be released once the block has run.
TEST_F(AFNHelperTest, HelperLivesUntilItsRequestHasEnded) {
  std::weak_ptr<AFNHelper> weak;
  {
    auto helper = AFNHelper::initWithRequestMethod("POST");
    weak = helper;
    helper->getDataFromPath("walker/report", nullptr,
                            [this](Value, std::optional<TransportError>) { ++calls_; });
  }
  EXPECT_FALSE(weak.expired());
  transport_->replyText(0, "{}");
  loop_.runUntilIdle();
  EXPECT_EQ(calls_, 1);
  EXPECT_TRUE(weak.expired());
}

// Uploads differ from ordinary requests: no version field, no extra content types, a 600-second
// timeout, and the image sent as the "picture" field named temp.jpg.
TEST_F(AFNHelperTest, UploadSendsTheImageAsAJpegPart) {
  const Dictionary form{{"walker_id", 12}};
  auto image = platform::ui::Image::create({4, 4}, platform::ui::Color::fromRGB(0xff0000));
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      "walker/upload", &form, image, [this](Value reply, std::optional<TransportError>) {
        ++calls_;
        reply_ = std::move(reply);
      });

  ASSERT_EQ(transport_->requests().size(), 1U);
  const FakeTransport::Request& request = transport_->requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, setting("ServerBaseAddress") + "walker/upload");
  EXPECT_EQ(request.form, (Dictionary{{"walker_id", "12"}}));  // no "version"
  EXPECT_TRUE(request.extraContentTypes.empty());
  EXPECT_EQ(request.timeoutSeconds, 600.0);
  ASSERT_EQ(request.files.size(), 1U);
  const platform::MultipartFile& file = request.files[0];
  EXPECT_EQ(file.field, "picture");
  EXPECT_EQ(file.fileName, "temp.jpg");
  EXPECT_EQ(file.contentType, "image/jpg");
  // Only the decoded size is compared, since JPEG encoding is lossy.
  EXPECT_EQ(platform::ui::Image::fromData(file.data)->size(), image->size());

  transport_->replyText(0, R"({"success": 1})");
  loop_.runUntilIdle();
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(reply_["success"], Value(1));
}

struct TimeoutCase {
  const char* name;
  Value setting;
  double sent;
};

class RequestTimeoutTest : public AFNHelperTest,
                           public ::testing::WithParamInterface<TimeoutCase> {};

// The setting changes the timeout of ordinary requests only; the upload keeps
// kUploadTimeoutSeconds whatever the setting says.
TEST_P(RequestTimeoutTest, ARequestTakesItsTimeOutFromTheSettingsAndAnUploadKeepsItsOwn) {
  const support::ScopedSettings settings({{"RequestTimeoutSeconds", GetParam().setting}});
  Dictionary form;
  post("walker/order-detail", &form);
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      "walker/upload", nullptr, platform::ui::Image::create({4, 4}, platform::ui::Color::white()),
      {});

  ASSERT_EQ(transport_->requests().size(), 2U);
  EXPECT_EQ(transport_->requests()[0].timeoutSeconds, GetParam().sent);
  EXPECT_EQ(transport_->requests()[1].timeoutSeconds, AFNHelper::kUploadTimeoutSeconds);
}

// The text "7" is read as the number 7, while zero, a negative value and text that is not a number
// all fall back on 60 seconds.
INSTANTIATE_TEST_SUITE_P(Settings, RequestTimeoutTest,
                         ::testing::Values(TimeoutCase{"Shortened", Value(2.5), 2.5},
                                           TimeoutCase{"AsText", Value("7"), 7.0},
                                           TimeoutCase{"Zero", Value(0), 60.0},
                                           TimeoutCase{"Negative", Value(-3), 60.0},
                                           TimeoutCase{"NotANumber", Value("soon"), 60.0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Without image data nothing is sent and the block is never called, not even with an error.
TEST_F(AFNHelperTest, UploadWithoutImageDataSendsNothing) {
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      "walker/upload", nullptr, nullptr,
      [this](Value, std::optional<TransportError>) { ++calls_; });
  loop_.runUntilIdle();
  EXPECT_TRUE(transport_->requests().empty());
  EXPECT_EQ(calls_, 0);
}

}  // namespace
