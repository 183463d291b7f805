/*
 * Drives the image picker as a screen would. A presenter shows the picker, and a delegate page
 * records the info dictionary or a cancel and then dismisses the picker. pickImage, pickImageFile
 * and pickMovieFile stand in for the user's choice and return false when nothing is delivered. A
 * second suite checks per-source availability, which is static state that each case resets at its
 * end.
 */
#include "platform/ui/ImagePickerController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/support/CaseName.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Picker = ImagePickerController;

// Keeps what it was told; dismisses the picker as the screens do.
class PickingPage final : public ImagePickerControllerDelegate {
 public:
  void didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                     const Dictionary& info) override {
    // Keeps a copy of each info dictionary, so tests can read it after the picker has gone.
    infos.push_back(info);
    picker.dismissViewControllerAnimated(true);
  }
  void imagePickerControllerDidCancel(ImagePickerController& picker) override {
    ++cancels;
    picker.dismissViewControllerAnimated(true);
  }

  std::vector<Dictionary> infos;
  int cancels = 0;
};

class ImagePickerControllerTest : public ::testing::Test {
 protected:
  // The picker is presented before each test, so presentedPicker and the presenter's
  // presentedViewController both start out pointing at it.
  void SetUp() override {
    picker_->setDelegate(page_);
    presenter_->presentViewController(picker_, true);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path writeFile(const std::string& name, const Bytes& bytes) {
    // The folder is made on demand, so tests that write nothing leave no folder behind.
    std::filesystem::create_directories(folder_);
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::shared_ptr<ViewController> presenter_ = ViewController::create();
  std::shared_ptr<Picker> picker_ = Picker::create();
  std::shared_ptr<PickingPage> page_ = std::make_shared<PickingPage>();
  std::shared_ptr<Image> photo_ = Image::create({4, 3}, Color::fromRGB(0x3366CC));
  // The process id keeps separate test processes from sharing one folder.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("varlo-picker-" + std::to_string(getpid()));
};

TEST_F(ImagePickerControllerTest, PickedImageReachesTheDelegateAsTaken) {
  EXPECT_EQ(Picker::presentedPicker(), picker_);

  // The delegate is called inside pickImage. By the time it returns, the info is recorded and the
  // picker is already dismissed.
  ASSERT_TRUE(picker_->pickImage(photo_));

  ASSERT_EQ(page_->infos.size(), 1u);
  const Dictionary& info = page_->infos[0];
  EXPECT_EQ(info[Picker::kMediaType].text(), "public.image");
  EXPECT_EQ(info[Picker::kOriginalImage].objectAs<Image>(), photo_);
  // Without allowsEditing, the info holds no edited image.
  EXPECT_FALSE(info.contains(Picker::kEditedImage));
  EXPECT_EQ(Picker::presentedPicker(), nullptr) << "the delegate dismissed it";
  EXPECT_EQ(presenter_->presentedViewController(), nullptr);
}

TEST_F(ImagePickerControllerTest, EditingAddsTheEditedImage) {
  picker_->setAllowsEditing(true);
  ASSERT_TRUE(picker_->pickImage(photo_));
  ASSERT_EQ(page_->infos.size(), 1u);
  EXPECT_EQ(page_->infos[0][Picker::kEditedImage].objectAs<Image>(), photo_);
  EXPECT_EQ(page_->infos[0][Picker::kOriginalImage].objectAs<Image>(), photo_);
}

TEST_F(ImagePickerControllerTest, PickedFileArrivesAsItsImage) {
  // PNG bytes under a .png name are decoded back into an image, so the test compares size and a
  // pixel rather than the pointer.
  ASSERT_TRUE(picker_->pickImageFile(writeFile("licence.png", photo_->pngData())));
  ASSERT_EQ(page_->infos.size(), 1u);
  const auto picked = page_->infos[0][Picker::kOriginalImage].objectAs<Image>();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->size(), (Size{4, 3}));
  EXPECT_EQ(picked->pixel(0, 0), photo_->pixel(0, 0));
}

TEST_F(ImagePickerControllerTest, NothingToPickSendsNothing) {
  EXPECT_FALSE(picker_->pickImageFile(folder_ / "missing.jpg"));
  // Three bytes that open like a JPEG but hold no image are refused, just as a missing file is.
  EXPECT_FALSE(picker_->pickImageFile(writeFile("broken.jpg", {0xFF, 0xD8, 0x00})));
  EXPECT_FALSE(picker_->pickImage(nullptr));
  // The message names the reason expected here: by default only images are offered.
  EXPECT_FALSE(picker_->pickMovieFile(folder_ / "clip.mov")) << "movies are not offered";
  picker_->setMediaTypes({std::string(Picker::kMediaTypeMovie)});
  EXPECT_FALSE(picker_->pickImage(photo_)) << "images are not offered";
  // None of the refusals reached the delegate, and the picker is still presented.
  EXPECT_THAT(page_->infos, IsEmpty());
  EXPECT_EQ(Picker::presentedPicker(), picker_);
}

TEST_F(ImagePickerControllerTest, MovieArrivesByItsFileAddress) {
  picker_->setMediaTypes(
      {std::string(Picker::kMediaTypeImage), std::string(Picker::kMediaTypeMovie)});
  // A movie arrives as a file URL built from the absolute path, and the info holds no image.
  ASSERT_TRUE(picker_->pickMovieFile("/videos/clip.mov"));
  ASSERT_EQ(page_->infos.size(), 1u);
  EXPECT_EQ(page_->infos[0][Picker::kMediaType].text(), "public.movie");
  EXPECT_EQ(page_->infos[0][Picker::kMediaURL].text(), "file:///videos/clip.mov");
  EXPECT_FALSE(page_->infos[0].contains(Picker::kOriginalImage));
}

TEST_F(ImagePickerControllerTest, CancelReachesTheDelegate) {
  picker_->cancel();
  EXPECT_EQ(page_->cancels, 1);
  EXPECT_THAT(page_->infos, IsEmpty());
  EXPECT_EQ(Picker::presentedPicker(), nullptr);
}

TEST_F(ImagePickerControllerTest, WithoutDelegateThePickerDismissesItself) {
  // Releasing the page leaves the picker without a live delegate, so both cancel and a pick make
  // it dismiss itself.
  page_.reset();
  picker_->cancel();
  EXPECT_EQ(presenter_->presentedViewController(), nullptr);

  presenter_->presentViewController(picker_, false);
  ASSERT_TRUE(picker_->pickImage(photo_));
  EXPECT_EQ(presenter_->presentedViewController(), nullptr);
}

TEST_F(ImagePickerControllerTest, PresentedPickerIsTheNewestOnScreen) {
  auto other = Picker::create();
  // Creating a picker does not make it the presented one.
  EXPECT_EQ(Picker::presentedPicker(), picker_) << "not presented yet";
  auto otherPresenter = ViewController::create();
  otherPresenter->presentViewController(other, false);
  EXPECT_EQ(Picker::presentedPicker(), other);
  // Once the newer picker and its presenter are released, presentedPicker falls back to the
  // earlier picker still on screen.
  other.reset();
  otherPresenter.reset();
  EXPECT_EQ(Picker::presentedPicker(), picker_);
}

// One picker source, and whether it is available before any setter runs.
struct SourceCase {
  const char* name;
  ImagePickerSourceType type;
  bool availableByDefault;
};

class ImagePickerSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ImagePickerSourceTest, AvailabilityIsSettableAndReset) {
  const SourceCase& c = GetParam();
  const std::vector<std::string> images{"public.image"};
  // With the defaults, an available source offers images only and an unavailable source offers
  // nothing.
  EXPECT_EQ(Picker::isSourceTypeAvailable(c.type), c.availableByDefault);
  EXPECT_EQ(Picker::availableMediaTypesForSourceType(c.type),
            c.availableByDefault ? images : std::vector<std::string>());

