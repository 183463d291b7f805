/*
 * Tests FakeTransport, which records each sent request and lets a test answer, fail or report
 * progress on it by index. Answers and progress are posted to RunLoop::main(), so they reach the
 * completion only when that loop runs and never inside the call that gives them. send tags each
 * request, so received_ shows which completions ran and in what order. The tests also cover path
 * lookup, how reply text is parsed, out-of-range and repeated answers, and dropping posted answers
 * when the transport is destroyed.
 */
#include "platform/net/FakeTransport.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

// What one completion received.
struct Received {
  // The tag given to send, not the transport's index.
  int request;
  Value reply;
  std::optional<TransportError> error;
};

class FakeTransportTest : public testing::Test {
 protected:
  void send(int tag, HttpRequest request = {.url = "http://h/walker/ping"}) {
    fake_.send(std::move(request), [this, tag](Value reply, std::optional<TransportError> error) {
      // Each completion appends one entry, so the order of received_ is the order of delivery.
      received_.push_back({tag, std::move(reply), std::move(error)});
    });
  }

  FakeTransport fake_;
  std::vector<Received> received_;
};

TEST_F(FakeTransportTest, RecordsRequestsWithTheFormAsItWouldLeave) {
  send(0, {.method = "GET",
           .url = "http://h/walker/login?x=1",
           .form = {{"phone", "138 0000"}, {"lat", Value::ofFloat(31.2f)}, {"id", 7}},
           .files = {{.field = "picture",
                      .fileName = "temp.jpg",
                      .contentType = "image/jpg",
                      .data = {1, 2}}},
           .extraContentTypes = {"text/html"},
           .timeoutSeconds = 600});

  ASSERT_EQ(fake_.requests().size(), 1u);
  const FakeTransport::Request& request = fake_.requests()[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.url, "http://h/walker/login?x=1");
  EXPECT_EQ(request.form.keys(), (std::vector<std::string>{"phone", "lat", "id"}));
  // The float 31.2f reads back as "31.2" and the integer as "7", and the keys keep the order they
  // were given in.
  EXPECT_EQ(request.form["lat"].text(), "31.2");
  EXPECT_EQ(request.form["id"].text(), "7");
  ASSERT_EQ(request.files.size(), 1u);
  EXPECT_EQ(request.files[0].data, (Bytes{1, 2}));
  EXPECT_EQ(request.extraContentTypes, std::vector<std::string>{"text/html"});
  EXPECT_EQ(request.timeoutSeconds, 600);
  EXPECT_EQ(fake_.indexOf("walker/login"), 0u);
}

TEST_F(FakeTransportTest, AnswersArriveOnlyThroughTheMainQueueInTheOrderGiven) {
  for (int tag = 0; tag < 3; ++tag) send(tag);
  EXPECT_EQ(fake_.pendingCount(), 3u);

  // Request 2 is answered before request 0, and request 1 stays pending.
  fake_.reply(2, Dictionary{{"success", 1}});
  fake_.fail(0, {.kind = TransportError::Kind::Status, .status = 500});
  EXPECT_TRUE(received_.empty()) << "an answer must never be delivered synchronously";
  EXPECT_EQ(fake_.pendingCount(), 1u);

  RunLoop::main().runUntilIdle();
  ASSERT_EQ(received_.size(), 2u);
  // Answers are delivered in the order they were given, not the order the requests were sent.
  EXPECT_EQ(received_[0].request, 2);
  EXPECT_EQ(received_[0].reply["success"], Value(1));
  EXPECT_FALSE(received_[0].error);
  EXPECT_EQ(received_[1].request, 0);
  EXPECT_TRUE(received_[1].reply.isAbsent());
  ASSERT_TRUE(received_[1].error);
  EXPECT_EQ(received_[1].error->status, 500);
}

TEST_F(FakeTransportTest, IndexOfFindsTheLatestRequestToAPath) {
  send(0, {.url = "http://h//walker/history"});
  send(1, {.url = "http://h/walker/login"});
  send(2, {.url = "http://h//walker/history?page=2"});

  // The doubled slash and the query string still match, and the latest matching request wins.
  EXPECT_EQ(fake_.indexOf("walker/history"), 2u);
  EXPECT_EQ(fake_.indexOf("walker/login"), 1u);
  EXPECT_EQ(fake_.lastIndex(), 2u);
  // A path no request used throws rather than returning an index.
  EXPECT_THROW(fake_.indexOf("walker/unknown"), std::out_of_range);
}

TEST_F(FakeTransportTest, AnsweringTwiceOrOutOfRangeThrows) {
  // With no requests there is no last index.
  EXPECT_THROW(fake_.lastIndex(), std::out_of_range);
  send(0);
  fake_.reply(0, Value("first"));
  // A request can be answered only once, and index 1 was never sent.
  EXPECT_THROW(fake_.reply(0, Value("second")), std::out_of_range);
  EXPECT_THROW(fake_.replyText(1, "{}"), std::out_of_range);
  RunLoop::main().runUntilIdle();
  // Only the first reply is delivered.
  EXPECT_EQ(received_.size(), 1u);
}

TEST_F(FakeTransportTest, ProgressReachesTheRequestThroughTheMainQueueUntilItIsAnswered) {
  std::vector<double> fractions;
  send(0, {.url = "http://h/upload",
           .uploadProgress = [&fractions](double f) { fractions.push_back(f); }});
  send(1);

  fake_.progress(0, 0.25);
  // Progress for a request without a closure is accepted and has no effect.
  fake_.progress(1, 0.5);  // a request without a progress closure hears nothing
  EXPECT_TRUE(fractions.empty()) << "never from inside the driving call";
  fake_.progress(0, 1.0);
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(fractions, (std::vector{0.25, 1.0}));

  fake_.reply(0, Value());
  // Once a request is answered, or for an index never sent, progress throws.
  EXPECT_THROW(fake_.progress(0, 1.0), std::out_of_range);
  EXPECT_THROW(fake_.progress(2, 1.0), std::out_of_range);
}

struct TextCase {
  const char* name;
  const char* body;
  Value reply;
  std::optional<TransportError::Kind> error;
};

class FakeTransportTextTest : public FakeTransportTest,
                              public testing::WithParamInterface<TextCase> {};

TEST_P(FakeTransportTextTest, ReadsBodiesAsTheRealTransportDoes) {
  send(0);
  // The body is parsed as JSON. An empty body gives empty text, and a body that is not JSON gives
  // a default Value with a Parse error.
  fake_.replyText(0, GetParam().body);
  RunLoop::main().runUntilIdle();

  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].reply, GetParam().reply);
  EXPECT_EQ(received_[0].error.has_value(), GetParam().error.has_value());
  // The error kind is compared only when both sides have an error.
  if (received_[0].error && GetParam().error) {
    EXPECT_EQ(received_[0].error->kind, *GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, FakeTransportTextTest,
    testing::Values(TextCase{"Json", R"({"success":1})", Dictionary{{"success", 1}}, std::nullopt},
                    TextCase{"EmptyBodyIsEmptyText", "", Value(""), std::nullopt},
                    TextCase{"InvalidJson", "<html>", Value(), TransportError::Kind::Parse}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FakeTransportTest, AnswersPostedBeforeDestructionAreDropped) {
  auto fake = std::make_unique<FakeTransport>();
  bool called = false;
  fake->send({}, [&called](Value, std::optional<TransportError>) { called = true; });
  // The reply is posted but not yet delivered when the transport is destroyed, so the completion
  // never runs.
  fake->reply(0, Value(1));
  fake.reset();
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
