/*
 * Converts JPEG or PNG bytes into 8-bit RGBA bitmaps and back, choosing the decoder from the
 * data's leading bytes. JPEG work goes through libjpeg with an error manager that longjmps back to
 * the setjmp of whichever step called the library, so that step returns false instead of aborting.
 * Owner structs hold the library state and destroy it in their destructors, but only once it was
 * created. PNG work uses libpng's simplified interface, whose image struct is freed by its owner.
 * Decoders check the claimed size with Bitmap::acceptable before allocating pixels, and encoders
 * first require a well-formed bitmap.
 */
#include "platform/ui/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers

namespace platform::ui::ImageCodec {
namespace {

// The size test comes first so that std::equal never reads past the end of shorter data. Empty
// data never matches a non-empty prefix.
bool hasPrefix(std::span<const std::uint8_t> data, std::span<const std::uint8_t> prefix) {
  return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// setjmp of the step that called into the library. Those steps keep their state in objects owned
// by their callers and hold only trivially destructible locals, so the jump skips no destructor.
struct JpegError {
  jpeg_error_mgr manager{};  // first member: libjpeg hands back a pointer to it
  std::jmp_buf jump{};
};

// Jumps with 1, so the matching setjmp returns non-zero and its step returns false.
[[noreturn]] void jumpOnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Replaces libjpeg's default message output, so warnings and trace messages are not printed.
void ignoreJpegMessage(j_common_ptr) {}

// The manager must be in place before jpeg_create_*, which keeps the err field while it clears the
// rest of the struct.
jpeg_error_mgr* installJpegErrors(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = jumpOnJpegError;
  error.manager.output_message = ignoreJpegMessage;
  return &error.manager;
}

struct JpegDecoding {
  JpegError error;
  jpeg_decompress_struct info{};
  bool created = false;

  JpegDecoding() = default;
  JpegDecoding(const JpegDecoding&) = delete;
  JpegDecoding& operator=(const JpegDecoding&) = delete;
  // Destroys only after jpeg_create_decompress has run. A jump during creation leaves created
  // false.
  ~JpegDecoding() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

bool startJpegDecoding(JpegDecoding& decoding, std::span<const std::uint8_t> data) {
  decoding.info.err = installJpegErrors(decoding.error);
  // This setjmp covers only the calls made in this function. Once it returns, its frame is gone,
  // which is why readJpegRows sets its own.
  if (setjmp(decoding.error.jump) != 0) return false;
  jpeg_create_decompress(&decoding.info);
  decoding.created = true;
  jpeg_mem_src(&decoding.info, data.data(), static_cast<unsigned long>(data.size()));
  // With TRUE, a stream that holds only tables and no image is a fatal error and lands at the
  // setjmp above.
  jpeg_read_header(&decoding.info, TRUE);
  // This has to be set between reading the header and starting decompression. It asks for four
  // bytes per pixel, which decodeJpeg then checks through output_components.
  decoding.info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&decoding.info);
  return true;
}

bool readJpegRows(JpegDecoding& decoding, std::uint8_t* pixels) {
  if (setjmp(decoding.error.jump) != 0) return false;
  jpeg_decompress_struct& info = decoding.info;
  while (info.output_scanline < info.output_height) {
    // Each row starts scanline × width × 4 bytes into the buffer, so with width 100, scanline 3
    // begins at byte 1200.
    JSAMPROW row = pixels + std::size_t{info.output_scanline} * info.output_width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

std::optional<Bitmap> decodeJpeg(std::span<const std::uint8_t> data) {
  JpegDecoding decoding;
  if (!startJpegDecoding(decoding, data)) return std::nullopt;
  const jpeg_decompress_struct& info = decoding.info;
  // The pixel count is checked before any pixel memory is allocated, because the header alone sets
  // the claimed width and height.
  if (info.output_components != 4 || !Bitmap::acceptable(info.output_width, info.output_height)) {
    return std::nullopt;
  }
  Bitmap bitmap{static_cast<int>(info.output_width), static_cast<int>(info.output_height), {}};
  bitmap.rgba.resize(std::size_t{info.output_width} * info.output_height * 4);
  if (!readJpegRows(decoding, bitmap.rgba.data())) return std::nullopt;
  return bitmap;
}

// Compressed bytes go through a fixed chunk into a vector owned here, so nothing the library
// allocated is left behind when it jumps out on an error.
struct JpegEncoding {
  JpegError error;
  jpeg_compress_struct info{};
  jpeg_destination_mgr destination{};
  // Bytes are staged in this chunk and copied into output each time it fills. For 40000 bytes of
  // JPEG, there are two full flushes of 16384 and the final flush adds the remaining 7232.
  std::array<JOCTET, 16384> chunk{};
  Bytes output;
  bool created = false;

  JpegEncoding() = default;
  JpegEncoding(const JpegEncoding&) = delete;
  JpegEncoding& operator=(const JpegEncoding&) = delete;
  ~JpegEncoding() {
    if (created) jpeg_destroy_compress(&info);
  }

  // Recovers the owner from client_data, which installJpegDestination sets. The struct must
  // therefore stay at the same address while compressing.
  static JpegEncoding& of(j_compress_ptr info) {
    return *static_cast<JpegEncoding*>(info->client_data);
  }
  void resetChunk() {
    destination.next_output_byte = chunk.data();
    destination.free_in_buffer = chunk.size();
  }
  void flush(std::size_t used) {
    output.insert(output.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(used));
  }
};

void installJpegDestination(JpegEncoding& encoding) {
  encoding.info.client_data = &encoding;
  // Captureless lambdas convert to the plain function pointers that libjpeg's destination manager
  // holds.
  encoding.destination.init_destination = [](j_compress_ptr info) {
    JpegEncoding::of(info).resetChunk();
  };
  encoding.destination.empty_output_buffer = [](j_compress_ptr info) -> boolean {
    JpegEncoding& self = JpegEncoding::of(info);
    self.flush(self.chunk.size());
    self.resetChunk();
    return TRUE;
  };
  encoding.destination.term_destination = [](j_compress_ptr info) {
    JpegEncoding& self = JpegEncoding::of(info);
    // Only the part of the chunk actually written is kept: its size minus the space still free.
    self.flush(self.chunk.size() - self.destination.free_in_buffer);
  };
  encoding.info.dest = &encoding.destination;
}

bool compressJpeg(JpegEncoding& encoding, const Bitmap& bitmap, int quality) {
  encoding.info.err = installJpegErrors(encoding.error);
  if (setjmp(encoding.error.jump) != 0) return false;
  jpeg_create_compress(&encoding.info);
  encoding.created = true;
  installJpegDestination(encoding);
  jpeg_compress_struct& info = encoding.info;
  info.image_width = static_cast<JDIMENSION>(bitmap.width);
  info.image_height = static_cast<JDIMENSION>(bitmap.height);
  info.input_components = 4;
  // Together with input_components 4, this reads the bitmap's RGBA rows directly and leaves out
  // alpha.
  info.in_color_space = JCS_EXT_RGBX;  // the fourth byte (alpha) is skipped
  jpeg_set_defaults(&info);
  // TRUE limits the quantization tables to baseline JPEG values.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the rows; its interface is not const-qualified.
    JSAMPROW row = const_cast<std::uint8_t*>(bitmap.rgba.data()) +
                   std::size_t{info.next_scanline} * info.image_width * 4;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

// libpng's simplified interface catches its own errors; this releases what it holds.
struct PngImage {
  png_image image{};

  // The simplified libpng calls require the version to be set before the struct is first used.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  ~PngImage() { png_image_free(&image); }
};

std::optional<Bitmap> decodePng(std::span<const std::uint8_t> data) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) return std::nullopt;
  if (!Bitmap::acceptable(png.image.width, png.image.height)) return std::nullopt;
  // The format is chosen after the header is read, so finish_read converts any PNG colour type
  // into RGBA.
  png.image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap{static_cast<int>(png.image.width), static_cast<int>(png.image.height), {}};
  // With format RGBA and the default row stride, this is width × height × 4 bytes.
  bitmap.rgba.resize(PNG_IMAGE_SIZE(png.image));
  // A row stride of 0 means tightly packed rows, and a null colormap is allowed because RGBA is
  // not a colormapped format.
  if (!png_image_finish_read(&png.image, nullptr, bitmap.rgba.data(), 0, nullptr)) {
    return std::nullopt;
  }
  return bitmap;
}

}  // namespace

std::optional<Bitmap> decode(std::span<const std::uint8_t> data) {
  static constexpr std::array<std::uint8_t, 3> kJpegMagic{0xFF, 0xD8, 0xFF};
  static constexpr std::array<std::uint8_t, 8> kPngMagic{0x89, 'P',  'N',  'G',
                                                         '\r', '\n', 0x1A, '\n'};
  // JPEG is tried first. Data that matches neither signature, including empty data, gives no
  // bitmap.
  if (hasPrefix(data, kJpegMagic)) return decodeJpeg(data);
  if (hasPrefix(data, kPngMagic)) return decodePng(data);
  return std::nullopt;
}

Bytes encodeJpeg(const Bitmap& bitmap, int quality) {
  if (!bitmap.wellFormed()) return {};
  JpegEncoding encoding;
  // Out-of-range quality is clamped, so 0 becomes 1 and 150 becomes 100. On failure, any partial
  // output is discarded along with the encoding.
  if (!compressJpeg(encoding, bitmap, std::clamp(quality, 1, 100))) return {};
  return std::move(encoding.output);
}

Bytes encodePng(const Bitmap& bitmap) {
  if (!bitmap.wellFormed()) return {};
  PngImage png;
  png.image.width = static_cast<png_uint_32>(bitmap.width);
  png.image.height = static_cast<png_uint_32>(bitmap.height);
  png.image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first pass only measures how many bytes the PNG needs, then the second pass writes it into
  // a buffer of that size.
  if (!png_image_write_get_memory_size(png.image, size, 0, bitmap.rgba.data(), 0, nullptr)) {
    return {};
  }
  Bytes output(size);
  if (!png_image_write_to_memory(&png.image, output.data(), &size, 0, bitmap.rgba.data(), 0,
                                 nullptr)) {
    return {};
  }
  // The write reports the bytes it actually used, which the buffer is trimmed to.
  output.resize(size);
  return output;
}

}  // namespace platform::ui::ImageCodec
