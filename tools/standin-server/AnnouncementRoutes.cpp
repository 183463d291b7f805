#include "tools/standin-server/AnnouncementRoutes.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

// Answered by expectPictureFetches when the served count differs from the expected one.
constexpr int kMismatchStatus = 409;
// With a height of 160 the white band covers rows 64 up to but not including 96 (160*2/5 and
// 160*3/5).
constexpr std::uint32_t kPictureWidth = 130;
constexpr std::uint32_t kPictureHeight = 160;

// Writes the four bytes most significant first (shifts 24, 16, 8, 0), as PNG lengths, sizes and
// checksums are stored.
void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk is the length of its data alone, then the type followed by the data, then a CRC-32 over
// type and data together; starting crc32 from 0 gives zlib's standard initial value.
void appendChunk(std::string& png, std::string_view type, const std::string& data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + data;
  png += typed;
  const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
  appendBigEndian(png,
                  static_cast<std::uint32_t>(::crc32(0, bytes, static_cast<uInt>(typed.size()))));
}

// An orange card with a white band across its middle, as an 8-bit RGB PNG.
std::string drawPicture() {
  // Each scanline is a filter byte followed by 3 bytes per pixel: 1 + 130*3 = 391 bytes, times 160
  // rows = 62560 bytes before compression.
  std::string rows;
  for (std::uint32_t y = 0; y < kPictureHeight; ++y) {
    rows.push_back('\0');  // no filter
    const bool band = y >= kPictureHeight * 2 / 5 && y < kPictureHeight * 3 / 5;
    for (std::uint32_t x = 0; x < kPictureWidth; ++x) {
      const std::array<char, 3> rgb = band ? std::array<char, 3>{'\xFF', '\xFF', '\xFF'}
                                           : std::array<char, 3>{'\xF0', '\x8C', '\x1E'};
      rows.append(rgb.data(), rgb.size());
    }
  }
  // compressBound gives the worst-case output size, so the buffer is big enough; compress then
  // writes the real size back into packedSize, and the string is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
           reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
  packed.resize(packedSize);

  std::string header;
  appendBigEndian(header, kPictureWidth);
  appendBigEndian(header, kPictureHeight);
  header += std::string{'\x08', '\x02', '\0', '\0', '\0'};  // 8 bits, RGB, deflate, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", packed);
  // IEND carries no data, so its length is 0 and its CRC covers only the type.
  appendChunk(png, "IEND", {});
  return png;
}

// A form that does not identify a signed-in driver is refused with kLoginExpired; otherwise every
// notice is returned in the order it was stored.
ScriptedReply notificationList(DispatchState& state, const Dictionary& form) {
  if (state.signedIn(form) == nullptr) return refusal(kLoginExpired);
  return success(
      Dictionary{{"notifications", List(state.announcements.begin(), state.announcements.end())}});
}

// Needs no sign-in; answers the first stored notice whose id matches the form's "id" as an
// integer, and kUnknownNotice when none does.
ScriptedReply notification(DispatchState& state, const Dictionary& form) {
  const std::int64_t id = form["id"].integerValue();
  for (const Dictionary& notice : state.announcements) {
    if (notice["id"].integerValue() == id) return success(Dictionary{{"detail", notice}});
  }
  return refusal(kUnknownNotice);
}

// The id is taken before the counter is incremented, so each publish gets the next number;
// created_at and updated_at share one timestamp, and with "picture" 1 the form's "icon" is
// ignored.
ScriptedReply publish(DispatchState& state, const Dictionary& form) {
  const std::string now = timestampNow();
  const bool pictured = form["picture"].integerValue() == 1;
  Dictionary notice{{"id", state.nextAnnouncementId++},
                    {"title", textOf(form["title"])},
                    {"abstract", textOf(form["abstract"])},
                    {"content", textOf(form["content"])},
                    {"status", form["status"].integerValue()},
                    {"icon", pictured ? std::string(kNoticePicturePath) : textOf(form["icon"])},
                    {"created_at", now},
                    {"updated_at", now}};
  // The stored copy is what the list and detail routes serve later; the same record is returned to
  // the caller.
  state.announcements.push_back(notice);
  return success(notice);
}

ScriptedReply picture(DispatchState& state, const Dictionary&) {
  // Drawn on the first request and reused afterwards; every request, including the first, adds one
  // to the fetch count.
  static const std::string kPicture = drawPicture();
  ++state.noticePictureFetches;
  return {200, "image/png", kPicture};
}

// The count is never reset here, so expectations accumulate over a whole run; the reply carries
// the actual count either way.
ScriptedReply expectPictureFetches(DispatchState& state, const Dictionary& form) {
  const Dictionary fetched{{"fetches", state.noticePictureFetches}};
  if (form["fetches"].integerValue() == state.noticePictureFetches) return success(fetched);
  return ScriptedReply::json(Dictionary{{"success", 0}, {"data", fetched}}, kMismatchStatus);
}

}  // namespace

void addAnnouncementRoutes(Routes& routes) {
  routes.emplace("/walker/notification-list", notificationList);
  routes.emplace("/walker/notification", notification);
  routes.emplace("/standin/announcement", publish);
  // kNoticePicturePath has no leading slash, so one is prepended to match request paths.
  routes.emplace("/" + std::string(kNoticePicturePath), picture);
  routes.emplace("/standin/expect-picture-fetches", expectPictureFetches);
}

}  // namespace standin
