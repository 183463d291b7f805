/*
 * Tests ImageDownloader, which puts a placeholder into an image view or button at once, fetches
 * the address with GET, then shows the decoded picture and keeps it for later requests of that
 * address. The fixture installs a FakeTransport whose requests stay pending until a test replies
 * to or fails them by index; the main loop is then drained so completions run. Cases cover reuse,
 * a view moved to another address, remembered failures, non-web addresses and views destroyed
 * before the reply.
 */
#include "platform/services/ImageDownloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/platform/foundation/MainLoopFixture.h"

namespace platform::services {
namespace {

using ui::Button;
using ui::Color;
using ui::ControlState;
using ui::Image;
using ui::ImageView;

constexpr const char* kPortrait = "https://img.example.cn/p/12.png";
constexpr const char* kOther = "http://img.example.cn/p/13.png";

class ImageDownloaderTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    // A fixture overriding SetUp must call the base one itself.
    MainLoopFixture::SetUp();
    downloader_.setTransport(transport_);
  }

  // Answers the latest request for the address with a picture of that size.
  void answerWithPicture(const std::string& address, ui::Size size = {4, 4}) {
    auto picture = Image::create(size, Color::orange());
    // The body is a solid picture's PNG bytes, so its size tells which reply a view ended up
    // showing.
    transport_->reply(transport_->indexOf(address), Value(picture->pngData()));
    // Completions run on the loop, so they have happened when this returns.
    loop_.runUntilIdle();
  }
  // Counts requests for one address, to show whether a second setImage fetched again.
  std::size_t requestsFor(const std::string& address) const {
    std::size_t count = 0;
    for (const auto& request : transport_->requests()) count += request.url == address ? 1 : 0;
    return count;
  }

  std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
  ImageDownloader downloader_;
  std::shared_ptr<Image> placeholder_ = Image::create({2, 2}, Color::gray());
};

// The button is served from memory: it gets the same Image object and no second request.
TEST_F(ImageDownloaderTest, ShowsThePlaceholderThenTheImageAndKeepsItForTheNextView) {
  auto view = ImageView::create();
  std::vector<bool> completions;
  downloader_.setImage(
      *view, kPortrait, placeholder_, ImageDownloader::Options::None,
      [&completions](std::shared_ptr<Image> image) { completions.push_back(image != nullptr); });
  EXPECT_EQ(view->image(), placeholder_);
  ASSERT_EQ(transport_->requests().size(), 1U);
  EXPECT_EQ(transport_->requests()[0].method, "GET");

  answerWithPicture(kPortrait);
  ASSERT_NE(view->image(), nullptr);
  EXPECT_EQ(view->image()->size(), ui::Size(4, 4));
  EXPECT_EQ(completions, std::vector<bool>{true});

  auto button = Button::create();
  downloader_.setImage(*button, ControlState::Normal, kPortrait, placeholder_);
  EXPECT_EQ(button->imageForState(ControlState::Normal), view->image());
  EXPECT_EQ(requestsFor(kPortrait), 1U);
}

// kOther is answered first and the superseded kPortrait later; the late reply must not overwrite,
// so the 3x3 picture stays.
TEST_F(ImageDownloaderTest, AViewAskedForAnotherAddressShowsOnlyTheLatestOne) {
  auto button = Button::create();
  downloader_.setImage(*button, ControlState::Normal, kPortrait, placeholder_);
  downloader_.setImage(*button, ControlState::Normal, kOther, placeholder_);

  answerWithPicture(kOther, {3, 3});
  answerWithPicture(kPortrait, {5, 5});

  ASSERT_NE(button->imageForState(ControlState::Normal), nullptr);
  EXPECT_EQ(button->imageForState(ControlState::Normal)->size(), ui::Size(3, 3));
}

// A 404 is remembered, so asking again without RetryFailed sends nothing. With RetryFailed the
// request goes out inside setImage itself.
TEST_F(ImageDownloaderTest, AFailedAddressKeepsThePlaceholderAndIsAskedAgainOnlyWhenRetried) {
  auto view = ImageView::create();
  downloader_.setImage(*view, kPortrait, placeholder_);
  transport_->fail(0, TransportError{.kind = TransportError::Kind::Status, .status = 404});
  loop_.runUntilIdle();
  EXPECT_EQ(view->image(), placeholder_);

  downloader_.setImage(*view, kPortrait, placeholder_);
  loop_.runUntilIdle();
  EXPECT_EQ(requestsFor(kPortrait), 1U);

  downloader_.setImage(*view, kPortrait, placeholder_, ImageDownloader::Options::RetryFailed);
  EXPECT_EQ(requestsFor(kPortrait), 2U);
  answerWithPicture(kPortrait);
  EXPECT_NE(view->image(), placeholder_);
}

// Empty, file and ftp addresses make no request and leave the placeholder. ended reflects only the
// last completion to run, which must receive null.
TEST_F(ImageDownloaderTest, FetchesOnlyWebAddresses) {
  auto view = ImageView::create();
  bool ended = false;
  for (const char* address : {"", "file:///etc/passwd", "ftp://img.example.cn/p.png"}) {
    downloader_.setImage(*view, address, placeholder_, ImageDownloader::Options::RetryFailed,
                         [&ended](std::shared_ptr<Image> image) { ended = image == nullptr; });
  }
  loop_.runUntilIdle();
  EXPECT_TRUE(transport_->requests().empty());
  EXPECT_TRUE(ended);
  EXPECT_EQ(view->image(), placeholder_);
}

// With its only reference dropped before the reply, the view gets nothing and the completion never
// runs.
TEST_F(ImageDownloaderTest, AnImageForAViewThatIsGoneIsDropped) {
  auto view = ImageView::create();
  bool called = false;
  downloader_.setImage(*view, kPortrait, placeholder_, ImageDownloader::Options::None,
                       [&called](std::shared_ptr<Image>) { called = true; });
  view.reset();
  answerWithPicture(kPortrait);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform::services
