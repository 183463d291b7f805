// FakeTransport: an HttpTransport for unit tests. It records every request and lets the test
// answer each one (with a reply, a body text, a transport error, or never) in any order. Answers
// reach the completion through the main queue, never from inside send() or the answering call.
//
//   auto transport = std::make_shared<FakeTransport>();
//   helper.getDataFromPath("walker/login", form, block);          // sends through the fake
//   EXPECT_EQ(transport->requests()[0].form["phone"], Value("138"));
//   transport->replyText(transport->indexOf("walker/login"), R"({"success":1})");
//   RunLoop::main().runUntilIdle();                               // the block runs now
//
// Main thread only. The answering calls throw std::out_of_range for a request that does not exist
// or was answered already, so a test that answers the wrong request fails loudly.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace platform {

class FakeTransport final : public HttpTransport {
 public:
  struct Request {
    std::string method;
    std::string url;
    // The form as it would leave: each value as the text the real transport sends, in order.
    Dictionary form;
    std::vector<MultipartFile> files;
    std::vector<std::string> extraContentTypes;
    bool rawReply = false;
    double timeoutSeconds = 0;
    bool answered = false;
  };

  FakeTransport() = default;
  FakeTransport(const FakeTransport&) = delete;
  FakeTransport& operator=(const FakeTransport&) = delete;

  void send(HttpRequest request, HttpCompletion completion) override;

  const std::vector<Request>& requests() const { return requests_; }
  std::size_t pendingCount() const;
  // The latest request; the latest whose address path (without the query) ends with `path`.
  std::size_t lastIndex() const;
  std::size_t indexOf(std::string_view path) const;

  // The completion receives (reply, none); Bytes answer a request for a file (rawReply).
  void reply(std::size_t index, Value reply);
  // A 200 reply of type application/json with this body, read as the real transport reads it:
  // JSON gives the parsed value, an empty body its text, anything else a Parse error.
  void replyText(std::size_t index, std::string_view body);
  // The completion receives (none, error).
  void fail(std::size_t index, TransportError error);
  // The request's uploadProgress receives the fraction, through the main queue; nothing when the
  // request has none.
  void progress(std::size_t index, double fraction);

 private:
  void answer(std::size_t index, Value reply, std::optional<TransportError> error);
  // Throws std::out_of_range for a request that does not exist or was answered already.
  void checkUnanswered(std::size_t index) const;

  std::vector<Request> requests_;
  std::vector<HttpCompletion> completions_;                   // parallel to requests_
  std::vector<std::function<void(double)>> upload_progress_;  // parallel to requests_
  // Answers posted before the fake is destroyed are dropped once it is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform
