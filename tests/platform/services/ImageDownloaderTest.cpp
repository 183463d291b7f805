#include "platform/services/ImageDownloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/net/FakeTransport.h"
#include "tests/platform/foundation/MainLoopFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::services {
namespace {

using ui::Image;

class ImageDownloaderTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    MainLoopFixture::SetUp();
    downloader().reset();
    downloader().setTransport(transport_);
  }
  void TearDown() override {
    downloader().reset();
    MainLoopFixture::TearDown();
  }

  static ImageDownloader& downloader() { return ImageDownloader::shared(); }

  // Starts a download whose result lands in the returned slot (empty until it runs).
  std::shared_ptr<std::vector<std::shared_ptr<Image>>> download(const std::string& url) {
    auto results = std::make_shared<std::vector<std::shared_ptr<Image>>>();
    downloader().downloadImage(url, [results](auto image) { results->push_back(image); });
    return results;
  }

  static Bytes png() { return Image::create({3, 2}, ui::Color::red())->pngData(); }

  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
};

TEST_F(ImageDownloaderTest, DownloadsDecodesAndKeepsTheImage) {
  const auto first = download("http://img.example.com/a.png");
  ASSERT_EQ(transport_->requests().size(), 1U);
  EXPECT_EQ(transport_->requests()[0].method, "GET");
  EXPECT_TRUE(transport_->requests()[0].rawBody);
  EXPECT_TRUE(first->empty()) << "never answered from inside the call";

  transport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  ASSERT_EQ(first->size(), 1U);
  ASSERT_NE(first->front(), nullptr);
  EXPECT_EQ(first->front()->size(), (ui::Size{3, 2}));

  const auto second = download("http://img.example.com/a.png");
  loop_.runUntilIdle();
  EXPECT_EQ(transport_->requests().size(), 1U) << "the cache answers";
  ASSERT_EQ(second->size(), 1U);
  EXPECT_EQ(second->front(), first->front());
}

TEST_F(ImageDownloaderTest, RequestsForAnAddressOnItsWayShareOneDownload) {
  const auto first = download("https://img.example.com/b.png");
  const auto second = download("https://img.example.com/b.png");
  EXPECT_EQ(transport_->requests().size(), 1U);

  transport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  ASSERT_EQ(first->size(), 1U);
  ASSERT_EQ(second->size(), 1U);
  EXPECT_NE(second->front(), nullptr);
}

struct AddressCase {
  const char* name;
  const char* url;
};

void PrintTo(const AddressCase& tested, std::ostream* os) {
  *os << tested.name;
}

class ImageAddressTest : public ImageDownloaderTest,
                         public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ImageAddressTest, OnlyWebAddressesAreFetched) {
  const auto results = download(GetParam().url);
  loop_.runUntilIdle();
  EXPECT_TRUE(transport_->requests().empty());
  ASSERT_EQ(results->size(), 1U);
  EXPECT_EQ(results->front(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Addresses, ImageAddressTest,
                         ::testing::Values(AddressCase{"Empty", ""},
                                           AddressCase{"File", "file:///etc/passwd"},
                                           AddressCase{"Ftp", "ftp://img.example.com/a.png"},
                                           AddressCase{"NoScheme", "img.example.com/a.png"},
                                           AddressCase{"SchemeOnly", "http:/a.png"}),
                         ui::test::CaseName());

struct FailureCase {
  const char* name;
  bool transportError;
  Value reply;
};

void PrintTo(const FailureCase& tested, std::ostream* os) {
  *os << tested.name;
}

class ImageFailureTest : public ImageDownloaderTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImageFailureTest, AFailedDownloadGivesNoImageAndIsTriedAgainLater) {
  const auto results = download("http://img.example.com/c.png");
  if (GetParam().transportError) {
    transport_->fail(0, {.kind = TransportError::Kind::Status, .status = 404});
  } else {
    transport_->reply(0, GetParam().reply);
  }
  loop_.runUntilIdle();
  ASSERT_EQ(results->size(), 1U);
  EXPECT_EQ(results->front(), nullptr);
  EXPECT_EQ(downloader().cachedImage("http://img.example.com/c.png"), nullptr);

  download("http://img.example.com/c.png");
  EXPECT_EQ(transport_->requests().size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Failures, ImageFailureTest,
                         ::testing::Values(FailureCase{"TransportError", true, Value()},
                                           FailureCase{"NotAnImage", false,
                                                       Value(Bytes{'<', 'h', 't', 'm', 'l'})},
                                           FailureCase{"NotBytes", false, Value("text")}),
                         ui::test::CaseName());

TEST_F(ImageDownloaderTest, ResetDropsTheDownloadsInFlight) {
  const auto results = download("http://img.example.com/d.png");
  downloader().reset();
  transport_->reply(0, Value(png()));
  loop_.runUntilIdle();
  EXPECT_TRUE(results->empty());
}

TEST_F(ImageDownloaderTest, TheCacheForgetsTheOldestImageFirst) {
  for (std::size_t i = 0; i <= ImageDownloader::kCacheLimit; ++i) {
    download("http://img.example.com/" + std::to_string(i) + ".png");
    transport_->reply(transport_->lastIndex(), Value(png()));
    loop_.runUntilIdle();
  }
  EXPECT_EQ(downloader().cachedImage("http://img.example.com/0.png"), nullptr);
  EXPECT_NE(downloader().cachedImage("http://img.example.com/1.png"), nullptr);
  EXPECT_NE(downloader().cachedImage("http://img.example.com/" +
                                     std::to_string(ImageDownloader::kCacheLimit) + ".png"),
            nullptr);
}

}  // namespace
}  // namespace platform::services
