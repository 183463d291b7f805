/*
 * Tests ImageLoader, which shows a placeholder in a view or button, fetches the address as raw
 * bytes with GET, decodes them into a picture, caches successes by address and hands each load's
 * result to its completion. support::fakeImages wires a FakeTransport into the loader, and answer
 * replies to a pending request. A newer load for the same view, a cancellation or the view's
 * destruction silences an older completion, yet the transfer still finishes and fills the cache.
 * Loads of one address share one request, and failures are remembered until a load asks for
 * RetryFailed.
 */
#include "platform/services/ImageLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/FakeImages.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::services {
namespace {

using support::pictureBytes;
using ui::Image;
using ui::ImageView;

constexpr const char* kPhoto = "http://storage.test/ABC";
constexpr const char* kOtherPhoto = "http://storage.test/DEF";

class ImageLoaderTest : public support::MainLoopFixture {
 protected:
  void answer(const std::string& address, Value reply) {
    support::answerImage(*transport_, address, std::move(reply));
  }

  // Records what each load's completion received: the picture's width, 0 for none.
  ImageLoader::Completion recorder(std::vector<double>& widths) {
    // widths is captured by reference, so each test's vector must outlive every load it was handed
    // to.
    return [&widths](const std::shared_ptr<Image>& image) {
      widths.push_back(image ? image->size().width : 0);
    };
  }

