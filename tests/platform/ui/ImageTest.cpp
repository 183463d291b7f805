/*
 * Exercises Image's codecs and transforms: JPEG and PNG round trips, quality against size, refusal
 * of corrupt data, scaling, cropping, derived images and loading by name. Source images come from
 * the gradient and row helpers, so expected pixels can be worked out by hand. The named-image
 * fixture points VARLO_RESOURCES_DIR at a temporary folder and writes the files each test needs
 * there.
 */
#include "platform/ui/Image.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace platform::ui {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kHalfWhite{255, 255, 255, 128};

// A bitmap whose every pixel differs: a colour gradient with varying alpha.
Bitmap gradient(int width, int height, bool opaque) {
  // Rows are appended top to bottom at four bytes per pixel, so the buffer ends up width x height
  // x 4 bytes long.
  Bitmap bitmap{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red rises with x and green with y, both staying below 255. Blue is x·y and alpha is (x +
      // y)·7, both wrapped to a byte. At x 3, y 2 of a 32 x 24 bitmap this gives (23, 21, 6, 35)
      // when not opaque.
      bitmap.rgba.insert(
          bitmap.rgba.end(),
          {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
           static_cast<std::uint8_t>((x * y) % 256),
           static_cast<std::uint8_t>(opaque ? 255 : (x + y) * 7 % 256)});
    }
  }
  return bitmap;
}

Bitmap row(std::initializer_list<Pixel> pixels) {
  Bitmap bitmap{static_cast<int>(pixels.size()), 1, {}};
  for (const Pixel& p : pixels) bitmap.rgba.insert(bitmap.rgba.end(), p.begin(), p.end());
  return bitmap;
}

// Well-formed encodings that the corrupt-data cases truncate or damage. The PNG keeps the varying
// alpha; the JPEG is opaque.
Bytes validJpeg() {
  return Image::fromBitmap(gradient(32, 24, true))->jpegData(0.9);
}
Bytes validPng() {
  return Image::fromBitmap(gradient(32, 24, false))->pngData();
}

TEST(ImageTest, JpegRoundTripKeepsSizeAndApproximateColours) {
  const auto original = Image::fromBitmap(gradient(64, 48, true));
  const Bytes jpeg = original->jpegData(0.75);
  ASSERT_GE(jpeg.size(), 3u);
  // A JPEG stream opens with the start-of-image marker FF D8.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  const auto decoded = Image::fromData(jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->size(), (Size{64, 48}));
  // JPEG carries no alpha, so decoded pixels are opaque. Because the encoding is lossy, colours
  // only need to be within 24 of the original.
  EXPECT_EQ(decoded->pixel(40, 30)[3], 255);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(decoded->pixel(40, 30)[c], original->pixel(40, 30)[c], 24);
}

// Each drop in quality must make the output strictly smaller, and even quality 0 must produce some
// bytes.
TEST(ImageTest, LowerJpegQualityGivesFewerBytes) {
  const auto image = Image::fromBitmap(gradient(128, 96, true));
  const std::size_t best = image->jpegData(1).size();
  const std::size_t upload = image->jpegData(0.75).size();
  const std::size_t smaller = image->jpegData(0.5).size();
  const std::size_t worst = image->jpegData(0).size();
  EXPECT_GT(best, upload);
  EXPECT_GT(upload, smaller);
  EXPECT_GT(smaller, worst);
  EXPECT_GT(worst, 0u);
  // Out-of-range qualities are clamped, not refused.
  EXPECT_EQ(image->jpegData(-3), image->jpegData(0));
  EXPECT_EQ(image->jpegData(7), image->jpegData(1));
}

// PNG is lossless, so every byte comes back, alpha included.
TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  const Bitmap bitmap = gradient(37, 23, false);
  const auto decoded = Image::fromData(Image::fromBitmap(bitmap)->pngData());
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->pixelWidth(), 37);
  EXPECT_EQ(decoded->pixelHeight(), 23);
  EXPECT_EQ(decoded->pixels(), bitmap.rgba);
}

struct CorruptCase {
  const char* name;
  // A function rather than bytes, so each case builds its data only when its test runs.
  std::function<Bytes()> data;
};

class CorruptDataTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptDataTest, GivesNull) {
  EXPECT_EQ(Image::fromData(GetParam().data()), nullptr);
}

