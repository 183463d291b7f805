// CloudServiceReplies: the stand-in server's default answers for the cloud storage and the app
// store, so that the demo uploads photos, shows them and checks for updates without a script.
// "/storage/" takes a multipart upload: it needs a "token" and a "key" (401 and 400 without them),
// checks the bytes against "crc32" when given (406 on a mismatch), keeps them under the key and
// answers {"key": <key>}. "/storage/<key>" serves the bytes kept under the key (as image/jpeg or
// image/png by their first bytes), 404 for a key it does not hold. "/lookup" answers one release
// of version 1.0.0, the version the application ships with, so the demo offers no update. A
// scripted reply for the same path takes precedence.
//
//   CloudServiceReplies cloud;
//   if (auto reply = cloud.answer(path, form, file.content)) respond(*reply);
//   cloud.uploadState("http://127.0.0.1:8080/storage/3F2A...").stored;   // true once uploaded
//
// Not thread-safe: the server answers under its lock.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {

class CloudServiceReplies final {
 public:
  static constexpr std::string_view kStoragePath = "/storage/";

  // The answer for a request to `path` with the decoded text fields `form` and the content of its
  // file part "file" (empty when it has none); none for other paths.
  std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form,
                                      std::string_view file);
  // What the storage knows of the address, on whatever host: whether it keeps an upload there
  // and whether it has served it.
  UploadState uploadState(std::string_view address) const;

 private:
  ScriptedReply upload(const platform::Dictionary& form, std::string_view file);
  ScriptedReply download(std::string_view key);

  // The bytes of each upload, by key, and the keys served since they were uploaded.
  std::map<std::string, std::string, std::less<>> files_;
  std::set<std::string, std::less<>> served_;
};

}  // namespace standin
