/*
 * Drives a StandinServer over HTTP with a client that talks to it the way the application does.
 * Each path is scripted with a status, a content type and a body, and the server answers any
 * method with that reply, matching the path exactly and answering unscripted paths with 404 and an
 * empty body. Every request is recorded with its method, its path, its content type and its form,
 * decoded and in the order it was sent. A log callback, passed at construction, is given each
 * request together with the status it was answered with.
 */
#include "tools/standin-server/StandinServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entriesOf(const platform::Dictionary& form) {
  Entries entries;
  for (const auto& [key, value] : form) entries.emplace_back(key, value.text());
  return entries;
}

class StandinServerTest : public ::testing::Test {
 protected:
  StandinServerTest() { client.set_url_encode(false); }  // send targets exactly as written

  // Builds the request by hand, so any method name can be sent and the target goes out exactly as
  // written.
  httplib::Result send(const std::string& method, const std::string& target) {
    httplib::Request request;
    request.method = method;
    request.path = target;
    return client.send(request);
  }

  // Declared before the client, so the server's port exists by the time the client is built from
  // it.
  standin::StandinServer server;
  httplib::Client client{"127.0.0.1", server.port()};
};

class ScriptedReplyTest : public StandinServerTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptedReplyTest, AnswersEveryMethodWithTheScriptedStatusTypeAndBody) {
  server.script("/walker/login", {201, "text/html", "<p>ok</p>"});

  const auto reply = send(GetParam(), "/walker/login");

  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 201);
  EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html");
  EXPECT_EQ(reply->body, "<p>ok</p>");
  ASSERT_EQ(server.requests().size(), 1u);
  // The method is recorded exactly as it was sent.
  EXPECT_EQ(server.requests()[0].method, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Methods, ScriptedReplyTest,
                         ::testing::Values("GET", "POST", "PUT", "PATCH", "DELETE"));

TEST_F(StandinServerTest, UnscriptedPathIsNotFoundWithAnEmptyBodyAndStillRecorded) {
  // A scripted path elsewhere does not stop an unscripted path from giving 404.
  server.script("/walker/login", {});

  const auto reply = client.Get("/walker/logout");

  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);
  EXPECT_EQ(reply->body, "");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/walker/logout");
}

TEST_F(StandinServerTest, DoubleSlashPathIsKeptAndMatchedExactly) {
  server.script("//walker/history", {200, "application/json", R"({"data":{}})"});

  // The doubled slash reaches the server as it is, because the client does not rewrite targets.
  const auto doubled = client.Get("//walker/history");
  const auto single = client.Get("/walker/history");

  ASSERT_TRUE(doubled);
  ASSERT_TRUE(single);
  EXPECT_EQ(doubled->body, R"({"data":{}})");
  // The path with a single slash matches no script and gives 404.
  EXPECT_EQ(single->status, 404);
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].path, "//walker/history");
}

TEST(StandinServerLogTest, TellsTheLogOfEachRequestOnceAnswered) {
  std::mutex logged;
  std::vector<std::pair<standin::RecordedRequest, int>> heard;
  // The callback is guarded by a mutex because the test also reads the list, under the same lock,
  // once both requests are done.
  standin::StandinServer server(0, [&](const standin::RecordedRequest& request, int status) {
    const std::lock_guard lock(logged);
    heard.emplace_back(request, status);
  });
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(client.Post("/walker/login", "phone=13800000000&password=123456",
                          "application/x-www-form-urlencoded"));
  // A 404 still counts as a reply, so the Result is true.
  ASSERT_TRUE(client.Get("/nowhere"));

  const std::lock_guard lock(logged);
  ASSERT_EQ(heard.size(), 2U);
  EXPECT_EQ(heard[0].first.path, "/walker/login");
  EXPECT_EQ(heard[0].first.form["phone"].text(), "13800000000");
  EXPECT_EQ(heard[0].second, 200);
  // The unscripted path is logged with the 404 it was answered with.
  EXPECT_EQ(heard[1].second, 404);
}

// Keys deliberately out of alphabetical order: the form must keep the order sent.
constexpr const char* kEncodedForm = "phone=138&note=a%26b&name=%E5%BC%A0+%E4%B8%89&alpha=";
// Shows each decoding step: %26 becomes &, the percent-escaped bytes with + become "张 三", and a
// key with nothing after = keeps an empty value.
const Entries kDecodedForm = {{"phone", "138"}, {"note", "a&b"}, {"name", "张 三"}, {"alpha", ""}};

TEST_F(StandinServerTest, RecordsAPostedFormDecodedInOrder) {
  ASSERT_TRUE(client.Post("/walker/order", kEncodedForm, "application/x-www-form-urlencoded"));

  const auto recorded = server.requests().at(0);
  EXPECT_EQ(recorded.method, "POST");
  EXPECT_EQ(recorded.path, "/walker/order");
  EXPECT_EQ(recorded.contentType, "application/x-www-form-urlencoded");
  // Compared as an ordered list, so a reordered or merged form fails the check.
  EXPECT_EQ(entriesOf(recorded.form), kDecodedForm);
}

TEST_F(StandinServerTest, RecordsAQueryDecodedInOrderWithThePathAlone) {
  ASSERT_TRUE(client.Get(std::string("/walker/order?") + kEncodedForm));

  const auto recorded = server.requests().at(0);
  EXPECT_EQ(recorded.method, "GET");
  // The query string is taken off the path and decoded into the form.
  EXPECT_EQ(recorded.path, "/walker/order");
  EXPECT_EQ(entriesOf(recorded.form), kDecodedForm);
}

TEST_F(StandinServerTest, RecordsTheTextFieldsOfAMultipartPost) {
  const httplib::MultipartFormDataItems parts = {
      {"token", "abc", "", ""},
      {"file", "\x89PNG", "photo.png", "image/png"},
  };
  ASSERT_TRUE(client.Post("/upload", parts));

  const auto recorded = server.requests().at(0);
  EXPECT_TRUE(recorded.contentType.starts_with("multipart/form-data"));
  // Only the text part is recorded; the file part is left out of the form.
  EXPECT_EQ(entriesOf(recorded.form), (Entries{{"token", "abc"}}));
}

}  // namespace
