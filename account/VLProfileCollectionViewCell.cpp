/*
 * Builds a certificate slot cell with three subviews (a watermark picture, a caption and a photo
 * view) and switches between them by the state of its slot. setPassportEntity chooses which
 * subviews are visible and clears the photo of an empty slot. layoutSubviews places the subviews
 * and, for a filled slot, asks showPicture to load its address. showPicture and pictureLoaded keep
 * shown_address_ and loading_address_ so that an address is loaded once. setBusy keeps at most one
 * activity overlay on the photo view.
 */
#include "account/VLProfileCollectionViewCell.h"

#include "app/ui/LoadNib.h"
#include "platform/foundation/BindWeak.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"

using platform::services::ImageLoader;
using platform::services::ImageLoadOptions;
using platform::ui::ImageView;
using platform::ui::Label;

namespace {

// The watermark picture has this size, sits kWatermarkTop below the cell's top and is centred
// across the width; the caption spans the full width at kCaptionTop.
constexpr double kWatermarkWidth = 72;
constexpr double kWatermarkHeight = 56;
constexpr double kWatermarkTop = 20;
constexpr double kCaptionTop = 96;
constexpr double kCaptionHeight = 30;
constexpr double kCaptionFontSize = 12;

}  // namespace

std::shared_ptr<VLProfileCollectionViewCell> VLProfileCollectionViewCell::create(
    platform::ui::Rect frame) {
  // The constructor is private, so std::make_shared cannot reach it; the subviews are added once
  // the object exists.
  auto cell = std::shared_ptr<VLProfileCollectionViewCell>(new VLProfileCollectionViewCell(frame));
  cell->addSubviews();
  return cell;
}

VLProfileCollectionViewCell::VLProfileCollectionViewCell(platform::ui::Rect frame)
    : CollectionViewCell(frame) {
  layer().borderWidth = 1.0;
  layer().borderColor = platform::ui::Color::gray();
}

void VLProfileCollectionViewCell::addSubviews() {
  auto water = ImageView::create();
  water->setName("waterImage");
  water->setImage(platform::ui::Image::named(kWatermarkImage));
  auto caption = Label::create();
  caption->setName("waterLabel");
  caption->setTextAlignment(platform::ui::TextAlignment::Center);
  caption->setFont(platform::ui::Font::systemFont(kCaptionFontSize));
  auto photo = ImageView::create();
  photo->setName("passportImage");
  contentView()->addSubview(water);
  contentView()->addSubview(caption);
  contentView()->addSubview(photo);
  // The cell keeps only weak references to its subviews.
  water_image_ = water;
  water_label_ = caption;
  passport_image_ = photo;
}

void VLProfileCollectionViewCell::setPassportEntity(
    std::shared_ptr<VLProfilePassportEntity> entity) {
  entity_ = std::move(entity);
  const auto water = water_image_.lock();
  const auto caption = water_label_.lock();
  const auto photo = passport_image_.lock();
  // All three views are shown first, so a reused cell keeps nothing of its previous slot's
  // visibility; the branch then hides either the watermark pair or the photo.
  water->setHidden(false);
  caption->setHidden(false);
  photo->setHidden(false);
  if (entity_ && entity_->isFilled()) {
    water->setHidden(true);
    caption->setHidden(true);
    // The photo itself loads at the next layout pass, where layoutSubviews calls showPicture.
    setNeedsLayout();
  } else {
    photo->setHidden(true);
    // An empty slot cancels any load in flight and clears the photo, both markers and the overlay,
    // so a reused cell shows no earlier photo.
    forgetPicture();
  }
  // The current watermark picture stays when the slot has none; a null entity leaves the caption
  // empty.
  if (entity_ && entity_->watermark()) water->setImage(entity_->watermark());
  caption->setText(entity_ ? entity_->watermarkText() : std::string());
}

void VLProfileCollectionViewCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const double width = bounds().width();
  // Example: a cell 160 wide puts the watermark at x = (160 - 72) * 0.5 = 44.
  water_image_.lock()->setFrame(
      {(width - kWatermarkWidth) * 0.5, kWatermarkTop, kWatermarkWidth, kWatermarkHeight});
  water_label_.lock()->setFrame({0, kCaptionTop, width, kCaptionHeight});
  passport_image_.lock()->setFrame(bounds());
  // Layout can run many times; showPicture returns early for an address that is shown or loading,
  // so these passes start at most one load per address.
  if (entity_ && entity_->isFilled()) showPicture(*entity_->passport());
}

void VLProfileCollectionViewCell::showPicture(const std::string& address) {
  // A failed load leaves shown_address_ empty, so the next layout pass asks for the same address
  // again.
  if (address == shown_address_ || address == loading_address_) return;
  const auto photo = passport_image_.lock();
  setBusy(true);
  loading_address_ = address;
  // The loader abandons a load that a newer one of the same view replaces: only the newest ends.
  ImageLoader::shared().setImage(
      photo, address, nullptr, ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority,
      platform::bindWeak(*this, &VLProfileCollectionViewCell::pictureLoaded, address));
}

void VLProfileCollectionViewCell::pictureLoaded(const std::string& address,
                                                const std::shared_ptr<platform::ui::Image>& image) {
  // The loading marker clears whatever the outcome; only a non-null image records the address as
  // shown.
  loading_address_.clear();
  shown_address_ = image != nullptr ? address : std::string();
  setBusy(false);
}

void VLProfileCollectionViewCell::forgetPicture() {
  const auto photo = passport_image_.lock();
  ImageLoader::shared().cancelImageLoad(*photo);
  photo->setImage(nullptr);
  // Clearing both markers lets a later filled slot load its address afresh, even when it matches
  // the one dropped here.
  shown_address_.clear();
  loading_address_.clear();
  setBusy(false);
}

void VLProfileCollectionViewCell::setBusy(bool busy) {
  // busy_ mirrors whether the overlay is on the photo view, so repeated calls add or remove it
  // only once.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    LoadNib::addActivity(passport_image_.lock());
  } else {
    LoadNib::removeActivity(passport_image_.lock());
  }
}
