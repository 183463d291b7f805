#include "platform/services/ImageDownloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/net/FakeTransport.h"
#include "tests/platform/foundation/MainLoopFixture.h"

namespace platform::services {
namespace {

constexpr const char* kAddress = "https://pictures.test/owner/7.png";

class ImageDownloaderTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    MainLoopFixture::SetUp();
    downloader_.reset();
    downloader_.setTransport(transport_);
  }
  void TearDown() override {
    downloader_.reset();
    MainLoopFixture::TearDown();
  }

  // Asks for the address; what arrives lands in `received` (a null image included).
  void ask(const std::string& address) {
    downloader_.downloadImage(address, [this](std::shared_ptr<ui::Image> image) {
      received_.push_back(std::move(image));
    });
  }
  static Bytes png() { return ui::Image::create({4, 2}, ui::Color::white())->pngData(); }

  ImageDownloader& downloader_ = ImageDownloader::shared();
  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  std::vector<std::shared_ptr<ui::Image>> received_;
};

TEST_F(ImageDownloaderTest, APictureIsDownloadedAsBytesOnceAndThenServedFromMemory) {
  ask(kAddress);
  EXPECT_TRUE(received_.empty()) << "never inside the call";
  ASSERT_EQ(transport_->requests().size(), 1U);
  EXPECT_EQ(transport_->requests()[0].method, "GET");
  EXPECT_EQ(transport_->requests()[0].url, kAddress);
  EXPECT_TRUE(transport_->requests()[0].bodyAsBytes);
  transport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  ASSERT_EQ(received_.size(), 1U);
  ASSERT_NE(received_[0], nullptr);
  EXPECT_EQ(received_[0]->size(), (ui::Size{4, 2}));

  ask(kAddress);
  EXPECT_EQ(received_.size(), 1U) << "never inside the call";
  loop_.runUntilIdle();
  ASSERT_EQ(received_.size(), 2U);
  EXPECT_EQ(received_[1], received_[0]);
  EXPECT_EQ(transport_->requests().size(), 1U);
}

TEST_F(ImageDownloaderTest, AskersOfAnAddressOnItsWayShareTheDownload) {
  ask(kAddress);
  ask(kAddress);
  ASSERT_EQ(transport_->requests().size(), 1U);
  transport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  ASSERT_EQ(received_.size(), 2U);
  EXPECT_NE(received_[0], nullptr);
  EXPECT_EQ(received_[0], received_[1]);
}

TEST_F(ImageDownloaderTest, AFailedDownloadHandsNoPictureAndIsTriedAgainNextTime) {
  ask(kAddress);
  transport_->fail(0, TransportError{.kind = TransportError::Kind::Status, .status = 404});
  ask("https://pictures.test/broken.png");
  transport_->reply(1, Value(Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  loop_.runUntilIdle();
  ASSERT_EQ(received_.size(), 2U);
  EXPECT_EQ(received_[0], nullptr);
  EXPECT_EQ(received_[1], nullptr);

  ask(kAddress);
  EXPECT_EQ(transport_->requests().size(), 3U);
}

TEST_F(ImageDownloaderTest, OnlyWebAddressesAreFetched) {
  for (const char* address : {"", "file:///etc/passwd", "ftp://pictures.test/a.png", "7.png"}) {
    ask(address);
  }
  loop_.runUntilIdle();
  EXPECT_EQ(transport_->requests().size(), 0U);
  ASSERT_EQ(received_.size(), 4U);
  for (const auto& image : received_) EXPECT_EQ(image, nullptr);
}

TEST_F(ImageDownloaderTest, TheOldestPictureMakesRoomWhenTheCacheIsFull) {
  for (std::size_t i = 0; i <= ImageDownloader::kCacheCapacity; ++i) {
    ask("https://pictures.test/" + std::to_string(i) + ".png");
    transport_->reply(transport_->lastIndex(), Value(png()));
  }
  loop_.runUntilIdle();
  const std::size_t sent = transport_->requests().size();
  ask("https://pictures.test/1.png");
  EXPECT_EQ(transport_->requests().size(), sent) << "still kept";
  ask("https://pictures.test/0.png");
  EXPECT_EQ(transport_->requests().size(), sent + 1) << "the oldest went";
}

}  // namespace
}  // namespace platform::services
