// VLProfilePassportEntity: one certificate slot of the profile: which certificate it is, the
// caption (and picture) it shows while empty, and the public address of its uploaded photo.
//
//   auto slot = VLProfilePassportEntity::create(0, "上传身份证正面照");
//   slot->setPassport("http://storage.example/3F2A...");   // filled
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"

class VLProfilePassportEntity final {
 public:
  static std::shared_ptr<VLProfilePassportEntity> create(std::int64_t imagePickerType,
                                                         std::string watermarkText);

  // Shown while the slot is empty; the profile sets none.
  const std::shared_ptr<platform::ui::Image>& watermark() const { return watermark_; }
  void setWatermark(std::shared_ptr<platform::ui::Image> watermark) {
    watermark_ = std::move(watermark);
  }
  // The photo's public address; none while the slot is empty.
  const std::optional<std::string>& passport() const { return passport_; }
  void setPassport(std::optional<std::string> passport) { passport_ = std::move(passport); }
  // A photo address that is not empty.
  bool isFilled() const { return passport_ && !passport_->empty(); }
  const std::string& watermarkText() const { return watermark_text_; }
  void setWatermarkText(std::string text) { watermark_text_ = std::move(text); }
  // Which certificate: 0 identity card front, 1 back, 2 driving licence, 3 vehicle licence.
  std::int64_t imagePickerType() const { return image_picker_type_; }
  void setImagePickerType(std::int64_t type) { image_picker_type_ = type; }

 private:
  VLProfilePassportEntity(std::int64_t imagePickerType, std::string watermarkText)
      : watermark_text_(std::move(watermarkText)), image_picker_type_(imagePickerType) {}

  std::shared_ptr<platform::ui::Image> watermark_;
  std::optional<std::string> passport_;
  std::string watermark_text_;
  std::int64_t image_picker_type_ = 0;
};
