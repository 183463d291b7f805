#include "tools/standin-server/CloudServiceReplies.h"

#include <zlib.h>

#include <string>

namespace standin::CloudServiceReplies {
namespace {

constexpr const char* kShippedVersion = "1.0.0";

std::string crc32Of(std::string_view bytes) {
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  return std::to_string(::crc32_z(::crc32_z(0, nullptr, 0), data, bytes.size()));
}

ScriptedReply upload(const platform::Dictionary& form, std::string_view file) {
  const std::string& token = form["token"].text();
  const std::string& key = form["key"].text();
  if (token.empty()) return ScriptedReply::json(platform::Dictionary{{"error", "bad token"}}, 401);
  if (key.empty()) return ScriptedReply::json(platform::Dictionary{{"error", "no key"}}, 400);
  const platform::Value& crc = form["crc32"];
  if (!crc.isAbsent() && crc.text() != crc32Of(file)) {
    return ScriptedReply::json(platform::Dictionary{{"error", "crc32 not match"}}, 406);
  }
  return ScriptedReply::json(platform::Dictionary{{"key", key}});
}

ScriptedReply lookup() {
  const platform::Dictionary release{{"version", kShippedVersion},
                                     {"releaseNotes", "Stand-in release."}};
  return ScriptedReply::json(
      platform::Dictionary{{"resultCount", 1}, {"results", platform::List{release}}});
}

}  // namespace

std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form,
                                    std::string_view file) {
  if (path == "/storage/") return upload(form, file);
  if (path == "/lookup") return lookup();
  return std::nullopt;
}

}  // namespace standin::CloudServiceReplies
