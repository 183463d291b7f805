/*
 * Drives the certificate upload page through the fixture's navigation stack, fake image picker,
 * fake storage service and event loop. Each test opens the page with a picker type and picks
 * photos through whatever picker is presented. It then taps done and answers or fails the storage
 * request. Finally it checks the posted notifications, the navigation stack and the image the page
 * shows. A storage answer only reaches the page after the loop has run until idle, so every reply
 * is followed by runUntilIdle.
 */
#include "account/VLUploadImagePickerViewController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "account/PickerNotifications.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "tests/account/AccountScreenFixture.h"

namespace account::test {
namespace {

using platform::ui::Image;
using platform::ui::ImagePickerController;
using platform::ui::ImagePickerSourceType;

class UploadPageTest : public AccountScreenFixture {
 protected:
  // The type is set before the push so it is already stored when the push loads the page's view;
  // the push is unanimated, so the page is on top at once.
  void open(std::int64_t type) {
    page_->setImagePickerType(type);
    navigation_->pushViewController(page_, false);
  }
  // The driver chooses a photo of that width from the library.
  void pickPhoto(double width) {
    // The library button presents the picker, which hands back a red image of the given width and
    // height 20; a failed ASSERT only returns from this helper, not from the calling test.
    page_->btnPhotoLibraryOnClick();
    auto picker = ImagePickerController::presentedPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->pickImage(Image::create({width, 20}, platform::ui::Color::red())));
  }
  bool onTop() const { return navigation_->topViewController() == page_; }
  // Counts every request the fake storage received, whether answered or not.
  std::size_t uploads() const { return storage_->requests().size(); }
  void answerUpload(std::string_view body) {
    // Replies to the most recent request, then runs the loop so the page's completion handling
    // finishes before the caller checks anything.
    storage_->replyText(storage_->lastIndex(), body);
    loop_.runUntilIdle();
  }

  std::shared_ptr<VLUploadImagePickerViewController> page_ =
      VLUploadImagePickerViewController::create();
  // Records only posts of the upload notification, so tests can check their count and userInfo.
  app::test::NotificationLog uploaded_{{kNotificationImagePickerDidUpload}};
};

struct TypeCase {
  std::string name;
  std::int64_t type;
  std::string sample;  // empty: no image
  std::string about;
  // Matched as a prefix with starts_with, since the full description is longer than the part
  // checked.
  std::string descriptionStart;
};

class UploadTypeTest : public UploadPageTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(UploadTypeTest, ShowsTheSampleAndTheRulesOfItsType) {
  open(GetParam().type);  // set before the view exists, applied once it has loaded