// Keeps the first length bytes. resize would pad with zeros if length were larger, but no case
// asks for that.
Bytes cut(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

Bytes withByteFlipped(Bytes bytes, std::size_t at) {
  // Inverts every bit of one byte. at throws std::out_of_range if the index lies past the end.
  bytes.at(at) ^= 0xFF;
  return bytes;
}

// The PNG cases rely on the format's layout: an 8-byte signature, then the IHDR chunk's 4-byte
// length, 4-byte type and 13 data bytes. So offset 8 + 4 + 4 + 13 = 29 is the first byte of its
// CRC. A cut at 8 leaves only the signature, a cut at 20 stops inside the header, and cutting 20
// bytes short loses the end of the pixel data.
INSTANTIATE_TEST_SUITE_P(
    Data, CorruptDataTest,
    testing::Values(
        CorruptCase{"Empty", [] { return Bytes{}; }},
        CorruptCase{"NeitherJpegNorPng", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}; }},
        CorruptCase{"JpegMagicOnly",
                    [] {
                      return Bytes{0xFF, 0xD8, 0xFF};
                    }},
        CorruptCase{"JpegMagicThenGarbage",
                    [] { return Bytes{0xFF, 0xD8, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}; }},
        CorruptCase{"JpegCutInHeader", [] { return cut(validJpeg(), 40); }},
        CorruptCase{"PngMagicOnly", [] { return cut(validPng(), 8); }},
        CorruptCase{"PngCutInHeader", [] { return cut(validPng(), 20); }},
        CorruptCase{"PngCutInPixels", [] { return cut(validPng(), validPng().size() - 20); }},
        CorruptCase{"PngHeaderChecksumWrong", [] { return withByteFlipped(validPng(), 29); }}),
    [](const auto& test) { return std::string(test.param.name); });

// from and to are in points; pixelWidth and pixelHeight are the bitmap size expected at scale 1.
struct ScaleCase {
  const char* name;
  Size from;
  Size to;
  int pixelWidth;
  int pixelHeight;
};

class ScaledToTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledToTest, DrawsIntoABitmapOfTheNewSize) {
  // The source is solid red, so every pixel of the result must be exactly red.
  const auto scaled = Image::create(GetParam().from, Color::red())->scaledTo(GetParam().to);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->size(), GetParam().to);
  EXPECT_EQ(scaled->scale(), 1.0);
  EXPECT_EQ(scaled->pixelWidth(), GetParam().pixelWidth);
  EXPECT_EQ(scaled->pixelHeight(), GetParam().pixelHeight);
  // A plain colour stays exactly that colour, edges included.
  EXPECT_EQ(scaled->pixel(0, 0), kRed);
  EXPECT_EQ(scaled->pixel(GetParam().pixelWidth - 1, GetParam().pixelHeight - 1), kRed);
}

// The tall case keeps the aspect ratio: 2000 x 1024 / 3000 ≈ 682.67 points, which becomes 683
// pixels. The other cases shrink unevenly or enlarge, so source pixels map onto fractions of
// target pixels.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledToTest,
    testing::Values(
        ScaleCase{"TallPhotoToUploadHeight", {2000, 3000}, {2000 * 1024 / 3000.0, 1024}, 683, 1024},
        ScaleCase{"WidePhotoToUploadWidth", {1500, 1000}, {768, 512}, 768, 512},
        ScaleCase{"UnevenShrink", {7, 5}, {3, 2}, 3, 2},
        ScaleCase{"Enlarge", {2, 2}, {5, 3}, 5, 3}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ImageTest, ShrinkingAveragesCoveredPixels) {
  const auto scaled =
      Image::fromBitmap(row({{0, 0, 0, 255}, {255, 255, 255, 255}}))->scaledTo({1, 1});
  ASSERT_NE(scaled, nullptr);
  // Black and white average to 127.5, stored as 128.
  EXPECT_EQ(scaled->pixel(0, 0), (Pixel{128, 128, 128, 255}));
}

TEST(ImageTest, TransparentPixelsLendNoColourWhenScaling) {
  const auto scaled = Image::fromBitmap(row({kRed, {0, 255, 0, 0}}))->scaledTo({1, 1});
  ASSERT_NE(scaled, nullptr);
  // The average is weighted by alpha. The clear green pixel adds nothing to the colour, so red
  // stays 255, while alpha halves to 255 / 2, stored as 128.
  EXPECT_EQ(scaled->pixel(0, 0), (Pixel{255, 0, 0, 128}));
}

TEST(ImageTest, EmptySizesGiveNull) {
  const auto image = Image::create({4, 4}, Color::blue());
  // Zero or negative sides give null. So does a 1e9 x 1e9 point size.
  EXPECT_EQ(image->scaledTo({0, 10}), nullptr);
  EXPECT_EQ(image->scaledTo({10, -1}), nullptr);
  EXPECT_EQ(Image::create({0, 0}, Color::blue()), nullptr);
  EXPECT_EQ(Image::create({1e9, 1e9}, Color::blue()), nullptr);
}

TEST(ImageTest, CreateFillsABitmapAtItsScale) {
  // At scale 2 the 3 x 2 point image holds 6 x 4 pixels, and half-alpha white reads as 128 in
  // alpha. Pixel (5, 3) is the last one.
  const auto image = Image::create({3, 2}, Color::white().withAlpha(0.5), 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (Size{3, 2}));
  EXPECT_EQ(image->pixelWidth(), 6);
  EXPECT_EQ(image->pixelHeight(), 4);
  EXPECT_EQ(image->pixel(5, 3), kHalfWhite);
  EXPECT_TRUE(image->name().empty());
}

