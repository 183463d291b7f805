#include "platform/net/CurlTransport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/net/OfflineSwitch.h"
#include "tools/standin-server/StandinServer.h"

namespace platform {
namespace {

// Bounds each run-loop wait, so a completion that never comes fails the test instead of hanging
// it.
constexpr TimeInterval kWaitSeconds = 15.0;

struct Outcome {
  bool done = false;
  Value reply;
  std::optional<TransportError> error;
};

class CurlTransportTest : public testing::Test {
 protected:
  // Sends through the real transport and runs the main loop until the completion has run.
  Outcome exchange(HttpRequest request) {
    // Shared ownership lets the completion write safely even if it runs after the wait has timed
    // out.
    auto outcome = std::make_shared<Outcome>();
    transport_->send(std::move(request), [outcome](Value reply, std::optional<TransportError> e) {
      *outcome = {true, std::move(reply), std::move(e)};
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return outcome->done; }, kWaitSeconds));
    return *outcome;
  }

  std::string url(const std::string& path) const { return server_.baseUrl() + path; }

  standin::StandinServer server_;
  // Held by pointer so tests can destroy the transport or replace it with one built differently.
  std::unique_ptr<CurlTransport> transport_ = std::make_unique<CurlTransport>();
};

// One reply scenario. `scripted` is what the server sends. `extraContentTypes` are types the
// request accepts beyond the JSON ones. An empty `error` means success is expected. `rawReply`
// asks for the body bytes unparsed.
struct ReplyCase {
  const char* name;
  standin::ScriptedReply scripted;
  std::vector<std::string> extraContentTypes;
  Value expected;
  std::optional<TransportError::Kind> error;
  bool rawReply = false;
};

class CurlReplyTest : public CurlTransportTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(CurlReplyTest, ReadsTheReply) {
  server_.script("/walker/reply", GetParam().scripted);
  const Outcome outcome = exchange({.url = url("walker/reply"),
                                    .extraContentTypes = GetParam().extraContentTypes,
                                    .rawReply = GetParam().rawReply});

