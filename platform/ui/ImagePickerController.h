// ImagePickerController: the screen that takes a photo with the camera or chooses one from the
// photo library, presented modally. There is no camera or library here: the test or the device
// plays the person's part with pickImageFile(), pickImage(), pickMovieFile() and cancel(), and
// says which sources the device has with setSourceTypeAvailable().
//
//   if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera)) return;
//   auto picker = ImagePickerController::create();
//   picker->setSourceType(ImagePickerSourceType::Camera);
//   picker->setDelegate(page);                                   // weak
//   root->presentViewController(picker, true);
//   ImagePickerController::presentedPicker()->pickImageFile("licence.jpg");
//   // page->didFinishPickingMediaWithInfo(*picker, {{kMediaType, "public.image"},
//   //                                               {kOriginalImage, <Image>}})
//
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class Image;
class ImagePickerController;

// Told what the person did; every method does nothing unless overridden. Without a delegate the
// picker dismisses itself, as on the platform.
class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void didFinishPickingMediaWithInfo(ImagePickerController&, const Dictionary& /*info*/) {}
  virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
enum class ImagePickerCameraDevice { Rear, Front };
enum class ImagePickerCameraCaptureMode { Photo, Video };

class ImagePickerController final : public ViewController {
 public:
  // Media types.
  static constexpr std::string_view kMediaTypeImage = "public.image";
  static constexpr std::string_view kMediaTypeMovie = "public.movie";
  // Keys of the info dictionary.
  static constexpr std::string_view kMediaType = "UIImagePickerControllerMediaType";
  static constexpr std::string_view kOriginalImage = "UIImagePickerControllerOriginalImage";
  static constexpr std::string_view kEditedImage = "UIImagePickerControllerEditedImage";
  static constexpr std::string_view kMediaURL = "UIImagePickerControllerMediaURL";

  static std::shared_ptr<ImagePickerController> create();

  // ---- The device's sources. By default the photo library and the saved photos are there and
  // offer images; the camera is not.
  static bool isSourceTypeAvailable(ImagePickerSourceType type);
  // The media types the source offers; empty when the source is not available.
  static std::vector<std::string> availableMediaTypesForSourceType(ImagePickerSourceType type);
  static void setSourceTypeAvailable(ImagePickerSourceType type, bool available);
  static void setAvailableMediaTypes(ImagePickerSourceType type, std::vector<std::string> types);
  // Back to the default sources (between tests).
  static void resetSourceTypes();

  // The picker on screen: the newest live picker that is presented; null when none.
  static std::shared_ptr<ImagePickerController> presentedPicker();

  ImagePickerSourceType sourceType() const { return source_type_; }
  void setSourceType(ImagePickerSourceType type) { source_type_ = type; }
  // The media types the person may choose; images only by default.
  const std::vector<std::string>& mediaTypes() const { return media_types_; }
  void setMediaTypes(std::vector<std::string> types) { media_types_ = std::move(types); }
  bool allowsEditing() const { return allows_editing_; }
  void setAllowsEditing(bool allows) { allows_editing_ = allows; }
  ImagePickerCameraDevice cameraDevice() const { return camera_device_; }
  void setCameraDevice(ImagePickerCameraDevice device) { camera_device_ = device; }
  ImagePickerCameraCaptureMode cameraCaptureMode() const { return capture_mode_; }
  void setCameraCaptureMode(ImagePickerCameraCaptureMode mode) { capture_mode_ = mode; }
  std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // ---- The person's part
  // Hands the image to the delegate as taken (and, when editing is allowed, as edited). False,
  // with nothing sent, for a null image or when images are not among the media types.
  bool pickImage(std::shared_ptr<Image> image);
  // The image of a JPEG or PNG file; false when it does not load.
  bool pickImageFile(const std::filesystem::path& path);
  // Hands over a video by its file address; false when movies are not among the media types.
  bool pickMovieFile(const std::filesystem::path& path);
  void cancel();

 private:
  ImagePickerController() = default;
  bool offers(std::string_view mediaType) const;
  void finishPicking(const Dictionary& info);
  // Calls the delegate or, without one, dismisses the picker.
  void tellDelegate(const std::function<void(ImagePickerControllerDelegate&)>& call);

  ImagePickerSourceType source_type_ = ImagePickerSourceType::PhotoLibrary;
  std::vector<std::string> media_types_{std::string(kMediaTypeImage)};
  bool allows_editing_ = false;
  ImagePickerCameraDevice camera_device_ = ImagePickerCameraDevice::Rear;
  ImagePickerCameraCaptureMode capture_mode_ = ImagePickerCameraCaptureMode::Photo;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace platform::ui