  Picker::setSourceTypeAvailable(c.type, !c.availableByDefault);
  EXPECT_EQ(Picker::isSourceTypeAvailable(c.type), !c.availableByDefault);
  // Media types set on a source show only while that source is available.
  Picker::setSourceTypeAvailable(c.type, true);
  Picker::setAvailableMediaTypes(c.type, {"public.image", "public.movie"});
  EXPECT_THAT(Picker::availableMediaTypesForSourceType(c.type),
              ElementsAre("public.image", "public.movie"));
  Picker::setSourceTypeAvailable(c.type, false);
  EXPECT_THAT(Picker::availableMediaTypesForSourceType(c.type), IsEmpty())
      << "an unavailable source offers nothing";

  // Only EXPECTs run above this point, so the reset always happens and the next case starts from
  // the defaults.
  Picker::resetSourceTypes();
  EXPECT_EQ(Picker::isSourceTypeAvailable(c.type), c.availableByDefault);
}

// Camera is the only one of these three sources that is off by default.
INSTANTIATE_TEST_SUITE_P(
    Sources, ImagePickerSourceTest,
    ::testing::Values(SourceCase{"PhotoLibrary", ImagePickerSourceType::PhotoLibrary, true},
                      SourceCase{"Camera", ImagePickerSourceType::Camera, false},
                      SourceCase{"SavedPhotosAlbum", ImagePickerSourceType::SavedPhotosAlbum,
                                 true}),
    support::CaseName());

}  // namespace
}  // namespace platform::ui