  ImageLoader loader_;
  // Declared after loader_ because it is made from it, and members initialise in declaration
  // order.
  std::shared_ptr<FakeTransport> transport_ = support::fakeImages(loader_);
  std::shared_ptr<ImageView> view_ = ImageView::create();
};

TEST_F(ImageLoaderTest, ShowsThePlaceholderAtOnceThenThePictureAndKeepsItInTheCache) {
  std::vector<double> loaded;
  const auto placeholder = Image::create({5, 5}, ui::Color::white());
  loader_.setImage(view_, kPhoto, placeholder, ImageLoadOptions::LowPriority, recorder(loaded));

  EXPECT_EQ(view_->image(), placeholder);
  ASSERT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(transport_->requests()[0].method, "GET");
  // rawReply marks the request as wanting undecoded bytes.
  EXPECT_TRUE(transport_->requests()[0].rawReply);
  answer(kPhoto, pictureBytes(40));
  ASSERT_NE(view_->image(), nullptr);
  EXPECT_EQ(view_->image()->size().width, 40);
  EXPECT_EQ(loaded, std::vector<double>{40});

  // Another view of the same address takes the cached picture without asking again.
  auto other = ImageView::create();
  // A null placeholder still ends with the cached picture, the same Image object, after one loop
  // pass.
  loader_.setImage(other, kPhoto, nullptr, ImageLoadOptions::None, recorder(loaded));
  loop_.runUntilIdle();
  EXPECT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(other->image(), view_->image());
  EXPECT_EQ(loaded, (std::vector<double>{40, 40}));
}

// The older completion never runs even though its reply comes last.
TEST_F(ImageLoaderTest, ANewerLoadOfTheViewAbandonsTheOlderOne) {
  std::vector<double> older;
  std::vector<double> newer;
  loader_.setImage(view_, kPhoto, nullptr, ImageLoadOptions::None, recorder(older));
  loader_.setImage(view_, kOtherPhoto, nullptr, ImageLoadOptions::None, recorder(newer));

  answer(kOtherPhoto, pictureBytes(20));
  answer(kPhoto, pictureBytes(40));

  EXPECT_TRUE(older.empty());
  EXPECT_EQ(newer, std::vector<double>{20});
  EXPECT_EQ(view_->image()->size().width, 20);
  // The abandoned picture still went into the cache.
  EXPECT_NE(loader_.cachedImage(kPhoto), nullptr);
}

// downloadImage has no target. The 404 and the remembered failure each complete with no image (0),
// and only RetryFailed sends the second request, giving 0, 0, 30.
TEST_F(ImageLoaderTest, AFailedAddressIsAskedForAgainOnlyWhenTheLoadSaysSo) {
  std::vector<double> loaded;
  loader_.downloadImage(kPhoto, ImageLoadOptions::None, recorder(loaded));
  transport_->fail(0, {.kind = TransportError::Kind::Status, .status = 404});
  loop_.runUntilIdle();

  loader_.downloadImage(kPhoto, ImageLoadOptions::None, recorder(loaded));
  loop_.runUntilIdle();
  EXPECT_EQ(transport_->requests().size(), 1u);

  loader_.downloadImage(kPhoto, ImageLoadOptions::RetryFailed, recorder(loaded));
  EXPECT_EQ(transport_->requests().size(), 2u);
  answer(kPhoto, pictureBytes(30));
  EXPECT_EQ(loaded, (std::vector<double>{0, 0, 30}));
}

// Bytes that do not decode as a picture count as a failure: the completion gets null, the
// placeholder stays and nothing is cached.
TEST_F(ImageLoaderTest, BytesThatAreNoPictureFailTheLoadAndLeaveThePlaceholder) {
  const auto placeholder = Image::create({5, 5}, ui::Color::white());
  std::vector<double> loaded;
  loader_.setImage(view_, kPhoto, placeholder, ImageLoadOptions::None, recorder(loaded));
  answer(kPhoto, Value(Bytes{'<', 'h', 't', 'm', 'l', '>'}));

  EXPECT_EQ(loaded, std::vector<double>{0});
  EXPECT_EQ(view_->image(), placeholder);
  EXPECT_EQ(loader_.cachedImage(kPhoto), nullptr);
}

// A view, a button and a bare download of one address make one request. The one reply feeds all
// three completions, and both targets share the Image.
TEST_F(ImageLoaderTest, LoadsOfOneAddressShareOneTransfer) {
  std::vector<double> loaded;
  auto button = ui::Button::create();
  loader_.setImage(view_, kPhoto, nullptr, ImageLoadOptions::None, recorder(loaded));
  loader_.setImage(button, ui::ControlState::Normal, kPhoto, nullptr, ImageLoadOptions::None,
                   recorder(loaded));
  loader_.downloadImage(kPhoto, ImageLoadOptions::None, recorder(loaded));

  ASSERT_EQ(transport_->requests().size(), 1u);
  answer(kPhoto, pictureBytes(12));
  EXPECT_EQ(loaded, (std::vector<double>{12, 12, 12}));
  EXPECT_EQ(button->imageForState(ui::ControlState::Normal), view_->image());
}

// One load is cancelled and the other's view is dropped, so neither completion runs and view_
// keeps its null placeholder.
TEST_F(ImageLoaderTest, ACancelledLoadOrAViewThatWentAwayHearsNothing) {
  std::vector<double> loaded;
  loader_.setImage(view_, kPhoto, nullptr, ImageLoadOptions::None, recorder(loaded));
  loader_.cancelImageLoad(*view_);
  auto gone = ImageView::create();
  loader_.setImage(gone, kPhoto, nullptr, ImageLoadOptions::None, recorder(loaded));
  gone.reset();

  answer(kPhoto, pictureBytes(12));
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(view_->image(), nullptr);
}

// Even with RetryFailed an empty address makes no request, and its failure is delivered on a later
// loop pass.
TEST_F(ImageLoaderTest, AnEmptyAddressFailsWithoutARequest) {
  std::vector<double> loaded;
  loader_.downloadImage("", ImageLoadOptions::RetryFailed, recorder(loaded));
  EXPECT_TRUE(loaded.empty());  // never inside the call
  loop_.runUntilIdle();
  EXPECT_EQ(loaded, std::vector<double>{0});
  EXPECT_TRUE(transport_->requests().empty());
}

}  // namespace
}  // namespace platform::services
