/*
 * Sends HTTP requests through libcurl: send() configures a Transfer's easy handle on the caller's
 * thread and queues it to a Worker, whose thread drives all transfers on one multi handle. When a
 * transfer finishes, its status, content type and body become an HttpResult posted to the main run
 * loop. Each posted task holds a weak reference to alive_ and does nothing once the transport is
 * gone. Destroying the transport joins the worker, then drops in-flight transfers without calling
 * their completions.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpReply.h"
#include "platform/net/OfflineSwitch.h"

namespace platform {
namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MimeHandle = std::unique_ptr<curl_mime, MimeDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

// One request on its way. The easy handle is declared last so that it is cleaned up before the
// buffers and the form it points into; the pending-work token goes last of all.
struct Transfer {
  std::shared_ptr<RunLoop::PendingWork> pending = RunLoop::main().beginPendingWork();
  std::weak_ptr<const bool> transportAlive;
  HttpCompletion completion;
  std::function<void(double)> uploadProgress;
  // -1 never equals a real byte count, so the first call with a known total is reported even at 0
  // bytes.
  curl_off_t uploadedReported = -1;
  std::vector<std::string> extraContentTypes;
  bool rawReply = false;
  std::string responseBody;
  std::array<char, CURL_ERROR_SIZE> errorBuffer{};
  MimeHandle mime;
  EasyHandle easy{curl_easy_init()};
};

// Giving libcurl back the full size*count tells it every byte was taken; any other count would
// abort the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* transfer) {
  static_cast<Transfer*>(transfer)->responseBody.append(data, size * count);
  return size * count;
}

// Posts the fraction sent to the main queue whenever more of the body has gone.
int reportUploadProgress(void* data, curl_off_t, curl_off_t, curl_off_t uploadTotal,
                         curl_off_t uploaded) {
  Transfer& transfer = *static_cast<Transfer*>(data);
  // A total of 0 or less means the size isn't known yet; calls with no new bytes post nothing.
  // Returning 0 lets the transfer go on.
  if (uploadTotal <= 0 || uploaded == transfer.uploadedReported) return 0;
  transfer.uploadedReported = uploaded;
  const double fraction = static_cast<double>(uploaded) / static_cast<double>(uploadTotal);
  RunLoop::main().post(
      [alive = transfer.transportAlive, progress = transfer.uploadProgress, fraction] {
        if (!alive.expired()) progress(fraction);
      });
  return 0;
}

curl_mimepart* addMimePart(curl_mime* mime, const std::string& name, const void* data,
                           std::size_t size) {
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_name(part, name.c_str());
  curl_mime_data(part, static_cast<const char*>(data), size);
  return part;
}

// Each form value becomes a text part holding its description(), then one part per file with its
// file name and, when set, its content type.
MimeHandle buildMultipart(CURL* easy, const HttpRequest& request) {
  MimeHandle mime(curl_mime_init(easy));
  for (const auto& [key, value] : request.form) {
    const std::string text = value.description();
    addMimePart(mime.get(), std::string(key), text.data(), text.size());
  }
  for (const MultipartFile& file : request.files) {
    curl_mimepart* part = addMimePart(mime.get(), file.field, file.data.data(), file.data.size());
    curl_mime_filename(part, file.fileName.c_str());
    if (!file.contentType.empty()) curl_mime_type(part, file.contentType.c_str());
  }
  return mime;
}

std::string urlWithQuery(const std::string& url, const Dictionary& form) {
  if (form.empty()) return url;
  // An address that already has a query gets '&' before the encoded form; any other gets '?'.
  return url + (url.find('?') == std::string::npos ? '?' : '&') + FormEncoding::encode(form);
}

void configure(Transfer& transfer, const HttpRequest& request) {
  CURL* easy = transfer.easy.get();
  // No signals, so libcurl can run on the worker thread; only http and https are allowed, for the
  // first address and for every redirect.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, CurlTransport::kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // 0 or less sets no limit; 2.5 seconds becomes 2500 ms, covering connection and transfer
  // together.
  if (request.timeoutSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  }
  // The buffer, body and form live in the Transfer that owns the handle, whose unique_ptr keeps
  // its address fixed while libcurl writes through these pointers.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer.data());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  if (transfer.uploadProgress) {
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportUploadProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  }

  // Files force a multipart POST; request.method isn't read in this branch.
  if (!request.files.empty()) {
    transfer.mime = buildMultipart(easy, request);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime.get());
  } else if (request.method == "POST" || request.method == "PUT") {
    // The library's default Content-Type for a POST body is application/x-www-form-urlencoded.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // libcurl copies this body and every string option such as the URL, so the temporaries may go
    // away after the call.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, FormEncoding::encode(request.form).c_str());
    if (request.method == "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
  } else {
    curl_easy_setopt(easy, CURLOPT_URL, urlWithQuery(request.url, request.form).c_str());
    // HTTPGET resets the handle to a bodiless GET; another verb, such as DELETE, is then sent by
    // name with the form in the query.
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    if (request.method != "GET") {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
  }
}

HttpResult resultOf(Transfer& transfer, CURLcode code) {
  // A transport failure gives an empty reply and a Connection error, preferring libcurl's detailed
  // message in the buffer over the code's generic text.
  if (code != CURLE_OK) {
    const std::string message =
        transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer.data() : curl_easy_strerror(code);
    return {Value(), TransportError{.kind = TransportError::Kind::Connection, .message = message}};
  }
  long status = 0;
  const char* contentType = nullptr;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_TYPE, &contentType);
  if (transfer.rawReply) return HttpReply::readRaw(static_cast<int>(status), transfer.responseBody);
  return HttpReply::read(static_cast<int>(status), contentType != nullptr ? contentType : "",
                         transfer.responseBody, transfer.extraContentTypes);
}

}  // namespace

// Owns the multi handle and the thread that drives it. Transfers arrive through a locked queue;
// everything else is touched by the worker thread only, until the destructor has joined it.
class CurlTransport::Worker final {
 public:
  // thread_ is declared last, so every other member exists before run() starts.
  Worker() : thread_([this] { run(); }) {}

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_.get());
    // Once joined, only this thread touches active_; member destruction then frees the transfers
    // before multi_, releasing their pending-work tokens.
    thread_.join();
    // Cancels what is in flight; the completions are let go here, on the owner's thread.
    for (const auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_.get(), easy);
  }

  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void add(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_.get());
  }

 private:
  static constexpr int kPollMilliseconds = 1000;

  // The loop ends only when takeIncoming() sees stopping_; each round waits at most
  // kPollMilliseconds unless a socket is ready or a wakeup arrives.
  void run() {
    while (takeIncoming()) {
      int running = 0;
      curl_multi_perform(multi_.get(), &running);
      finishDone();
      curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
  }

  // Moves the queued transfers onto the multi handle; false once the transport is going away.
  bool takeIncoming() {
    std::vector<std::unique_ptr<Transfer>> arrived;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      arrived.swap(incoming_);
    }
    for (auto& transfer : arrived) {
      CURL* easy = transfer->easy.get();
      curl_multi_add_handle(multi_.get(), easy);
      active_.emplace(easy, std::move(transfer));
    }
    return true;
  }

  void finishDone() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = active_.find(message->easy_handle);
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(multi_.get(), found->first);
      // The result is built before the erase because it reads the Transfer's handle, error buffer
      // and body.
      post(*found->second, resultOf(*found->second, code));
      // The transfer, and with it its pending-work token, goes only after its reply is posted.
      active_.erase(found);
    }
  }

  static void post(Transfer& transfer, HttpResult result) {
    // The completion is moved into the task, so it outlives the Transfer, which the worker
    // destroys right after posting.
    RunLoop::main().post([alive = transfer.transportAlive,
                          completion = std::move(transfer.completion),
                          result = std::move(result)]() mutable {
      if (!alive.expired() && completion)
        completion(std::move(result.reply), std::move(result.error));
    });
  }

  MultiHandle multi_{curl_multi_init()};  // first: goes after every transfer
  std::map<CURL*, std::unique_ptr<Transfer>> active_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};

CurlTransport::CurlTransport(Reach reach) : reach_(reach) {
  static std::once_flag initialised;
  // curl_global_init must run once per process before any handle exists; call_once ensures that
  // across threads.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_ = std::make_unique<Worker>();
}

CurlTransport::~CurlTransport() = default;

void CurlTransport::send(HttpRequest request, HttpCompletion completion) {
  // Checked at send time: a request already sent when the switch turns on still completes.
  if (reach_ == Reach::DeviceNetwork && OfflineSwitch::isOn()) {
    failOffline(std::move(completion));
    return;
  }
  // After add() only the worker thread touches this Transfer; the handoff goes through the
  // worker's locked queue.
  auto transfer = std::make_unique<Transfer>();
  transfer->extraContentTypes = std::move(request.extraContentTypes);
  transfer->rawReply = request.rawReply;
  transfer->completion = std::move(completion);
  transfer->uploadProgress = std::move(request.uploadProgress);
  transfer->transportAlive = alive_;
  configure(*transfer, request);
  worker_->add(std::move(transfer));
}

void CurlTransport::failOffline(HttpCompletion completion) {
  RunLoop::main().post(
      [alive = std::weak_ptr<const bool>(alive_), completion = std::move(completion)] {
        if (!alive.expired() && completion) {
          completion(Value(), TransportError{.kind = TransportError::Kind::Connection,
                                             .message = std::string(kOfflineMessage)});
        }
      });
}

}  // namespace platform
