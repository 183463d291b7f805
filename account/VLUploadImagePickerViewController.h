// VLUploadImagePickerViewController: the upload page ("上传证件") of one certificate slot of the
// profile, or of the portrait. It shows a sample of what is expected with the rules for it, lets
// the driver take or choose one photo, uploads it on "完成" and posts its public address as
// "kNotificationImagePickerDidUpload" before it pops itself.
//
//   auto page = VLUploadImagePickerViewController::create();
//   page->setImagePickerType(VLUploadImagePickerViewController::kIdentityCardFront);
//   navigation->pushViewController(page, true);
//
// "完成" without a picked photo pops the page and uploads nothing. A failed upload (the upload
// manager says "上传失败") keeps the page and its photo, so "完成" may be tapped again; a page
// that is no longer on top when its upload ends is not popped. Its layout is the nib named after
// the class. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class VLUploadImagePickerViewController final : public platform::ui::ViewController,
                                                public platform::ui::LayoutOwner,
                                                public platform::ui::ImagePickerControllerDelegate {
 public:
  static constexpr const char* kClassName = "VLUploadImagePickerViewController";
  static constexpr const char* kTitle = "上传证件";
  static constexpr const char* kDoneTitle = "完成";

  // Which photo the page is for.
  static constexpr std::int64_t kIdentityCardFront = 0;
  static constexpr std::int64_t kIdentityCardBack = 1;
  static constexpr std::int64_t kDrivingLicence = 2;
  static constexpr std::int64_t kVehicleLicence = 3;
  static constexpr std::int64_t kPortrait = 4;

  static std::shared_ptr<VLUploadImagePickerViewController> create();

  std::int64_t imagePickerType() const { return image_picker_type_; }
  // Shows the sample and the texts of the type (now, or once the view has loaded); another type
  // is kept and changes nothing on screen.
  void setImagePickerType(std::int64_t type);
  // Whether a photo has been picked on this page.
  bool isNewUpdated() const { return is_new_updated_; }

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void btnCameraOnClick();
  void btnPhotoLibraryOnClick();
  void btnCancelOnClick();
  void btnDoneOnClick();
  // Presents the picker on that source; nothing when the device lacks it or it offers nothing.
  void openImagePickerWithSourceType(platform::ui::ImagePickerSourceType source);

  void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override;
  void didFinishPickingMediaWithInfo(platform::ui::ImagePickerController& picker,
                                     const platform::Dictionary& info) override;

  std::shared_ptr<platform::ui::ImageView> certificatesImage() const {
    return certificates_image_.lock();
  }
  std::shared_ptr<platform::ui::Label> lblAbout() const { return about_.lock(); }
  std::shared_ptr<platform::ui::Label> lblDescription() const { return description_.lock(); }

 private:
  VLUploadImagePickerViewController() = default;

  void applyImagePickerType();
  void popIfOnTop();

  std::int64_t image_picker_type_ = 0;
  bool is_new_updated_ = false;
  std::weak_ptr<platform::ui::View> profile_view_;
  std::weak_ptr<platform::ui::ImageView> certificates_image_;
  std::weak_ptr<platform::ui::Label> about_;
  std::weak_ptr<platform::ui::Label> description_;
};
