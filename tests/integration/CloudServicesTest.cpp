#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"
#include "platform/services/AppStoreLookup.h"
#include "platform/services/CloudStorageClient.h"
#include "platform/services/HttpSession.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"
#include "tests/support/ScopedSettings.h"
#include "tools/standin-server/StandinServer.h"

namespace platform::services {
namespace {

// Each wait fails its test if its condition is not met within this many seconds, instead of
// hanging.
constexpr TimeInterval kWaitSeconds = 15.0;

// What an upload reported, in the order it was reported.
struct UploadLog {
  std::vector<double> progress;
  std::optional<StorageResponseInfo> info;
  // Counts progress reports that arrive after the completion; an upload must report none.
  int progressAfterCompletion = 0;
  Value reply;
};

// The storage and store clients, on the real transport, against the stand-in server.
class CloudServicesTest : public ::testing::Test {
 protected:
  // The log is shared and captured by value in both handlers, so it stays alive for as long as the
  // client holds them.
  std::shared_ptr<UploadLog> upload(Bytes data, const std::string& token) {
    auto log = std::make_shared<UploadLog>();
    CloudStorageClient(transport_)
        .putData(std::move(data), "KEY-1", token,
                 [log](const StorageResponseInfo& info, const std::string& key, const Value& resp) {
                   EXPECT_EQ(key, "KEY-1");
                   log->info = info;
                   log->reply = resp;
                 },
                 {.progressHandler =
                      [log](const std::string& key, double percent) {
                        EXPECT_EQ(key, "KEY-1");
                        log->progress.push_back(percent);
                        if (log->info) ++log->progressAfterCompletion;
                      },
                  .checkCrc = true});
    // The handlers are delivered on the main run loop, so it must run until the completion has
    // recorded its info.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return log->info.has_value(); }, kWaitSeconds));
    return log;
  }

  standin::StandinServer server_;
  // This is declared after server_, and members initialize in declaration order, so the server's
  // address exists when the settings are built.
  support::ScopedSettings settings_{{{"StorageBaseAddress", server_.baseUrl() + "storage/"},
                                     {"AppStoreLookupAddress", server_.baseUrl() + "lookup"}}};
  std::shared_ptr<CurlTransport> transport_ = std::make_shared<CurlTransport>();
};

TEST_F(CloudServicesTest, AMultipartUploadIsStoredUnderItsKeyAfterItsProgress) {
  // 300 KiB of varied bytes so the CRC covers real content; for example, byte 9 is 9*31 % 251 =
  // 28.
  Bytes data(300 * 1024);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 % 251);
  const std::shared_ptr<UploadLog> log = upload(data, "integration-token");

  ASSERT_TRUE(log->info.has_value());
  EXPECT_EQ(log->info->statusCode, 200) << log->info->error;
  EXPECT_EQ(log->reply, Value(Dictionary{{"key", "KEY-1"}}));
  ASSERT_FALSE(log->progress.empty());
  // Progress must never go back and must end at exactly 1.0.
  EXPECT_TRUE(std::ranges::is_sorted(log->progress));
  EXPECT_DOUBLE_EQ(log->progress.back(), 1.0);
  EXPECT_EQ(log->progressAfterCompletion, 0);

  const auto requests = server_.requests();
  // The whole 300 KiB goes up in one multipart POST, not in several requests.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/storage/");
  EXPECT_THAT(requests[0].contentType, ::testing::StartsWith("multipart/form-data"));
  EXPECT_EQ(requests[0].form["token"], Value("integration-token"));
  EXPECT_EQ(requests[0].form["key"], Value("KEY-1"));
  // With checkCrc set, the client sends the CRC it computed over the same bytes.
  EXPECT_EQ(requests[0].form["crc32"], Value(std::to_string(CloudStorageClient::crc32(data))));
}

// What the application's image loading gets at the storage's address of an upload: the
// picture, and nothing for a key the storage does not hold.
TEST_F(CloudServicesTest, AnUploadIsServedAtTheStorageAddressFollowedByItsKey) {
  // A 12×8 red image, uploaded as JPEG at quality 0.75 under KEY-1.
  const auto picture = ui::Image::create({12, 8}, ui::Color::red());
  ASSERT_EQ(upload(picture->jpegData(0.75), "integration-token")->info->statusCode, 200);

  ImageLoader loader;
  loader.setTransport(transport_);
  std::map<std::string, std::shared_ptr<ui::Image>> loaded;
  // KEY-2 was never uploaded; its completion still runs, with a null image, so the wait can count
  // two results.
  for (const std::string key : {"KEY-1", "KEY-2"}) {
    loader.downloadImage(server_.baseUrl() + "storage/" + key, ImageLoadOptions::None,
                         [&loaded, key](const auto& image) { loaded[key] = image; });
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return loaded.size() == 2; }, kWaitSeconds));
  ASSERT_NE(loaded["KEY-1"], nullptr);
  EXPECT_EQ(loaded["KEY-1"]->size(), (ui::Size{12, 8}));
  EXPECT_EQ(loaded["KEY-2"], nullptr);
  // Request 0 is the upload POST, so the next request is one of the image GETs.
  EXPECT_EQ(server_.requests().at(1).method, "GET");
}

TEST_F(CloudServicesTest, ARefusedUploadReportsTheServicesStatus) {
  // An empty token is refused with 401 and a non-empty error text.
  const std::shared_ptr<UploadLog> log = upload({1, 2, 3}, "");

  ASSERT_TRUE(log->info.has_value());
  EXPECT_EQ(log->info->statusCode, 401);
  EXPECT_FALSE(log->info->error.empty());
}

TEST_F(CloudServicesTest, TheStorageChecksTheCrc) {
  bool done = false;
  std::optional<TransportError> error;
  // Sends straight through the transport with a crc32 that does not match the three bytes. The
  // server refuses with 406, which the transport reports as an error carrying that status.
  transport_->send({.url = server_.baseUrl() + "storage/",
                    .form = {{"token", "t"}, {"key", "k"}, {"crc32", "12345"}},
                    .files = {{.field = "file", .fileName = "k", .data = {1, 2, 3}}}},
                   [&](Value, std::optional<TransportError> e) {
                     error = std::move(e);
                     done = true;
                   });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, kWaitSeconds));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->status, 406);
}

TEST_F(CloudServicesTest, TheStoreLookupNamesTheShippedRelease) {
  HttpSession session("installation-id");
  std::optional<AppStoreLookup::Release> release;
  AppStoreLookup::lookup(session, "424242",
                         [&release](const AppStoreLookup::Release& found) { release = found; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return release.has_value(); }, kWaitSeconds));

  EXPECT_EQ(release->version, Bundle::shortVersionString());
  // Once the lookup has completed, the session keeps no task for it.
  EXPECT_THAT(session.tasks(), ::testing::IsEmpty());
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // One POST to the path taken from the AppStoreLookupAddress setting.
  EXPECT_EQ(requests[0].path, "/lookup");
}

}  // namespace
}  // namespace platform::services
