/*
 * Drives the upload page of one photo. setImagePickerType and viewDidLoad both fill the sample
 * image and the two texts from kPhotoTypes by the current type. The camera and library buttons
 * present the picker from the window's root controller, with this page as its delegate. A picked
 * image replaces the sample in the same image view and sets is_new_updated_. "完成" then uploads
 * whatever that view holds, posts the returned address and pops only while the page is still on
 * top.
 */
#include "account/VLUploadImagePickerViewController.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "account/PickerNotifications.h"
#include "app/net/VLQNCloudManager.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"

using platform::ui::Image;
using platform::ui::ImagePickerController;
using platform::ui::ImagePickerSourceType;

namespace {

// What each type of photo shows: the sample, the heading and the rules.
struct PhotoType {
  const char* sample;
  const char* about;
  const char* description;
};

// Indexed by the type constants, 0 to 4, so the order must match them. For example, type 2
// (kDrivingLicence) shows "profile-driverlicense-sample". The portrait entry, 4, has empty heading
// and rules.
constexpr std::array<PhotoType, 5> kPhotoTypes{{
    {"profile-card-sample", "规范上传身份证正面照",
     "用户姓名与身份证上不一致，上传此类证件是居住证、临时身份证、一代身份证、身份证复印件等情况"
     "一律不审核。"},
    {"profile-card-sample-back", "规范上传身份证反面照", "有效期需超过3个月以上，照片清晰完整。"},
    {"profile-driverlicense-sample", "规范上传驾驶证照",
     "驾驶证需与您上传的身份证名字一致，照片清晰完整。"},
    {"profile-drivingLicense-sample", "规范上传行驶证照",
     "行驶证需将正面与副页（最新检验有效期的一面），一起拍成一张照片上传，有效期需超过3个月以上，"
     "照片清晰完整。"},
    {"userIconImg", "", ""},
}};

}  // namespace

std::shared_ptr<VLUploadImagePickerViewController> VLUploadImagePickerViewController::create() {
  auto page =
      std::shared_ptr<VLUploadImagePickerViewController>(new VLUploadImagePickerViewController());
  platform::ui::Nib::initWithNibName(*page, kClassName);
  return page;
}

void VLUploadImagePickerViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("profileView", profile_view_);
  connections.outlet("certificatesImage", certificates_image_);
  connections.outlet("lblAbout", about_);
  connections.outlet("lblDescription", description_);
  connections.action("btnCameraOnClick:", &VLUploadImagePickerViewController::btnCameraOnClick);
  connections.action("btnPhotoLibraryOnClick:",
                     &VLUploadImagePickerViewController::btnPhotoLibraryOnClick);
  connections.action("btnCancelOnClick:", &VLUploadImagePickerViewController::btnCancelOnClick);
}

void VLUploadImagePickerViewController::setImagePickerType(std::int64_t type) {
  image_picker_type_ = type;
  applyImagePickerType();
}

void VLUploadImagePickerViewController::applyImagePickerType() {
  // A type outside 0 to 4, such as 5 or -1, is still stored by the setter but leaves the screen as
  // it was; std::ssize makes the bound a signed 5.
  if (image_picker_type_ < 0 || image_picker_type_ >= std::ssize(kPhotoTypes)) return;
  const PhotoType& shown = kPhotoTypes[static_cast<std::size_t>(image_picker_type_)];
  // The outlets are only connected once the nib has loaded. That is why this runs from both the
  // setter and viewDidLoad: a type set before the view loads is shown there.
  if (auto image = certificates_image_.lock()) image->setImage(Image::named(shown.sample));
  Outlet::setText(about_, shown.about);
  Outlet::setText(description_, shown.description);
}

void VLUploadImagePickerViewController::viewDidLoad() {
  setTitle(kTitle);
  navigationItem().setRightBarButtonItem(platform::ui::BarButtonItem::create(
      kDoneTitle, platform::ui::BarButtonItemStyle::Done,
      [done = platform::bindWeak(*this, &VLUploadImagePickerViewController::btnDoneOnClick)](
          platform::ui::BarButtonItem&) { done(); }));
  if (auto frame = profile_view_.lock()) {
    frame->layer().borderColor = platform::ui::Color::gray();
    frame->layer().borderWidth = 1.0;
  }
  applyImagePickerType();
}