  EXPECT_EQ(outcome.reply, GetParam().expected);
  // Both sides must agree that an error happened before its kind and status are compared.
  ASSERT_EQ(outcome.error.has_value(), GetParam().error.has_value());
  if (outcome.error) {
    EXPECT_EQ(outcome.error->kind, *GetParam().error);
    // The error carries the server's status even when the failure is a 200 with a bad type or bad
    // JSON.
    EXPECT_EQ(outcome.error->status, GetParam().scripted.status);
    // A refusal keeps what the server said, for whoever reports it.
    if (outcome.error->kind == TransportError::Kind::Status) {
      EXPECT_EQ(outcome.error->body, GetParam().scripted.body);
    }
  }
}

const Value kEnvelope = Dictionary{{"success", 1}, {"data", Dictionary{{"name", "张三"}}}};
// The JSON text of kEnvelope, sent as the body of the successful cases.
constexpr const char* kEnvelopeJson = R"({"success":1,"data":{"name":"张三"}})";

// The cases show several rules. Type matching ignores case and parameters, so "Text/JavaScript;
// charset=utf-8" counts as JSON. A 201 is a success. text/html passes only when the request lists
// it. An empty body is the text "" rather than a parse error. A 500 is a Status error. Raw replies
// return the bytes whatever their type, but a 404 still fails.
INSTANTIATE_TEST_SUITE_P(
    Replies, CurlReplyTest,
    testing::Values(
        ReplyCase{"JsonDictionary", {200, "application/json", kEnvelopeJson}, {}, kEnvelope, {}},
        ReplyCase{"JsonTypeWithParameters",
                  {201, "Text/JavaScript; charset=utf-8", kEnvelopeJson},
                  {},
                  kEnvelope,
                  {}},
        ReplyCase{"HtmlAcceptedWhenAsked",
                  {200, "text/html", kEnvelopeJson},
                  {"text/html"},
                  kEnvelope,
                  {}},
        ReplyCase{"HtmlRefusedWhenNotAsked",
                  {200, "text/html", kEnvelopeJson},
                  {},
                  Value(),
                  TransportError::Kind::ContentType},
        ReplyCase{"EmptyBodyIsEmptyText", {200, "application/json", ""}, {}, Value(""), {}},
        ReplyCase{"InvalidJson",
                  {200, "application/json", "{\"success\":"},
                  {},
                  Value(),
                  TransportError::Kind::Parse},
        ReplyCase{"ServerError",
                  {500, "application/json", kEnvelopeJson},
                  {},
                  Value(),
                  TransportError::Kind::Status},
        // A file's bytes pass untouched, zero bytes included, whatever the type says.
        ReplyCase{"RawFileOfAnyType",
                  {200, "image/png", std::string("\x89PNG\0\x01", 6)},
                  {},
                  Value(Bytes{0x89, 'P', 'N', 'G', 0, 1}),
                  {},
                  true},
        ReplyCase{"RawJsonIsNotParsed",
                  {200, "application/json", "{}"},
                  {},
                  Value(Bytes{'{', '}'}),
                  {},
                  true},
        ReplyCase{"RawMissingFile",
                  {404, "text/plain", "not found"},
                  {},
                  Value(),
                  TransportError::Kind::Status,
                  true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CurlTransportTest, PostSendsTheFormInOrderInTheBody) {
  server_.script("/walker/login", {200, "application/json", "{}"});
  // Spaces, "+", "&", "=", Chinese text and a float must all survive form encoding, in their
  // order.
  const Dictionary form{{"phone", "138 0000+1"},
                        {"password", "a&b=c"},
                        {"lat", Value::ofFloat(31.2f)},
                        {"name", "张三"}};
  exchange({.url = url("walker/login"), .form = form});

  ASSERT_EQ(server_.requests().size(), 1u);
  const standin::RecordedRequest seen = server_.requests()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
  // The server sees the keys in the order they were set, and the float arrives as the text "31.2".
  EXPECT_EQ(seen.form.keys(), form.keys());
  EXPECT_EQ(
      seen.form,
      (Dictionary{
          {"phone", "138 0000+1"}, {"password", "a&b=c"}, {"lat", "31.2"}, {"name", "张三"}}));
}

// PUT, like POST, puts the form in a urlencoded body.
TEST_F(CurlTransportTest, PutSendsTheFormInTheBody) {
  server_.script("/walker/profile", {200, "application/json", "{}"});
  exchange({.method = "PUT", .url = url("walker/profile"), .form = {{"name", "张三"}}});

  const standin::RecordedRequest seen = server_.requests().at(0);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.form, (Dictionary{{"name", "张三"}}));
}

TEST_F(CurlTransportTest, OtherMethodsSendTheFormAsAQuery) {
  server_.script("/walker/history", {200, "application/json", "[]"});
  // GET and DELETE append the form to any query the URL already has. The server sees "page" first,
  // the number 20 as "20", the space decoded, and a path without the query.
  for (const std::string method : {"GET", "DELETE"}) {
    const Outcome outcome = exchange({.method = method,
                                      .url = url("walker/history?page=1"),
                                      .form = {{"rows", 20}, {"q", "a b"}}});

    EXPECT_EQ(outcome.reply, Value(List{}));
    const standin::RecordedRequest seen = server_.requests().back();
    EXPECT_EQ(seen.method, method);
    EXPECT_EQ(seen.path, "/walker/history");
    EXPECT_EQ(seen.form, (Dictionary{{"page", "1"}, {"rows", "20"}, {"q", "a b"}}));
  }
}

// A file turns the request into a multipart POST, and each form field is sent as a part of it.
TEST_F(CurlTransportTest, FilesMakeAMultipartPostWithTheFormFields) {
  server_.script("/walker/upload", {200, "application/json", "{}"});
  exchange({.url = url("walker/upload"),
            .form = {{"walker_id", 7}},
            .files = {{.field = "picture",
                       .fileName = "temp.jpg",
                       .contentType = "image/jpg",
                       .data = {0xFF, 0xD8, 0xFF}}},
            .timeoutSeconds = 600});

  const standin::RecordedRequest seen = server_.requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_TRUE(seen.contentType.starts_with("multipart/form-data")) << seen.contentType;
  EXPECT_EQ(seen.form, (Dictionary{{"walker_id", "7"}}));
}

TEST_F(CurlTransportTest, ClosedPortIsAConnectionError) {
  // The server is started and destroyed inside the lambda, so nothing listens at its address when
  // the request is sent.
  const std::string closed = [] {
    standin::StandinServer gone;
    return gone.baseUrl();
  }();
  const Outcome outcome = exchange({.url = closed + "walker/login"});
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind, TransportError::Kind::Connection);
  // A connection failure carries a non-empty message.
  EXPECT_FALSE(outcome.error->message.empty());
}

TEST_F(CurlTransportTest, SilentServerTimesOut) {
  // A socket that accepts connections (the kernel's backlog does) but never answers.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  // Binds port 0 on loopback so the kernel picks a free port, which getsockname then reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

  // The connection succeeds but no reply ever comes, so the 0.3 s timeout fires. The transport
  // reports it as a Connection error.
  const Outcome outcome = exchange(
      {.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/walker/login",
       .timeoutSeconds = 0.3});
  // Closed only after exchange() has returned, so the socket keeps accepting for the whole
  // request.
  close(listener);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind, TransportError::Kind::Connection);
}

