#include "platform/services/ImageDownloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/FakeTransport.h"
#include "tests/platform/foundation/MainLoopFixture.h"

namespace platform::services {
namespace {

constexpr const char* kAddress = "http://files.example/portrait.png";

class ImageDownloaderTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    MainLoopFixture::SetUp();
    downloader_.setTransport(transport_);
  }

  // Asks for the address; the outcome lands in `received` (one entry per completion).
  void download(const std::string& address) {
    downloader_.downloadImage(address, [this](std::shared_ptr<ui::Image> image) {
      received_.push_back(std::move(image));
    });
  }
  static Bytes png() { return ui::Image::create({4, 4}, ui::Color::red())->pngData(); }

  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  ImageDownloader downloader_;
  std::vector<std::shared_ptr<ui::Image>> received_;
};

TEST_F(ImageDownloaderTest, FetchesOnceAndAnswersLaterRequestsFromMemory) {
  download(kAddress);
  download(kAddress);  // while the first is on its way
  ASSERT_EQ(transport_->requests().size(), 1U);
  EXPECT_EQ(transport_->requests()[0].method, "GET");
  EXPECT_EQ(transport_->requests()[0].url, kAddress);

  transport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  ASSERT_EQ(received_.size(), 2U);
  ASSERT_NE(received_[0], nullptr);
  EXPECT_EQ(received_[0]->size(), ui::Size(4, 4));
  EXPECT_EQ(received_[1], received_[0]);

  download(kAddress);
  EXPECT_EQ(received_.size(), 2U) << "never from inside the call";
  loop_.runUntilIdle();
  EXPECT_EQ(received_.size(), 3U);
  EXPECT_EQ(received_[2], received_[0]);
  EXPECT_EQ(transport_->requests().size(), 1U);
}

struct FailureCase {
  const char* name;
  std::optional<Value> reply;  // none: the transfer fails
};

class ImageDownloadFailureTest : public ImageDownloaderTest,
                                 public testing::WithParamInterface<FailureCase> {};

TEST_P(ImageDownloadFailureTest, GivesNullAndTriesAgainNextTime) {
  download(kAddress);
  if (GetParam().reply) {
    transport_->reply(0, *GetParam().reply);
  } else {
    transport_->fail(0, {.kind = TransportError::Kind::Status, .status = 404});
  }
  loop_.runUntilIdle();
  ASSERT_EQ(received_.size(), 1U);
  EXPECT_EQ(received_[0], nullptr);
  EXPECT_EQ(downloader_.cachedImage(kAddress), nullptr);

  download(kAddress);
  EXPECT_EQ(transport_->requests().size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Failures, ImageDownloadFailureTest,
                         testing::Values(FailureCase{"TransferFails", std::nullopt},
                                         FailureCase{"NotAnImage", Value(Bytes{'n', 'o'})},
                                         FailureCase{"JsonInstead", Value(Dictionary{})}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ImageDownloaderTest, LoadsOnlyWebAddresses) {
  for (const char* address : {"file:///etc/passwd", "portrait.png", ""}) download(address);
  loop_.runUntilIdle();
  EXPECT_TRUE(transport_->requests().empty());
  ASSERT_EQ(received_.size(), 3U);
  for (const auto& image : received_) EXPECT_EQ(image, nullptr);
}

}  // namespace
}  // namespace platform::services
