// CloudStorageClient: uploads bytes to the cloud-storage service under a key with an upload
// token, and reports the status code and the service's reply.
//
//   CloudStorageClient client(transport);
//   client.putData(jpeg, key, token,
//                  [](const StorageResponseInfo& info, const std::string& key, const Value& resp) {
//                    if (info.statusCode == 200) use(resp["key"]);
//                  },
//                  {.progressHandler = [&hud](const std::string&, double percent) {...},
//                   .checkCrc = true});
//
// The service takes an upload as a multipart POST at the address in the "StorageBaseAddress"
// setting (read at each upload): the text fields "token", "key" and, with the CRC check, "crc32"
// (the CRC-32 of the bytes, in decimal, which the service checks), and the bytes as the file part
// "file". It answers a stored upload with {"key": ..., "hash": ...} and serves the stored bytes at
// its address followed by the key. The token is a secret: it leaves in the request and nowhere
// else.
//
// The progress and the completion run on the main queue, the completion last and exactly once. A
// client may go away while its upload runs: the transport keeps the closures. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpTransport.h"

namespace platform::services {

struct StorageResponseInfo {
  // No HTTP status to report: the connection failed or the reply could not be read.
  static constexpr int kNoValidReply = -1;

  // 200 for any reply from 200 to 299, the status of any other reply, or kNoValidReply.
  int statusCode = kNoValidReply;
  // What went wrong; empty on success.
  std::string error;
};

struct StorageUploadOption {
  // The key and the fraction sent, 0 to 1.
  std::function<void(const std::string& key, double percent)> progressHandler = {};
  bool checkCrc = false;
};

class CloudStorageClient final {
 public:
  using Completion = std::function<void(const StorageResponseInfo& info, const std::string& key,
                                        const Value& resp)>;

  static constexpr double kUploadTimeoutSeconds = 600.0;

  explicit CloudStorageClient(std::shared_ptr<HttpTransport> transport);

  // The reply given to the completion is the service's parsed answer, or absent on failure.
  void putData(Bytes data, std::string key, std::string token, Completion completion,
               StorageUploadOption option = {});

  // CRC-32 (the zlib polynomial) of the bytes.
  static std::uint32_t crc32(const Bytes& data);

 private:
  std::shared_ptr<HttpTransport> transport_;
};

}  // namespace platform::services