TEST_F(CurlTransportTest, DestroyingTheTransportDropsCompletionsWithoutHanging) {
  server_.script("/walker/ping", {200, "application/json", "{}"});
  int calls = 0;
  for (int i = 0; i < 4; ++i) {
    // Four requests are sent, and each completion counts its call.
    transport_->send({.url = url("walker/ping")}, [&calls](Value, auto) { ++calls; });
  }
  // Some replies are in flight and some already posted to the main queue by now.
  while (server_.requests().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Extra time lets more replies finish, so some completions are already queued when the transport
  // goes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  transport_.reset();
  // Draining the main queue after destruction must run none of the completions, not even the ones
  // already posted.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(calls, 0);
}

TEST_F(CurlTransportTest, AnOfflineDeviceSendsNothingAndFailsEachRequest) {
  // The switch is global, so it is turned off before any assertion. A failing ASSERT returns early
  // and would otherwise leave it on for later tests.
  OfflineSwitch::set(true);
  const Outcome offline = exchange({.url = url("walker/login"), .form = {{"phone", "1"}}});
  OfflineSwitch::set(false);

  ASSERT_TRUE(offline.error.has_value());
  EXPECT_EQ(offline.error->kind, TransportError::Kind::Connection);
  EXPECT_TRUE(offline.reply.isAbsent());
  // Offline, the request fails without reaching the server.
  EXPECT_TRUE(server_.requests().empty());

  // After the switch is turned off, the same transport sends again.
  EXPECT_FALSE(exchange({.url = url("walker/login")}).error.has_value());
  EXPECT_EQ(server_.requests().size(), 1U);
}

TEST_F(CurlTransportTest, ALineAroundTheDevicesNetworkReachesTheServerWhileItIsOffline) {
  // A transport built with Reach::Always ignores the offline switch.
  transport_ = std::make_unique<CurlTransport>(CurlTransport::Reach::Always);
  OfflineSwitch::set(true);
  const Outcome outcome = exchange({.url = url("standin/expect-report")});
  OfflineSwitch::set(false);
  EXPECT_EQ(server_.requests().size(), 1U);
  ASSERT_TRUE(outcome.error.has_value());
  // A status of 400 shows the reply came from the server; an offline refusal has no server answer
  // behind it.
  EXPECT_EQ(outcome.error->status, 400) << "answered by the server";
}

}  // namespace
}  // namespace platform