TEST(ImageTest, CroppedTakesPointsAtTheImageScale) {
  Bitmap quadrants{4, 4, {}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Pixel& p = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kHalfWhite);
      quadrants.rgba.insert(quadrants.rgba.end(), p.begin(), p.end());
    }
  }
  // At scale 2 the 4 x 4 pixel bitmap is 2 x 2 points, with each quadrant one point square.
  const auto image = Image::fromBitmap(quadrants, 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (Size{2, 2}));

  // The rectangle is in points. Width 5 reaches past the right edge and is cut to 1, which leaves
  // the top-right green point: 2 x 2 pixels at scale 2.
  const auto corner = image->cropped({1, 0, 5, 1});  // clipped to the image
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->scale(), 2);
  EXPECT_EQ(corner->size(), (Size{1, 1}));
  EXPECT_EQ(corner->pixels(), Image::create({1, 1}, Color::green(), 2)->pixels());
  // In pixels this spans x 1.5 to 2.5, and widened outward to whole pixels it runs from 1 to 3,
  // two pixels wide. A rectangle lying wholly outside the image gives null.
  EXPECT_EQ(image->cropped({0.75, 1.25, 0.5, 0.5})->pixelWidth(), 2);  // widened to whole pixels
  EXPECT_EQ(image->cropped({3, 3, 1, 1}), nullptr);
}

TEST(ImageTest, DerivedImagesKeepPixelsAndRecordHowTheyAreDrawn) {
  const auto image = Image::named("sample");
  ASSERT_NE(image, nullptr);
  // Each derived image is a separate object that keeps the source's pixels and name and adds one
  // drawing setting. The source keeps no insets and the automatic rendering mode.
  const auto resizable = image->resizableImageWithCapInsets({1, 2, 3, 4});
  EXPECT_EQ(resizable->capInsets(), (EdgeInsets{1, 2, 3, 4}));
  EXPECT_EQ(resizable->pixels(), image->pixels());
  EXPECT_EQ(resizable->name(), "sample");
  const auto original = resizable->imageWithRenderingMode(Image::RenderingMode::AlwaysOriginal);
  EXPECT_EQ(original->renderingMode(), Image::RenderingMode::AlwaysOriginal);
  EXPECT_EQ(original->capInsets(), (EdgeInsets{1, 2, 3, 4}));
  EXPECT_EQ(image->capInsets(), EdgeInsets{});
  EXPECT_EQ(image->renderingMode(), Image::RenderingMode::Automatic);
}

TEST(ImageTest, NamedLoadsTheBundledSampleOnceAndKnowsItsName) {
  const auto sample = Image::named("sample");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->name(), "sample");
  EXPECT_EQ(sample->size(), (Size{4, 4}));
  EXPECT_EQ(sample->pixel(0, 0), kRed);
  EXPECT_EQ(sample->pixel(3, 0), kGreen);
  EXPECT_EQ(sample->pixel(0, 3), kBlue);
  EXPECT_EQ(sample->pixel(3, 3), kHalfWhite);
  // A second lookup by the same name returns the same object.
  EXPECT_EQ(Image::named("sample"), sample);
  EXPECT_EQ(Image::named("no-such-image"), nullptr);
  EXPECT_EQ(Image::named(""), nullptr);
  // A path that climbs out of the images folder is refused, like a missing name.
  EXPECT_EQ(Image::named("../images/sample.png"), nullptr);
}

// A resources folder of the test's own, put in place through the environment.
class NamedImageTest : public testing::Test {
 protected:
  // Points the resources folder at this test's own temporary folder, keyed by process id, and
  // makes the images subfolder that named lookups read from.
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "images");
    env_.set("VARLO_RESOURCES_DIR", folder_.string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void write(const std::string& file, const Bytes& data) {
    std::ofstream out(folder_ / "images" / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
  }

  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("varlo-images-" + std::to_string(getpid()));
  support::ScopedEnvironment env_;
};

TEST_F(NamedImageTest, TriesPngThenDoubleScalePngThenJpeg) {
  const Bytes png = Image::create({4, 2}, Color::green())->pngData();
  write("plain.png", png);
  write("plain@2x.png", png);
  write("retina@2x.png", png);
  write("retina.jpg", Image::create({8, 8}, Color::green())->jpegData(0.9));
  write("photo.jpg", Image::create({6, 3}, Color::green())->jpegData(0.9));

  EXPECT_EQ(Image::named("plain")->scale(), 1);
  const auto retina = Image::named("retina");
  ASSERT_NE(retina, nullptr);
  EXPECT_EQ(retina->scale(), 2);
  EXPECT_EQ(retina->size(), (Size{2, 1}));
  EXPECT_EQ(Image::named("photo")->size(), (Size{6, 3}));
  EXPECT_EQ(Image::named("photo.jpg")->size(), (Size{6, 3}));
  EXPECT_EQ(Image::named("photo.jpg")->name(), "photo.jpg");
}

TEST_F(NamedImageTest, BrokenFileGivesNull) {
  // A PNG cut to 30 bytes decodes to nothing. So do a missing file and a path that is a folder.
  write("broken.png", cut(validPng(), 30));
  EXPECT_EQ(Image::named("broken"), nullptr);
  EXPECT_EQ(Image::fromFile(folder_ / "images" / "missing.png"), nullptr);
  EXPECT_EQ(Image::fromFile(folder_ / "images"), nullptr);
}

}  // namespace
}  // namespace platform::ui
