/*
 * Builds each dispatch-server request from settings and hands it to one process-wide transport,
 * kept in a function-local slot that every helper shares. The first overload picks a base address
 * by whether the path contains the second-server marker, joins it with the path and escapes the
 * result; the upload overload always uses the first server. Both end in send, which keeps the
 * caller's closure in block_ and gives the transport a completion holding the helper's shared_ptr.
 * shared_from_this needs an existing shared owner, so helpers come only from
 * initWithRequestMethod, and the constructor stays private.
 */
#include "app/net/AFNHelper.h"

#include <cmath>
#include <utility>

#include "app/net/TransportSlot.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/FormEncoding.h"
#include "platform/ui/Image.h"

using platform::Dictionary;
using platform::HttpRequest;
using platform::HttpTransport;
using platform::TransportError;
using platform::Value;

namespace {

// Matched anywhere in the path: "application/list" goes to "ServerSecondBaseAddress",
// "walker/track" to "ServerBaseAddress".
constexpr std::string_view kSecondServerMarker = "application";
constexpr double kJpegQuality = 1.0;

// Built on first use, so it does not depend on the order in which other files' statics are
// initialised.
TransportSlot& transportSlot() {
  static TransportSlot slot;
  return slot;
}

std::string baseAddress(std::string_view setting) {
  return platform::Bundle::setting(setting).text();
}

// Base and path are joined first and then escaped as one string, so the base address is escaped
// too.
std::string addressOf(std::string_view base, std::string_view path) {
  std::string address(base);
  address += path;
  return platform::FormEncoding::percentEscapeUrl(address);
}

}  // namespace

double AFNHelper::requestTimeoutSeconds() {
  const double seconds = platform::Bundle::setting("RequestTimeoutSeconds").doubleValue();
  // A setting of 0, a negative number, NaN or infinity gives the default: -5 gives 60 seconds.
  return std::isfinite(seconds) && seconds > 0 ? seconds : kDefaultRequestTimeoutSeconds;
}

std::shared_ptr<AFNHelper> AFNHelper::initWithRequestMethod(std::string method) {
  return std::shared_ptr<AFNHelper>(new AFNHelper(std::move(method)));
}

void AFNHelper::setTransport(std::shared_ptr<HttpTransport> transport) {
  transportSlot().set(std::move(transport));
}

void AFNHelper::getDataFromPath(std::string_view path, Dictionary* form, Block block) {
  const bool second = path.find(kSecondServerMarker) != std::string_view::npos;
  HttpRequest request{
      .method = strReqMethod_ == "POST" ? "POST" : "GET",
      .url = addressOf(baseAddress(second ? "ServerSecondBaseAddress" : "ServerBaseAddress"), path),
      .extraContentTypes = {"text/html"},
      .timeoutSeconds = requestTimeoutSeconds(),
  };
  // The caller's dictionary is changed in place and keeps "version" afterwards; a null form sends
  // neither a form nor "version".
  if (form != nullptr) {
    form->set("version", platform::Bundle::shortVersionString());
    request.form = *form;
  }
  send(std::move(request), std::move(block));
}

void AFNHelper::getDataFromPath(std::string_view path, const Dictionary* form,
                                const std::shared_ptr<const platform::ui::Image>& image,
                                Block block) {
  // When there is no JPEG, block is never called, so a caller waiting on it gets no answer.
  // Uploads add no "version".
  platform::Bytes jpeg = image != nullptr ? image->jpegData(kJpegQuality) : platform::Bytes();
  if (jpeg.empty()) return;
  HttpRequest request{
      .method = "POST",
      .url = addressOf(baseAddress("ServerBaseAddress"), path),
      .form = form != nullptr ? *form : Dictionary(),
      .files = {{.field = "picture",
                 .fileName = "temp.jpg",
                 .contentType = "image/jpg",
                 .data = std::move(jpeg)}},
      .timeoutSeconds = kUploadTimeoutSeconds,
  };
  send(std::move(request), std::move(block));
}

void AFNHelper::send(HttpRequest request, Block block) {
  block_ = std::move(block);
  // The completion holds the helper, so it lives until its request has ended.
  transportSlot().get()->send(
      std::move(request),
      [self = shared_from_this()](Value reply, std::optional<TransportError> error) {
        // An empty closure drops the reply.
        if (self->block_) self->block_(std::move(reply), std::move(error));
      });
}
