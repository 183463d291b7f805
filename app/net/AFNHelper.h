// AFNHelper: sends one request to the dispatch server and hands the parsed reply to one closure.
// The address is a base address from the settings ("ServerBaseAddress", or
// "ServerSecondBaseAddress" for paths that contain "application") followed by the path; the form
// gets "version" (the application's short version string) added. The request's time-out is a
// setting too (requestTimeoutSeconds()).
//
//   platform::Dictionary form{{"walker_id", walkerId}, {"token", token}};
//   AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
//       "walker/order-detail", &form, [](Value reply, std::optional<TransportError> error) {...});
//
// The request keeps the object alive until it has ended. Replies arrive on the main queue through
// the process's transport (a CurlTransport unless a test sets another). Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/HttpTransport.h"

namespace platform::ui {
class Image;
}

class AFNHelper final : public platform::Object, public std::enable_shared_from_this<AFNHelper> {
 public:
  // (the parsed reply, or the body's text when it yielded no object; none) on success, (none, the
  // transport error) on failure.
  using Block =
      std::function<void(platform::Value reply, std::optional<platform::TransportError> error)>;

  static constexpr double kUploadTimeoutSeconds = 600.0;
  // Used when the setting "RequestTimeoutSeconds" is missing or not above 0.
  static constexpr double kDefaultRequestTimeoutSeconds = 60.0;

  // How long a request to the dispatch server may take before it ends without a reply: the
  // setting "RequestTimeoutSeconds" (a scenario shortens it to meet a server that does not
  // answer), else kDefaultRequestTimeoutSeconds. Uploads take kUploadTimeoutSeconds.
  static double requestTimeoutSeconds();

  static std::shared_ptr<AFNHelper> initWithRequestMethod(std::string method);

  // The transport every request goes through; a CurlTransport is made on first use when none
  // was set.
  static void setTransport(std::shared_ptr<platform::HttpTransport> transport);

  const std::string& strReqMethod() const { return strReqMethod_; }
  void setStrReqMethod(std::string method) { strReqMethod_ = std::move(method); }

  // Sends `form` as a POST when strReqMethod() is "POST", else as the query of a GET; returns at
  // once. The caller's form, when given, gets "version" set.
  void getDataFromPath(std::string_view path, platform::Dictionary* form, Block block);
  // Uploads `image` as a JPEG file part ("picture") of a multipart POST with the form's fields;
  // nothing happens when the image yields no JPEG data.
  void getDataFromPath(std::string_view path, const platform::Dictionary* form,
                       const std::shared_ptr<const platform::ui::Image>& image, Block block);

 private:
  explicit AFNHelper(std::string method) : strReqMethod_(std::move(method)) {}

  void send(platform::HttpRequest request, Block block);

  std::string strReqMethod_;
  Block block_;
};
