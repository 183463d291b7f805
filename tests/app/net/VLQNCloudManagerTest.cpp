/*
 * Exercises VLQNCloudManager's photo shrinking, upload and key naming against the fake transport,
 * window and event loop that NetworkFixture supplies. compressBigImage is checked with
 * solid-colour photos of several sizes, and a seeded noise photo forces the lower JPEG quality.
 * Upload tests call updatedImage and inspect the single recorded request. They then drive
 * progress, replies and failures through the transport and run the loop, so the overlay and the
 * address callback react. Time moves only through loop_, which is why the overlay's hide delay and
 * the MD5 key name can be checked to the millisecond.
 */
#include "app/net/VLQNCloudManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/ui/CRBoostString.h"
#include "platform/services/CloudStorageClient.h"
#include "platform/ui/ImageCodec.h"
#include "tests/app/net/NetworkFixture.h"
#include "tests/support/CaseName.h"

namespace app::test {
namespace {

using platform::Bytes;
using platform::Dictionary;
using platform::TransportError;
using platform::Value;
using platform::services::CloudStorageClient;
using platform::ui::Image;
using platform::ui::ProgressHUD;
using platform::ui::Size;
using support::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every pixel is the same colour, so the JPEG stays small and the photo's size alone decides each
// scaling case.
std::shared_ptr<const Image> solidPhoto(Size size) {
  return Image::create(size, platform::ui::Color{0.2, 0.4, 0.6, 1.0});
}

// Pixels of random full-scale colours do not compress: the largest photo that is kept is over
// the limit at 0.75.
std::shared_ptr<const Image> noisyPhoto(int width, int height) {
  // A fixed seed gives the same noise, and so the same JPEG sizes, on every run.
  std::mt19937 random(7);
  std::bernoulli_distribution bright;
  platform::ui::Bitmap bitmap{width, height, {}};
  bitmap.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < bitmap.rgba.size(); ++i) {
    // Byte 3 of each pixel is alpha and stays 255, so the image is opaque; each colour byte is 0
    // or 255 at random.
    bitmap.rgba[i] = i % 4 == 3 || bright(random) ? 255 : 0;
  }
  return Image::fromBitmap(std::move(bitmap));
}

// ---- Downscaling

struct ScaleCase {
  const char* name;
  Size photo;     // width by height, in points
  Size expected;  // the same pointer comes back when equal to photo
};

class CompressBigImageTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CompressBigImageTest, BringsThePhotoWithin1024HighAnd768Wide) {
  const auto photo = solidPhoto(GetParam().photo);
  const auto compressed = VLQNCloudManager::compressBigImage(photo);

  ASSERT_NE(compressed, nullptr);
  EXPECT_NEAR(compressed->size().width, GetParam().expected.width, 1e-9);
  EXPECT_NEAR(compressed->size().height, GetParam().expected.height, 1e-9);
  EXPECT_EQ(compressed->scale(), 1.0);
  // This compares pointers, not images: a size that needs no change must mean no new image was
  // made.
  EXPECT_EQ(compressed == photo, GetParam().expected == GetParam().photo)
      << "a photo within the limits is returned as it is";
}

// Worked limits: 2000x3000 scales by 1024/3000 to about 682.7x1024. 1500x1000 scales by 768/1500 =
// 0.512 to 768x512. 1800x1200 needs 768/1800 ≈ 0.427 for its width and 1024/1200 ≈ 0.853 for its
// height; the smaller factor wins, giving 768x512.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CompressBigImageTest,
    ::testing::Values(ScaleCase{"TallPhoto", {2000, 3000}, {2000.0 * 1024 / 3000, 1024}},
                      ScaleCase{"WidePhoto", {1500, 1000}, {768, 512}},
                      ScaleCase{"TallAndWidePhoto", {1800, 1200}, {768, 512}},
                      ScaleCase{"AtTheLimits", {768, 1024}, {768, 1024}},
                      ScaleCase{"SmallPhotoIsNotEnlarged", {100, 50}, {100, 50}}),
    CaseName());

