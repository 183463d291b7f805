/*
 * Builds one multipart upload per putData call and sends it through the shared transport. The
 * form, the file part and the closures each hold their own copy of the key. responseInfo turns the
 * transport's outcome into a status code and message for the completion. The reply value is passed
 * through unchanged.
 */
#include "platform/services/CloudStorageClient.h"

#include <zlib.h>

#include <optional>
#include <utility>

#include "platform/foundation/Bundle.h"

namespace platform::services {
namespace {

constexpr int kSucceeded = 200;
constexpr const char* kFileField = "file";
constexpr const char* kFileType = "application/octet-stream";

StorageResponseInfo responseInfo(const std::optional<TransportError>& error) {
  // Any accepted reply is reported as 200, whatever its 2xx status.
  if (!error) return {.statusCode = kSucceeded, .error = {}};
  // Only a Status error carries a real HTTP status; connection, content-type and parse failures
  // map to kNoValidReply.
  const bool answered = error->kind == TransportError::Kind::Status;
  return {.statusCode = answered ? error->status : StorageResponseInfo::kNoValidReply,
          .error = error->message};
}

}  // namespace

CloudStorageClient::CloudStorageClient(std::shared_ptr<HttpTransport> transport)
    : transport_(std::move(transport)) {}

void CloudStorageClient::putData(Bytes data, std::string key, std::string token,
                                 Completion completion, StorageUploadOption option) {
  // The key is copied, not moved, because the file name and both closures also need it.
  Dictionary form{{"token", std::move(token)}, {"key", key}};
  // Stored as a 64-bit integer so a CRC above 2^31 keeps its unsigned value when sent in decimal.
  if (option.checkCrc) form.set("crc32", Value(static_cast<std::int64_t>(crc32(data))));
  HttpRequest request{
      .method = "POST",
      .url = Bundle::setting("StorageBaseAddress").text(),
      .form = std::move(form),
      .files = {{.field = kFileField,
                 .fileName = key,
                 .contentType = kFileType,
                 .data = std::move(data)}},
      .timeoutSeconds = kUploadTimeoutSeconds,
  };
  // Without a handler the request keeps no progress callback at all.
  if (option.progressHandler) {
    request.uploadProgress = [key, progress = std::move(option.progressHandler)](double fraction) {
      progress(key, fraction);
    };
  }
  // The closure keeps its own copy of the key, so the completion can name it after this client is
  // gone.
  transport_->send(std::move(request), [key, completion = std::move(completion)](
                                           Value reply, std::optional<TransportError> error) {
    if (completion) completion(responseInfo(error), key, reply);
  });
}

std::uint32_t CloudStorageClient::crc32(const Bytes& data) {
  // crc32_z(0, nullptr, 0) yields zlib's starting value; empty data therefore gives that value
  // unchanged, which is 0.
  return static_cast<std::uint32_t>(::crc32_z(::crc32_z(0, nullptr, 0), data.data(), data.size()));
}

}  // namespace platform::services