void VLUploadImagePickerViewController::viewWillAppear(bool) {
  if (auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, true);
    // Disables the swipe back, so the page is left only through its buttons or a finished upload.
    navigation->interactivePopGestureRecognizer()->setEnabled(false);
  }
}

void VLUploadImagePickerViewController::viewWillDisappear(bool) {
  // Hides the bar again, animated, as the page goes away.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void VLUploadImagePickerViewController::btnCameraOnClick() {
  openImagePickerWithSourceType(ImagePickerSourceType::Camera);
}

void VLUploadImagePickerViewController::btnPhotoLibraryOnClick() {
  openImagePickerWithSourceType(ImagePickerSourceType::PhotoLibrary);
}

void VLUploadImagePickerViewController::btnCancelOnClick() {
  popIfOnTop();
}

void VLUploadImagePickerViewController::openImagePickerWithSourceType(
    ImagePickerSourceType source) {
  std::vector<std::string> mediaTypes =
      ImagePickerController::availableMediaTypesForSourceType(source);
  const auto window = applicationWindow();
  // Does nothing when the device lacks the source, the source offers no media types, or there is
  // no root controller to present from.
  if (!ImagePickerController::isSourceTypeAvailable(source) || mediaTypes.empty() || !window ||
      !window->rootViewController()) {
    return;
  }
  auto picker = ImagePickerController::create();
  picker->setDelegate(platform::weakFrom(*this));
  picker->setMediaTypes(std::move(mediaTypes));
  picker->setSourceType(source);
  if (source == ImagePickerSourceType::Camera) {
    picker->setCameraDevice(platform::ui::ImagePickerCameraDevice::Rear);
    picker->setCameraCaptureMode(platform::ui::ImagePickerCameraCaptureMode::Photo);
  }
  // The completion block sets the status bar back to the default style once the picker is on
  // screen.
  window->rootViewController()->presentViewController(picker, true, [] {
    platform::ui::Application::shared().setStatusBarStyle(platform::ui::StatusBarStyle::Default);
  });
}

void VLUploadImagePickerViewController::imagePickerControllerDidCancel(
    ImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

void VLUploadImagePickerViewController::didFinishPickingMediaWithInfo(
    ImagePickerController& picker, const platform::Dictionary& info) {
  const auto photo = info[ImagePickerController::kOriginalImage].objectAs<Image>();
  // Only image media is taken. Other media, or a missing original image, leaves the sample and the
  // flag as they were, though the picker is still dismissed.
  const bool isImage =
      info[ImagePickerController::kMediaType].text() == ImagePickerController::kMediaTypeImage;
  auto image = certificates_image_.lock();
  if (isImage && photo && image) {
    image->setImage(photo);
    // Stays true for the life of the page, so a later cancelled pick still leaves the earlier
    // photo to upload.
    is_new_updated_ = true;
  }
  picker.dismissViewControllerAnimated(true);
}

void VLUploadImagePickerViewController::btnDoneOnClick() {
  const auto image = certificates_image_.lock();
  // With no picked photo, or the image view gone, "完成" just leaves the page and uploads nothing.
  if (!is_new_updated_ || !image) {
    popIfOnTop();
    return;
  }
  // Uploads the image the view shows now, which is the last photo picked.
  VLQNCloudManager::updatedImage(
      image->image(),
      [popIfOnTop = platform::bindWeak(*this, &VLUploadImagePickerViewController::popIfOnTop)](
          const std::string& address) {
        // Hands the address to observers under kPickerDidUploadInfoKey; the page itself stores
        // nothing.
        platform::NotificationCenter::defaultCenter().post(kNotificationImagePickerDidUpload, {},
                                                           {{kPickerDidUploadInfoKey, address}});
        popIfOnTop();
      });
}

void VLUploadImagePickerViewController::popIfOnTop() {
  auto navigation = navigationController();
  // The check keeps a late upload reply from popping some other screen that has since come on top.
  if (navigation && navigation->topViewController().get() == this) {
    navigation->popViewControllerAnimated(true);
  }
}