  // An empty name stands for an image view holding no image, which is what type 7 expects.
  const auto image = page_->certificatesImage()->image();
  EXPECT_EQ(image ? image->name() : "", GetParam().sample);
  EXPECT_EQ(page_->lblAbout()->text(), GetParam().about);
  EXPECT_TRUE(page_->lblDescription()->text().starts_with(GetParam().descriptionStart));
  // The getter returns the type as set, even for 7, which leaves the texts and the image
  // unchanged.
  EXPECT_EQ(page_->imagePickerType(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Types, UploadTypeTest,
    testing::Values(TypeCase{"IdentityCardFront", 0, "profile-card-sample", "规范上传身份证正面照",
                             "用户姓名与身份证上不一致"},
                    TypeCase{"IdentityCardBack", 1, "profile-card-sample-back",
                             "规范上传身份证反面照", "有效期需超过3个月以上，照片清晰完整。"},
                    TypeCase{"DrivingLicence", 2, "profile-driverlicense-sample",
                             "规范上传驾驶证照", "驾驶证需与您上传的身份证名字一致"},
                    TypeCase{"VehicleLicence", 3, "profile-drivingLicense-sample",
                             "规范上传行驶证照", "行驶证需将正面与副页"},
                    TypeCase{"Portrait", 4, "userIconImg", "", ""},
                    TypeCase{"OtherChangesNothing", 7, "", "", ""}),
    app::test::CaseName());

TEST_F(UploadPageTest, AppearsWithItsBarAndNoSwipeBack) {
  // Hiding the bar first shows that opening the page turns it back on and that cancel hides it
  // again.
  navigation_->setNavigationBarHidden(true);
  open(0);
  EXPECT_EQ(page_->title(), "上传证件");
  const auto done = page_->navigationItem().rightBarButtonItem();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->title(), "完成");
  EXPECT_EQ(done->style(), platform::ui::BarButtonItemStyle::Done);
  EXPECT_FALSE(navigation_->isNavigationBarHidden());
  EXPECT_FALSE(navigation_->interactivePopGestureRecognizer()->isEnabled());

  page_->btnCancelOnClick();
  EXPECT_FALSE(onTop());
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

TEST_F(UploadPageTest, APickedPhotoReplacesTheSampleAndCancelKeepsIt) {
  open(2);
  // Light content is set first so the test can see that a pick puts the status bar back to
  // Default.
  platform::ui::Application::shared().setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
  pickPhoto(30);
  EXPECT_EQ(platform::ui::Application::shared().statusBarStyle(),
            platform::ui::StatusBarStyle::Default);
  EXPECT_EQ(ImagePickerController::presentedPicker(), nullptr);
  EXPECT_TRUE(page_->isNewUpdated());
  EXPECT_EQ(page_->certificatesImage()->image()->size().width, 30);

  // After this second pick, the library is opened once more and cancelled, which must leave the
  // 40-wide photo in place.
  pickPhoto(40);  // a second photo replaces the first
  page_->btnPhotoLibraryOnClick();
  ImagePickerController::presentedPicker()->cancel();
  EXPECT_EQ(ImagePickerController::presentedPicker(), nullptr);
  EXPECT_EQ(page_->certificatesImage()->image()->size().width, 40);
}

TEST_F(UploadPageTest, AVideoIsIgnoredAndAMissingCameraOpensNothing) {
  open(0);
  // The library offers images and movies, so the picker can hand back a movie; the page dismisses
  // the picker but keeps the sample and stays not updated.
  ImagePickerController::setAvailableMediaTypes(
      ImagePickerSourceType::PhotoLibrary, {std::string(ImagePickerController::kMediaTypeImage),
                                            std::string(ImagePickerController::kMediaTypeMovie)});
  page_->btnPhotoLibraryOnClick();
  auto picker = ImagePickerController::presentedPicker();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->pickMovieFile("trip.mov"));
  EXPECT_EQ(ImagePickerController::presentedPicker(), nullptr);
  EXPECT_FALSE(page_->isNewUpdated());
  EXPECT_EQ(page_->certificatesImage()->image()->name(), "profile-card-sample");

  page_->btnCameraOnClick();  // the device has no camera
  EXPECT_EQ(ImagePickerController::presentedPicker(), nullptr);
}

TEST_F(UploadPageTest, DoneWithoutAPhotoGoesBackWithoutUploading) {
  open(0);
  // With no new photo, done pops the page at once and sends nothing.
  page_->btnDoneOnClick();
  EXPECT_FALSE(onTop());
  EXPECT_EQ(uploads(), 0u);
  EXPECT_TRUE(uploaded_.posted.empty());
}

TEST_F(UploadPageTest, AStoredUploadIsReportedOnceAndThePagePopsOnce) {
  open(3);
  pickPhoto(30);
  // The bar button acts like btnDoneOnClick, and the page stays on top until storage answers.
  page_->navigationItem().rightBarButtonItem()->tap();
  ASSERT_EQ(uploads(), 1u);
  EXPECT_TRUE(onTop());

  answerUpload(R"({"key":"ABC123","hash":"h"})");
  ASSERT_EQ(uploaded_.posted.size(), 1u);
  // The notification's userInfo carries the value that the fixture's storedAt gives for the
  // returned key.
  EXPECT_EQ(uploaded_.posted[0].userInfo[kPickerDidUploadInfoKey], storedAt("ABC123"));
  // One controller is left, so the page popped exactly once and nothing under it popped.
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);  // back at the first screen
}

TEST_F(UploadPageTest, UploadsThePhotoShownWhenDoneIsTapped) {
  open(0);
  pickPhoto(30);
  pickPhoto(40);
  page_->btnDoneOnClick();

  ASSERT_EQ(uploads(), 1u);
  ASSERT_EQ(storage_->requests()[0].files.size(), 1u);
  // The uploaded bytes are decoded to prove the shown photo, 40 wide from the second pick and not
  // 30, is what was sent.
  const auto sent = Image::fromData(storage_->requests()[0].files[0].data);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->size(), page_->certificatesImage()->image()->size());
  EXPECT_EQ(sent->size().width, 40);
}

struct RefusalCase {
  std::string name;
  bool stored;  // a 200 reply, without a key
};

class UploadRefusalTest : public UploadPageTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(UploadRefusalTest, KeepsThePageAndItsPhotoForAnotherTry) {
  open(0);
  pickPhoto(30);
  page_->btnDoneOnClick();
  if (GetParam().stored) {
    answerUpload(R"({"hash":"h"})");
  } else {
    // Request 0 fails with a status 500 transport error, and the loop is then run so the page sees
    // the failure.
    storage_->fail(0, {.kind = platform::TransportError::Kind::Status, .status = 500});
    loop_.runUntilIdle();
  }
  EXPECT_TRUE(uploaded_.posted.empty());
  EXPECT_TRUE(onTop());
  // The photo is kept, so a second done sends a second request and the count becomes 2.
  EXPECT_EQ(page_->certificatesImage()->image()->size().width, 30);

  page_->btnDoneOnClick();
  EXPECT_EQ(uploads(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Refusals, UploadRefusalTest,
                         testing::Values(RefusalCase{"Refused", false},
                                         RefusalCase{"StoredWithoutKey", true}),
                         app::test::CaseName());

TEST_F(UploadPageTest, AnUploadEndingAfterThePageWasLeftPopsNothing) {
  // A screen is pushed under the page so that after the page is popped, a late reply can be shown
  // to post once and leave that screen on top.
  auto profile = platform::ui::ViewController::create();
  navigation_->pushViewController(profile, false);
  open(1);
  pickPhoto(30);
  page_->btnDoneOnClick();
  navigation_->popViewControllerAnimated(false);  // the driver went back meanwhile

  answerUpload(R"({"key":"LATE"})");
  EXPECT_EQ(uploaded_.posted.size(), 1u);
  EXPECT_EQ(navigation_->topViewController(), profile);
}

}  // namespace
}  // namespace account::test