// compressBigImage passes a null photo through instead of failing.
TEST(CompressBigImageNullTest, NullStaysNull) {
  EXPECT_EQ(VLQNCloudManager::compressBigImage(nullptr), nullptr);
}

// ---- Upload

class UploadTest : public NetworkFixture {
 protected:
  void upload(const std::shared_ptr<const Image>& photo) {
    // Each address the callback delivers is kept in order, so tests can check both what came back
    // and how many times.
    VLQNCloudManager::updatedImage(
        photo, [this](const std::string& address) { addresses_.push_back(address); });
  }
  // This is the first recorded request; at() throws if nothing was sent, so tests check the count
  // first.
  const platform::FakeTransport::Request& sent() const { return transport_->requests().at(0); }
  std::shared_ptr<ProgressHUD> overlay() const {
    const auto found = overlays();
    // Null unless exactly one overlay is on screen, so a duplicated overlay fails the tests as
    // surely as a missing one.
    return found.size() == 1 ? found[0] : nullptr;
  }

  std::vector<std::string> addresses_;
};

TEST_F(UploadTest, SendsTheJpegUnderANewKeyWithTheTokenAndItsCrc) {
  const auto photo = solidPhoto({100, 100});
  upload(photo);

  ASSERT_EQ(transport_->requests().size(), 1u);
  EXPECT_EQ(sent().method, "POST");
  EXPECT_EQ(sent().url, kStorageAddress);
  // No loop time passes after the upload, so this recomputes the key the upload used.
  const std::string key = VLQNCloudManager::encodedImageNameMD5();
  ASSERT_EQ(sent().files.size(), 1u);
  const Bytes& data = sent().files[0].data;
  EXPECT_EQ(data, photo->jpegData(0.75)) << "a small photo goes at 0.75";
  EXPECT_EQ(sent().files[0].field, "file");
  EXPECT_EQ(sent().form["token"], Value(kUploadToken));
  EXPECT_EQ(sent().form["key"], Value(key));
  // The checksum field is the decimal text of crc32 over the exact bytes sent.
  EXPECT_EQ(sent().form["crc32"], Value(std::to_string(CloudStorageClient::crc32(data))));
  // Pins crc32 to a fixed known answer for the nine ASCII digits, so the checksum variant cannot
  // change unnoticed.
  EXPECT_EQ(CloudStorageClient::crc32(Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'}),
            0xCBF43926u);
}

TEST_F(UploadTest, ALargePhotoIsSentAtTheLowerQuality) {
  const auto photo = noisyPhoto(768, 1024);
  // Guards the premise: if the noise ever came under kMaxJpegBytes at 0.75, the next check would
  // prove nothing.
  ASSERT_GT(photo->jpegData(0.75).size(), VLQNCloudManager::kMaxJpegBytes);
  upload(photo);

  ASSERT_EQ(transport_->requests().size(), 1u);
  // Over the limit at 0.75, the same photo is encoded again at 0.5, and the bytes sent must match
  // that encoding exactly.
  EXPECT_EQ(sent().files.at(0).data, photo->jpegData(0.5));
}

TEST_F(UploadTest, ShowsAnAnnularOverlayThatFollowsTheProgress) {
  upload(solidPhoto({100, 100}));
  const auto hud = overlay();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->mode(), platform::ui::ProgressHUDMode::AnnularDeterminate);
  EXPECT_TRUE(hud->taskInProgress());
  EXPECT_TRUE(hud->isShown());

  // Progress reaches the overlay through the event loop, so the loop must run before the value is
  // read.
  transport_->progress(0, 0.4);
  loop_.runUntilIdle();
  EXPECT_FLOAT_EQ(hud->progress(), 0.4f);
  transport_->progress(0, 1.0);
  loop_.runUntilIdle();
  EXPECT_FLOAT_EQ(hud->progress(), 1.0f);
}

struct OutcomeCase {
  const char* name;
  Value reply;
  std::optional<TransportError> error;
  const char* label;
  std::optional<std::string> address;
};

