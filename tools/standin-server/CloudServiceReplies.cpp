#include "tools/standin-server/CloudServiceReplies.h"

#include <zlib.h>

#include <string>

namespace standin {
namespace {

constexpr const char* kShippedVersion = "1.0.0";
constexpr std::string_view kJpegMagic = "\xFF\xD8\xFF";
constexpr std::string_view kPngMagic = "\x89PNG";

// crc32_z(0, nullptr, 0) yields zlib's initial value; the checksum is rendered as a decimal string
// so it can be compared with the form's "crc32" text.
std::string crc32Of(std::string_view bytes) {
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  return std::to_string(::crc32_z(::crc32_z(0, nullptr, 0), data, bytes.size()));
}

// The content type is chosen only by the leading signature bytes; anything else is served as
// octet-stream.
std::string contentTypeOf(std::string_view bytes) {
  if (bytes.starts_with(kJpegMagic)) return "image/jpeg";
  if (bytes.starts_with(kPngMagic)) return "image/png";
  return "application/octet-stream";
}

ScriptedReply lookup() {
  const platform::Dictionary release{{"version", kShippedVersion},
                                     {"releaseNotes", "Stand-in release."}};
  return ScriptedReply::json(
      platform::Dictionary{{"resultCount", 1}, {"results", platform::List{release}}});
}

// The key an address of the storage names: what follows "/storage/" in its path; empty when
// the address is not the storage's.
std::string_view keyOf(std::string_view address) {
  const std::size_t query = address.find_first_of("?#");
  if (query != std::string_view::npos) address = address.substr(0, query);
  const std::size_t at = address.rfind(CloudServiceReplies::kStoragePath);
  if (at == std::string_view::npos) return {};
  return address.substr(at + CloudServiceReplies::kStoragePath.size());
}

}  // namespace

std::optional<ScriptedReply> CloudServiceReplies::answer(std::string_view path,
                                                         const platform::Dictionary& form,
                                                         std::string_view file) {
  // Only the exact "/storage/" path uploads; "/storage/k1" is taken as a download of "k1".
  if (path == kStoragePath) return upload(form, file);
  if (path.starts_with(kStoragePath)) return download(path.substr(kStoragePath.size()));
  if (path == "/lookup") return lookup();
  return std::nullopt;
}

UploadState CloudServiceReplies::uploadState(std::string_view address) const {
  const std::string_view key = keyOf(address);
  // An address outside the storage, or one with nothing after the prefix, reports neither stored
  // nor served.
  if (key.empty()) return {};
  return {.stored = files_.contains(key), .served = served_.contains(key)};
}

// The checks run in order: token, then key, then checksum, so a form missing both token and key
// gets 401. The checksum is checked only when the field is present. Re-uploading a key replaces
// its bytes and makes it unserved again.
ScriptedReply CloudServiceReplies::upload(const platform::Dictionary& form, std::string_view file) {
  const std::string& token = form["token"].text();
  const std::string& key = form["key"].text();
  if (token.empty()) return ScriptedReply::json(platform::Dictionary{{"error", "bad token"}}, 401);
  if (key.empty()) return ScriptedReply::json(platform::Dictionary{{"error", "no key"}}, 400);
  const platform::Value& crc = form["crc32"];
  if (!crc.isAbsent() && crc.text() != crc32Of(file)) {
    return ScriptedReply::json(platform::Dictionary{{"error", "crc32 not match"}}, 406);
  }
  files_.insert_or_assign(key, std::string(file));
  served_.erase(key);
  return ScriptedReply::json(platform::Dictionary{{"key", key}});
}

ScriptedReply CloudServiceReplies::download(std::string_view key) {
  const auto stored = files_.find(key);
  if (stored == files_.end()) {
    return ScriptedReply::json(platform::Dictionary{{"error", "no such key"}}, 404);
  }
  // The set keeps each key once, however often it is downloaded.
  served_.emplace(key);
  return {200, contentTypeOf(stored->second), stored->second};
}

}  // namespace standin
