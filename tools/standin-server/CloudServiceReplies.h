// CloudServiceReplies: the stand-in server's default answers for the cloud storage and the app
// store, so that the demo uploads photos and checks for updates without a script.
// "/storage/" takes a multipart upload: it needs a "token" and a "key" (401 and 400 without them),
// checks the bytes against "crc32" when given (406 on a mismatch) and answers {"key": <key>}.
// "/lookup" answers one release of version 1.0.0, the version the application ships with, so
// the demo offers no update. A scripted reply for the same path takes precedence.
//
//   if (auto reply = CloudServiceReplies::answer(path, form, file.content)) respond(*reply);
//
// Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"
#include "tools/standin-server/StandinServer.h"

namespace standin::CloudServiceReplies {

// The answer for a request to `path` with the decoded text fields `form` and the content of its
// file part "file" (empty when it has none); none for other paths.
std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form,
                                    std::string_view file);

}  // namespace standin::CloudServiceReplies
