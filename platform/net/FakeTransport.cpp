/*
 * Records each sent request in three parallel vectors (the request, its completion and its
 * upload-progress callback) and lets a test answer or fail any of them later by index. Every
 * answer and progress report is posted to the main run loop and dropped if alive_ has gone by
 * then. An answered request keeps its record and index but cannot be answered again.
 */
#include "platform/net/FakeTransport.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpReply.h"

namespace platform {
namespace {

std::string_view pathOf(std::string_view url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

void FakeTransport::send(HttpRequest request, HttpCompletion completion) {
  requests_.push_back({.method = std::move(request.method),
                       .url = std::move(request.url),
                       .form = FormEncoding::decode(FormEncoding::encode(request.form)),
                       .files = std::move(request.files),
                       .extraContentTypes = std::move(request.extraContentTypes),
                       .rawReply = request.rawReply,
                       .timeoutSeconds = request.timeoutSeconds});
  completions_.push_back(std::move(completion));
  upload_progress_.push_back(std::move(request.uploadProgress));
}

std::size_t FakeTransport::pendingCount() const {
  return static_cast<std::size_t>(
      std::ranges::count_if(requests_, [](const Request& r) { return !r.answered; }));
}

std::size_t FakeTransport::lastIndex() const {
  if (requests_.empty()) throw std::out_of_range("FakeTransport: no request was sent");
  return requests_.size() - 1;
}

std::size_t FakeTransport::indexOf(std::string_view path) const {
  // Walks backwards so the latest match wins; `i-- > 0` tests before decrementing, so index 0 is
  // checked and the loop never wraps. pathOf cuts at '?' or '#', so "walker/login?id=3" still
  // matches "walker/login".
  for (std::size_t i = requests_.size(); i-- > 0;) {
    if (pathOf(requests_[i].url).ends_with(path)) return i;
  }
  throw std::out_of_range("FakeTransport: no request to " + std::string(path));
}

void FakeTransport::reply(std::size_t index, Value reply) {
  answer(index, std::move(reply), std::nullopt);
}

void FakeTransport::replyText(std::size_t index, std::string_view body) {
  // Status 200 and no extra content types, so the body is read exactly like a JSON reply from a
  // server.
  HttpResult result = HttpReply::read(200, "application/json", body, {});
  answer(index, std::move(result.reply), std::move(result.error));
}

void FakeTransport::fail(std::size_t index, TransportError error) {
  answer(index, Value(), std::move(error));
}

void FakeTransport::progress(std::size_t index, double fraction) {
  checkUnanswered(index);
  if (!upload_progress_[index]) return;
  RunLoop::main().post(
      [alive = std::weak_ptr<const bool>(alive_), progress = upload_progress_[index], fraction] {
        if (!alive.expired()) progress(fraction);
      });
}

void FakeTransport::checkUnanswered(std::size_t index) const {
  if (index >= requests_.size() || requests_[index].answered) {
    throw std::out_of_range("FakeTransport: request " + std::to_string(index) +
                            " does not exist or was answered already");
  }
}

void FakeTransport::answer(std::size_t index, Value reply, std::optional<TransportError> error) {
  checkUnanswered(index);
  // Marked answered before posting, so a second answer for the same index throws at once even
  // before the first completion runs; the progress callback is cleared with it.
  requests_[index].answered = true;
  upload_progress_[index] = nullptr;
  RunLoop::main().post([alive = std::weak_ptr<const bool>(alive_),
                        completion = std::move(completions_[index]), reply = std::move(reply),
                        error = std::move(error)]() mutable {
    if (!alive.expired() && completion) completion(std::move(reply), std::move(error));
  });
}

}  // namespace platform