class UploadOutcomeTest : public UploadTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(UploadOutcomeTest, ShowsTheOutcomeAndHidesTheOverlayOneSecondLater) {
  upload(solidPhoto({100, 100}));
  const auto hud = overlay();
  ASSERT_NE(hud, nullptr);
  // A request ends either with a transport error or with a reply, and each case carries one or the
  // other.
  if (GetParam().error) {
    transport_->fail(0, *GetParam().error);
  } else {
    transport_->reply(0, GetParam().reply);
  }
  loop_.runUntilIdle();

  EXPECT_EQ(hud->labelText(), GetParam().label);
  if (GetParam().address) {
    EXPECT_THAT(addresses_, ElementsAre(*GetParam().address));
  } else {
    EXPECT_THAT(addresses_, IsEmpty());
  }
  // The overlay stays one second after the outcome: it is still shown at 0.99 s and hidden by 1.01
  // s.
  loop_.runFor(0.99);
  EXPECT_TRUE(hud->isShown());
  loop_.runFor(0.02);
  EXPECT_FALSE(hud->isShown());
  // Hiding is animated; the overlay is removed from the window only once the animation has run.
  loop_.runFor(ProgressHUD::kAnimationDuration);
  EXPECT_THAT(overlays(), IsEmpty());
  // Waiting through the hide and the removal must not deliver the address a second time.
  EXPECT_EQ(addresses_.size(), GetParam().address ? 1u : 0u) << "called once at most";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UploadOutcomeTest,
    ::testing::Values(
        OutcomeCase{"StoredWithAKey", Dictionary{{"key", "AB12"}, {"hash", "h"}}, std::nullopt,
                    "上传成功", std::string("https://files.example/AB12")},
        OutcomeCase{"StoredWithoutAKey", Dictionary{{"hash", "h"}}, std::nullopt, "", std::nullopt},
        OutcomeCase{"Refused", Value(),
                    TransportError{.kind = TransportError::Kind::Status, .status = 500}, "上传失败",
                    std::nullopt},
        OutcomeCase{"NoConnection", Value(),
                    TransportError{.kind = TransportError::Kind::Connection}, "上传失败",
                    std::nullopt}),
    CaseName());

TEST_F(UploadTest, APhotoThatDoesNotEncodeIsNotSentAndFails) {
  // A null photo yields no JPEG data, so nothing is sent and the failure is shown at once.
  upload(nullptr);

  EXPECT_THAT(transport_->requests(), IsEmpty());
  const auto hud = overlay();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->labelText(), "上传失败");
  // After kHideDelay of loop time, the failure overlay is hidden.
  loop_.runFor(VLQNCloudManager::kHideDelay);
  EXPECT_FALSE(hud->isShown());
  EXPECT_THAT(addresses_, IsEmpty());
}

TEST_F(UploadTest, WithoutAWindowThereIsNoOverlayButTheUploadRuns) {
  // With no window there is nowhere to put an overlay; the upload must still go out and report its
  // address.
  window_.reset();
  upload(solidPhoto({100, 100}));

  ASSERT_EQ(transport_->requests().size(), 1u);
  transport_->progress(0, 0.5);
  transport_->reply(0, Dictionary{{"key", "K9"}});
  // Two seconds runs past the one-second hide delay, so any late or repeated callback would have
  // arrived.
  loop_.runFor(2.0);
  EXPECT_THAT(addresses_, ElementsAre("https://files.example/K9"));
}

TEST_F(UploadTest, TheKeyIsTheMd5NameOfTheTimeInMilliseconds) {
  // The key is the MD5 of the loop clock in milliseconds, printed with six decimals; here the
  // clock reads 1700000000 s.
  EXPECT_EQ(VLQNCloudManager::encodedImageNameMD5(),
            CRBoost::string::md5String("1700000000000.000000"));
  // Moving the clock 0.25 s adds 250 to the millisecond count, so uploads made at different times
  // get different keys.
  loop_.runFor(0.25);
  const std::string later = VLQNCloudManager::encodedImageNameMD5();
  EXPECT_EQ(later, CRBoost::string::md5String("1700000000250.000000"));
  EXPECT_EQ(later.size(), 32u);
}

}  // namespace
}  // namespace app::test
