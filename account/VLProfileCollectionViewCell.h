// VLProfileCollectionViewCell: one certificate slot in the profile's grid. An empty slot shows a
// camera picture and its caption ("上传身份证正面照", ...); a filled one shows its uploaded photo,
// loaded from the slot's address under a busy overlay.
//
//   grid->registerClass<VLProfileCollectionViewCell>(VLProfileCollectionViewCell::kReuseIdentifier);
//   cell->setPassportEntity(slot);   // the photo loads at the next layout pass
//
// A layout pass loads only when the cell neither shows nor loads the photo of the slot's
// address, so a failed load is tried again at the next one; the cell shows one overlay at most,
// which goes when its newest load ends. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "account/VLProfilePassportEntity.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VLProfileCollectionViewCell final : public platform::ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLProfileCollectionViewCell";
  static constexpr const char* kWatermarkImage = "profile-default-passport";

  static std::shared_ptr<VLProfileCollectionViewCell> create(platform::ui::Rect frame = {});

  const std::shared_ptr<VLProfilePassportEntity>& passportEntity() const { return entity_; }
  void setPassportEntity(std::shared_ptr<VLProfilePassportEntity> entity);

  std::shared_ptr<platform::ui::ImageView> waterImage() const { return water_image_.lock(); }
  std::shared_ptr<platform::ui::Label> waterLabel() const { return water_label_.lock(); }
  std::shared_ptr<platform::ui::ImageView> passportImage() const { return passport_image_.lock(); }

 protected:
  void layoutSubviews() override;

 private:
  explicit VLProfileCollectionViewCell(platform::ui::Rect frame);
  void addSubviews();
  // Loads the photo at the address unless it is shown or on its way.
  void showPicture(const std::string& address);
  void pictureLoaded(const std::string& address, const std::shared_ptr<platform::ui::Image>& image);
  // Drops what the photo view shows or loads, and its overlay.
  void forgetPicture();
  void setBusy(bool busy);

  std::shared_ptr<VLProfilePassportEntity> entity_;
  std::weak_ptr<platform::ui::ImageView> water_image_;
  std::weak_ptr<platform::ui::Label> water_label_;
  std::weak_ptr<platform::ui::ImageView> passport_image_;
  // The address whose photo the photo view shows, and the one it loads; empty for none.
  std::string shown_address_;
  std::string loading_address_;
  bool busy_ = false;
};
