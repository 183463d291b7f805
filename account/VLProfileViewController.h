// VLProfileViewController: the driver's profile ("个人资料"), where he completes what the service
// needs to approve him (name, identity-card number, plate, city, car type, a description of his
// car, a portrait and four certificate photos) and submits it with "walker/update-profile".
//
//   navigation->pushViewController(VLProfileViewController::create(), true);
//
// It shows the values stored in user defaults. Choices reported by the city picker, the car-type
// list and the upload page are stored at once; the typed texts are stored when the driver
// submits. The form is checked first (one overlay for the first thing missing); while the
// request runs "保存中..." shows; "提交成功！请等待审核！" pops the screen, anything else ends
// in "提交失败，请稍候再试". An approved driver sees "已审核", his form dimmed and no submit
// button. Its layout is the nib named after the class. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/VLProfilePassportEntity.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class VLProfileViewController final : public platform::ui::ViewController,
                                      public platform::ui::LayoutOwner,
                                      public platform::ui::CollectionViewDataSource,
                                      public platform::ui::CollectionViewDelegate {
 public:
  static constexpr const char* kClassName = "VLProfileViewController";
  static constexpr const char* kTitle = "个人资料";
  static constexpr const char* kApprovedText = "已审核";
  static constexpr const char* kIncompleteText = "待完善资料";
  static constexpr const char* kSavingText = "保存中...";
  static constexpr const char* kSubmittedText = "提交成功！请等待审核！";
  static constexpr const char* kSubmitFailedText = "提交失败，请稍候再试";
  static constexpr double kCheckDelay = 2.0;
  static constexpr double kSubmittedDelay = 1.0;
  static constexpr double kSubmitFailedDelay = 1.5;
  // The portrait's stored address is loaded only when longer than this.
  static constexpr std::size_t kShortestPortraitAddress = 5;

  using Success = std::function<void()>;
  using Failure = std::function<void()>;

  static std::shared_ptr<VLProfileViewController> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- Actions
  // Opens the upload page of the portrait.
  void btnUserPhotoOnClick();
  void btnCityOnClick();
  void btnCarModelsOnClick();
  // Checks the form, stores its texts and submits the profile.
  void btnDoneOnClck();
  // Sends the stored profile; exactly one of the closures runs once the request ends. A request
  // that would lack the driver's id, token, phone or password is not sent: failure.
  void updateProfileWithSuccess(Success success, Failure failure);
  // Pushes the upload page of the photo of that type (a slot's, or the portrait's).
  void openUploadPage(std::int64_t type);
  // The uploaded photo of the slot (or the portrait) whose upload page opened last.
  void updateImageWithUrlString(const std::string& address);

  // ---- Grid
  std::int64_t numberOfItemsInSection(platform::ui::CollectionView&, std::int64_t) override;
  std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
      platform::ui::CollectionView& grid, const platform::ui::IndexPath& path) override;
  void didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                const platform::ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

  const std::vector<std::shared_ptr<VLProfilePassportEntity>>& passportDataSource() const {
    return slots_;
  }
  std::int64_t currentImagePickerType() const { return current_image_picker_type_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return grid_; }

 private:
  VLProfileViewController() = default;

  void layOutForm();
  void makeGrid(double width);
  void buildSlots();
  void fillForm();
  void showApproval(bool approved);
  void loadPortrait(const std::string& address, platform::services::ImageLoadOptions options);
  // The first thing the form lacks, in the order they are checked; empty when nothing.
  std::string firstMissing() const;
  void storeTexts() const;
  void onCarModelSelected(const platform::Notification& notification);
  void onCitySelected(const platform::Notification& notification);
  void onImageUploaded(const platform::Notification& notification);
  platform::ObserverToken observe(
      const char* name, void (VLProfileViewController::*handler)(const platform::Notification&));

  std::vector<std::shared_ptr<VLProfilePassportEntity>> slots_;
  std::int64_t current_image_picker_type_ = 0;
  std::shared_ptr<platform::ui::CollectionView> grid_;
  std::weak_ptr<platform::ui::Button> btn_user_photo_;
  std::weak_ptr<platform::ui::Label> lbl_status_;
  std::weak_ptr<platform::ui::TextField> txt_user_name_;
  std::weak_ptr<platform::ui::TextField> txt_card_num_;
  std::weak_ptr<platform::ui::TextField> txt_license_num_;
  std::weak_ptr<platform::ui::TextField> txt_city_;
  std::weak_ptr<platform::ui::TextField> txt_car_models_;
  std::weak_ptr<platform::ui::TextField> txt_car_description_;
  std::weak_ptr<platform::ui::Button> btn_done_;
  std::weak_ptr<platform::ui::ScrollView> scroll_view_;
  std::weak_ptr<platform::ui::View> content_view_;
  std::weak_ptr<platform::ui::Label> lbl_upload_;
  std::vector<platform::ObserverToken> observers_;
};
