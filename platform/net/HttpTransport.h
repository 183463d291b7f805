// HttpTransport: sends one HTTP request and hands the parsed reply back on the main queue.
//
// The reply is parsed as JSON when its content type is accepted (application/json, text/json,
// text/javascript, plus any extra type the request names, such as "text/html"). A 2xx reply with
// an accepted type and a body that yields no object (an empty body) is handed on as its text. A
// status outside 200-299, a body that is not valid JSON, a content type not accepted or a failed
// connection give a TransportError instead.
//
//   transport.send(request, [](Value reply, std::optional<TransportError> error) { ... });
//
// A request for a file (rawReply) takes any content type: a 2xx reply hands on its body as Bytes.
//
// Completions are never called synchronously from send().
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

struct TransportError {
  enum class Kind { Connection, Status, ContentType, Parse };
  Kind kind = Kind::Connection;
  int status = 0;  // the HTTP status when there was a reply
  std::string message = {};
  std::string body = {};  // what a reply with a failing status said, as received
};

struct MultipartFile {
  std::string field = {};
  std::string fileName = {};
  std::string contentType = {};
  Bytes data = {};
};

struct HttpRequest {
  // "POST" and "PUT" send the form in the body; any other method ("GET", "DELETE") sends it as
  // the query.
  std::string method = "POST";
  std::string url = {};
  Dictionary form = {};
  std::vector<MultipartFile> files = {};            // non-empty: a multipart POST
  std::vector<std::string> extraContentTypes = {};  // accepted besides the JSON types
  bool rawReply = false;  // the body as Bytes, unparsed, whatever its content type (an image)
  double timeoutSeconds = 60.0;
  // Optional: the fraction of the body sent so far (0 to 1), on the main queue, before the
  // completion.
  std::function<void(double fraction)> uploadProgress = {};
};

using HttpCompletion = std::function<void(Value reply, std::optional<TransportError> error)>;

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void send(HttpRequest request, HttpCompletion completion) = 0;
};

}  // namespace platform
