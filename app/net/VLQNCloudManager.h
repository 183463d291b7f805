// VLQNCloudManager: uploads a certificate or profile photo to the cloud storage under an
// annular progress overlay and hands back the photo's public address.
//
//   VLQNCloudManager::updatedImage(photo, [](const std::string& address) { keep(address); });
//
// The photo is brought within kMaxHeight by kMaxWidth points, sent as JPEG (kQuality, or
// kLowerQuality when that is over kMaxJpegBytes) under a new storage key with the
// "StorageUploadToken" setting. A stored photo shows "上传成功" and its address is the
// "StorageBaseAddress" setting followed by the key the service names; a refused upload, or a
// photo that gives no JPEG and is not sent, shows "上传失败"; a 200 reply without a key shows
// neither. The overlay hides kHideDelay seconds after the outcome; without a window there is no
// overlay and the upload runs all the same.
//
// Class methods, and a shared instance that nothing needs. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/Image.h"

class VLQNCloudManager final {
 public:
  using SuccessBlock = std::function<void(const std::string& address)>;

  static constexpr double kMaxHeight = 1024;
  static constexpr double kMaxWidth = 768;
  static constexpr double kQuality = 0.75;
  static constexpr double kLowerQuality = 0.5;
  static constexpr std::size_t kMaxJpegBytes = 524'288;
  static constexpr platform::TimeInterval kHideDelay = 1.0;
  static constexpr const char* kSucceededText = "上传成功";
  static constexpr const char* kFailedText = "上传失败";

  VLQNCloudManager(const VLQNCloudManager&) = delete;
  VLQNCloudManager& operator=(const VLQNCloudManager&) = delete;

  // The one instance, made on first use; every operation is a class method and nothing asks
  // for it.
  static VLQNCloudManager& sharedManager();

  // The transport uploads go through; a CurlTransport is made on first use when none was set.
  static void setTransport(std::shared_ptr<platform::HttpTransport> transport);

  // onSuccess runs once, after a stored upload, with the photo's public address.
  static void updatedImage(const std::shared_ptr<const platform::ui::Image>& photo,
                           SuccessBlock onSuccess);
  // The photo redrawn at scale 1 to at most kMaxHeight high, then at most kMaxWidth wide, keeping
  // its proportions; a photo within both is returned as it is. Null for null.
  static std::shared_ptr<const platform::ui::Image> compressBigImage(
      const std::shared_ptr<const platform::ui::Image>& photo);
  // The storage key of a new upload: the MD5 name of the time in milliseconds since 1970 written
  // with six decimals (32 upper-case hexadecimal digits).
  static std::string encodedImageNameMD5();

 private:
  VLQNCloudManager() = default;
};
