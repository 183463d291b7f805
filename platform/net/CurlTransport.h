// CurlTransport: the real HttpTransport, on libcurl.
//
// One worker thread drives every transfer of the transport; completions are posted to the main
// queue, and each transfer holds a RunLoop::PendingWork token until it has posted, so
// RunLoop::main().runUntilIdle() waits for replies. TLS peer and host verification are always on,
// redirects (http and https only) are followed up to kMaxRedirects, and each request's
// timeoutSeconds bounds the whole exchange.
//
//   CurlTransport transport;
//   transport.send({.url = base + "walker/login", .form = {{"phone", phone}}},
//                  [](Value reply, std::optional<TransportError> error) { ... });
//
// While the OfflineSwitch is on, a request of the application is not sent: it fails with a
// connection error (kOfflineMessage) on the main queue. A transport made with Reach::Always (the
// device's own line to the stand-in server) sends all the same.
//
// send() may be called from any thread; the transport is made and destroyed on the main thread.
// Destroying it cancels the transfers in flight: their completions are never called.
#pragma once

#include <memory>
#include <string_view>

#include "platform/net/HttpTransport.h"

namespace platform {

class CurlTransport final : public HttpTransport {
 public:
  static constexpr long kMaxRedirects = 10;
  static constexpr std::string_view kOfflineMessage = "the device is offline";

  // Whether requests go through the device's network, which the OfflineSwitch cuts, or around it.
  enum class Reach { DeviceNetwork, Always };

  explicit CurlTransport(Reach reach = Reach::DeviceNetwork);
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void send(HttpRequest request, HttpCompletion completion) override;

 private:
  class Worker;
  void failOffline(HttpCompletion completion);
  std::unique_ptr<Worker> worker_;
  Reach reach_ = Reach::DeviceNetwork;
  // Replies posted before the transport is destroyed are dropped once it is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform
