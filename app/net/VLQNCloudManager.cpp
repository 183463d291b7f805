/*
 * Uploads a photo to cloud storage. updatedImage() shows a progress overlay, shrinks the photo
 * with compressBigImage(), encodes it as JPEG, names it with encodedImageNameMD5() and puts it
 * through a temporary CloudStorageClient built on the transport slot. Progress and completion
 * callbacks drive the overlay, and finish() shows the outcome and hides it. The slot is a
 * function-local static, so setTransport() and every upload share one transport.
 */
#include "app/net/VLQNCloudManager.h"

#include <string>
#include <utility>

#include "app/net/TransportSlot.h"
#include "app/ui/CRBoostDate.h"
#include "app/ui/CRBoostString.h"
#include "app/ui/KeyWindowRootView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/CloudStorageClient.h"
#include "platform/ui/ProgressHUD.h"

using platform::Value;
using platform::services::CloudStorageClient;
using platform::services::StorageResponseInfo;
using platform::ui::Image;
using platform::ui::ProgressHUD;

namespace {

// The status the completion treats as stored; any other code counts as a refused upload.
constexpr int kStored = 200;

TransportSlot& transportSlot() {
  // Made on first call; setTransport() and updatedImage() both reach this same slot.
  static TransportSlot slot;
  return slot;
}

platform::Bytes jpegOf(const std::shared_ptr<const Image>& photo) {
  // A null photo gives empty bytes, which updatedImage() treats as a failure without sending.
  if (photo == nullptr) return {};
  platform::Bytes jpeg = photo->jpegData(VLQNCloudManager::kQuality);
  if (jpeg.size() > VLQNCloudManager::kMaxJpegBytes) {
    // There is a single retry, and its lower-quality result is used even if it is still over the
    // limit.
    jpeg = photo->jpegData(VLQNCloudManager::kLowerQuality);
  }
  return jpeg;
}

// Shows the outcome, if any, and lets the overlay go; nothing without an overlay.
void finish(const std::shared_ptr<ProgressHUD>& hud, const char* outcome) {
  if (hud == nullptr) return;
  if (outcome != nullptr) hud->setLabelText(outcome);
  // Hides with animation after kHideDelay, so any outcome text stays visible until then.
  hud->hide(true, VLQNCloudManager::kHideDelay);
}

}  // namespace

VLQNCloudManager& VLQNCloudManager::sharedManager() {
  static VLQNCloudManager manager;
  return manager;
}

void VLQNCloudManager::setTransport(std::shared_ptr<platform::HttpTransport> transport) {
  transportSlot().set(std::move(transport));
}

void VLQNCloudManager::updatedImage(const std::shared_ptr<const Image>& photo,
                                    SuccessBlock onSuccess) {
  // Null without a window; every later overlay step checks for that.
  std::shared_ptr<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
  if (hud != nullptr) {
    hud->setTaskInProgress(true);
    hud->setMode(platform::ui::ProgressHUDMode::AnnularDeterminate);
  }
  platform::Bytes jpeg = jpegOf(compressBigImage(photo));
  // Nothing is sent when the photo gives no JPEG, and the overlay shows failure at once.
  if (jpeg.empty()) {
    finish(hud, kFailedText);
    return;
  }

  // Progress and completion arrive on the main queue, where the overlay may be touched.
  platform::services::StorageUploadOption option{
      .progressHandler =
          [hud](const std::string&, double percent) {
            if (hud != nullptr) hud->setProgress(static_cast<float>(percent));
          },
      .checkCrc = true,
  };
  auto completion = [hud, onSuccess = std::move(onSuccess)](const StorageResponseInfo& info,
                                                            const std::string&, const Value& resp) {
    const Value& key = resp["key"];
    // Checked first, so a reply other than 200 fails even if it names a key.
    if (info.statusCode != kStored) {
      finish(hud, kFailedText);
    } else if (key.isNil()) {
      // A 200 reply without a key hides the overlay with no outcome text and does not call
      // onSuccess.
      finish(hud, nullptr);
    } else {
      if (onSuccess) {
        // The address is the base setting's text followed directly by the key, with no separator
        // added.
        onSuccess(platform::Bundle::setting("StorageBaseAddress").description() +
                  key.description());
      }
      finish(hud, kSucceededText);
    }
  };
  // The client lives only for this call and is handed the slot's transport, which is made on first
  // use.
  CloudStorageClient(transportSlot().get())
      .putData(std::move(jpeg), encodedImageNameMD5(),
               platform::Bundle::setting("StorageUploadToken").text(), std::move(completion),
               std::move(option));
}

std::shared_ptr<const Image> VLQNCloudManager::compressBigImage(
    const std::shared_ptr<const Image>& photo) {
  std::shared_ptr<const Image> current = photo;
  if (current != nullptr && current->size().height > kMaxHeight) {
    const platform::ui::Size size = current->size();
    // Height is fitted first. Example: 2048 by 1536 becomes about 1365.3 by 1024, and the width
    // check below then gives 768 by 576.
    current = current->scaledTo({size.width * (kMaxHeight / size.height), kMaxHeight});
  }
  if (current != nullptr && current->size().width > kMaxWidth) {
    const platform::ui::Size size = current->size();
    // The width is fitted after the height, so a photo that passed the height check can only get
    // shorter here.
    current = current->scaledTo({kMaxWidth, size.height * (kMaxWidth / size.width)});
  }
  return current;
}

std::string VLQNCloudManager::encodedImageNameMD5() {
  // std::to_string writes a double as "%f" does: six decimals.
  return CRBoost::string::md5String(std::to_string(
      CRBoost::date::timeIntervalSince1970Number13(platform::RunLoop::main().now())));
}
