/*
 * Simulates the image picker: process-wide tables of source availability and offered media types,
 * plus a registry of every picker made, held weakly so presentedPicker can find the newest
 * presented one. The person's actions (picking an image, a movie file, or cancelling) build an
 * info dictionary or a cancel event and pass it through tellDelegate. tellDelegate holds a
 * reference to the picker while calling the delegate, and dismisses the picker when there is no
 * delegate.
 */
#include "platform/ui/ImagePickerController.h"

#include <algorithm>
#include <array>

#include "platform/ui/Image.h"

namespace platform::ui {

namespace {

// A source starts unavailable and offering images only. defaultSources turns on the library and
// saved photos, so the camera stays off.
struct Source {
  bool available = false;
  std::vector<std::string> mediaTypes{std::string(ImagePickerController::kMediaTypeImage)};
};

// Indexed by ImagePickerSourceType.
using Sources = std::array<Source, 3>;

Sources defaultSources() {
  Sources sources;
  sources[static_cast<std::size_t>(ImagePickerSourceType::PhotoLibrary)].available = true;
  sources[static_cast<std::size_t>(ImagePickerSourceType::SavedPhotosAlbum)].available = true;
  return sources;
}

Sources& sources() {
  // Built on first use, and shared by all pickers and tests until resetSourceTypes.
  static Sources device = defaultSources();
  return device;
}

Source& source(ImagePickerSourceType type) {
  // The enum's value is the array index, so its three values must match the array's size.
  return sources()[static_cast<std::size_t>(type)];
}

// Every picker made, newest last; presentedPicker() looks among the live ones.
std::vector<std::weak_ptr<ImagePickerController>>& pickers() {
  static std::vector<std::weak_ptr<ImagePickerController>> made;
  // Expired entries are pruned on every access, so the registry holds no dead pickers beyond the
  // next call.
  std::erase_if(made, [](const auto& picker) { return picker.expired(); });
  return made;
}

}  // namespace

std::shared_ptr<ImagePickerController> ImagePickerController::create() {
  // make_shared cannot reach the private constructor, hence the explicit new.
  std::shared_ptr<ImagePickerController> picker(new ImagePickerController());
  pickers().push_back(picker);
  return picker;
}

// ---- Sources

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
  return source(type).available;
}

std::vector<std::string> ImagePickerController::availableMediaTypesForSourceType(
    ImagePickerSourceType type) {
  const Source& offered = source(type);
  // An unavailable source reports no media types, even if some were set for it.
  return offered.available ? offered.mediaTypes : std::vector<std::string>();
}

void ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType type, bool available) {
  source(type).available = available;
}

void ImagePickerController::setAvailableMediaTypes(ImagePickerSourceType type,
                                                   std::vector<std::string> types) {
  source(type).mediaTypes = std::move(types);
}

void ImagePickerController::resetSourceTypes() {
  sources() = defaultSources();
}

std::shared_ptr<ImagePickerController> ImagePickerController::presentedPicker() {
  const auto& made = pickers();
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    auto picker = it->lock();
    // A non-null presenting view controller marks a picker as presented. The newest such live
    // picker wins.
    if (picker && picker->presentingViewController()) return picker;
  }
  return nullptr;
}

// ---- The person's part

bool ImagePickerController::offers(std::string_view mediaType) const {
  // Checks the picker's own media types, not those of its source.
  return std::ranges::find(media_types_, mediaType) != media_types_.end();
}

bool ImagePickerController::pickImage(std::shared_ptr<Image> image) {
  if (!image || !offers(kMediaTypeImage)) return false;
  Dictionary info{{std::string(kMediaType), Value(kMediaTypeImage)}};
  // The edited entry is set before the original because the original's set moves the pointer. With
  // editing allowed, both keys hold the same image.
  if (allows_editing_) info.set(kEditedImage, Value(image));
  info.set(kOriginalImage, Value(std::move(image)));
  finishPicking(info);
  return true;
}

bool ImagePickerController::pickImageFile(const std::filesystem::path& path) {
  return pickImage(Image::fromFile(path));
}

bool ImagePickerController::pickMovieFile(const std::filesystem::path& path) {
  if (!offers(kMediaTypeMovie)) return false;
  finishPicking(
      {{std::string(kMediaType), Value(kMediaTypeMovie)},
       {std::string(kMediaURL), Value("file://" + std::filesystem::absolute(path).string())}});
  return true;
}

void ImagePickerController::finishPicking(const Dictionary& info) {
  // Info is captured by reference, which holds only because the delegate is called synchronously.
  tellDelegate([this, &info](ImagePickerControllerDelegate& listener) {
    listener.didFinishPickingMediaWithInfo(*this, info);
  });
}

void ImagePickerController::cancel() {
  tellDelegate([this](ImagePickerControllerDelegate& listener) {
    listener.imagePickerControllerDidCancel(*this);
  });
}

void ImagePickerController::tellDelegate(
    const std::function<void(ImagePickerControllerDelegate&)>& call) {
  // The delegate usually dismisses us, which may drop the last other reference.
  const auto self = shared_from_this();
  if (const auto listener = delegate()) {
    call(*listener);
  } else {
    // With no delegate, both picking and cancelling just dismiss the picker, animated.
    dismissViewControllerAnimated(true);
  }
}

}  // namespace platform::ui
