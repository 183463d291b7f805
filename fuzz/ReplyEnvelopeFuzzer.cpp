// Fuzz target: a server reply body from arbitrary bytes. The body is read as the HTTP transport
// reads a 200 JSON reply, then goes through each of ResponseModel's five entry points with the
// classes and member names the server facades use, every entity class included, and through the
// typed handlers the facades hand their callers' results with. Whatever the body, exactly one
// closure runs, the mapped list has one entry per class, and the entities it holds can be read
// back, also as the passenger card reads an order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/Announcement.h"
#include "app/model/BatchOrder.h"
#include "app/model/Bill.h"
#include "app/model/Locales.h"
#include "app/model/ObjClass.h"
#include "app/model/Order.h"
#include "app/model/Owner.h"
#include "app/model/UsedRoute.h"
#include "app/model/VLPassengerEntity.h"
#include "app/model/WalkLocation.h"
#include "app/model/Walker.h"
#include "app/model/WalkerType.h"
#include "app/net/FacadeReply.h"
#include "app/net/Pagination.h"
#include "app/net/ResponseModel.h"
#include "fuzz/ReadBack.h"
#include "platform/net/HttpReply.h"

namespace {

using platform::Value;

// The member of "data" each class is read from: the facades' pairs first, then every other
// mapped class under its own member, and a list passed on as it is.
const std::vector<ObjClass> kClasses = {
    ObjClass::of<Bill>(),
    ObjClass::of<Order>(),
    ObjClass::of<Locales>(),
    ObjClass::of<WalkerType>(),
    ObjClass::of<Announcement>(),
    ObjClass::of<Walker>(),
    ObjClass::of<Owner>(),
    ObjClass::of<BatchOrder>(),
    ObjClass::of<WalkLocation>(),
    ObjClass::of<UsedRoute>(),
    ObjClass::of<Pagination>(),
    ObjClass::array(),
    ObjClass(),
};
const std::vector<std::string> kNames = {
    "bill",   "order", "locales",        "walker_types", "notifications", "walker", "owner",
    "orders", "route", "walk_locations", "pagination",   "your_orders",   "detail",
};

// Each entry point runs exactly one of its closures, and its result says which.
class Outcome final {
 public:
  // `mapped`: the success list has one entry per class.
  explicit Outcome(const Value& reply, bool mapped = false)
      : emptyCodeSent_(reply["error_code"] == Value("")), mapped_(mapped) {}
  Outcome(const Outcome&) = delete;
  Outcome& operator=(const Outcome&) = delete;

  ResponseModel::SuccessBlock onSuccess() {
    return [this](Value first, Value second) {
      ++calls_;
      succeeded_ = true;
      if (mapped_ && first.list().size() != kClasses.size()) std::abort();
      fuzzing::readBack(first);
      fuzzing::readBack(second);
      readOrders(first);
    };
  }
  ResponseModel::ErrorBlock onError() {
    return [this](const std::string& error) { failed(error); };
  }
  ResponseModel::ErrorDataBlock onErrorWithData() {
    return [this](const std::string& error, Value data) {
      fuzzing::readBack(data);
      failed(error);
    };
  }
  void check(bool result) const {
    if (calls_ != 1 || result != succeeded_) std::abort();
  }

 private:
  void failed(const std::string& error) {
    ++calls_;
    // The error closure has a text to show, unless the server's error code is itself empty.
    if (error.empty() && !emptyCodeSent_) std::abort();
  }

  // Orders go on to the passenger card, which parses their dates and amounts.
  static void readOrders(const Value& mapped) {
    auto readOne = [](const Value& entry) {
      if (auto order = entry.objectAs<Order>()) {
        fuzzing::readBack(Value(VLPassengerEntity::passengerWithOrder(order)));
        static_cast<void>(order->order_id().description());
      }
    };
    readOne(mapped);
    for (const Value& entry : mapped.list()) {
      readOne(entry);
      for (const Value& element : entry.list()) readOne(element);
    }
  }

  bool emptyCodeSent_ = false;
  bool mapped_ = false;
  int calls_ = 0;
  bool succeeded_ = false;
};

void runEntryPoints(const Value& reply) {
  {
    Outcome outcome(reply, true);
    outcome.check(ResponseModel::initWithAttributes(reply, kClasses, kNames, outcome.onSuccess(),
                                                    outcome.onError()));
  }
  {
    Outcome outcome(reply, true);
    outcome.check(ResponseModel::initWithBacicArrayMixedAttributes(
        reply, kClasses, kNames, outcome.onSuccess(), outcome.onError()));
  }
  {
    Outcome outcome(reply);
    outcome.check(ResponseModel::initWithAttributes(reply, outcome.onSuccess(), outcome.onError()));
  }
  {
    Outcome outcome(reply);
    outcome.check(ResponseModel::initWithAttributesWithErrorData(reply, outcome.onSuccess(),
                                                                 outcome.onErrorWithData()));
  }
  for (const ObjClass& cls : {ObjClass::of<Order>(), ObjClass::of<Announcement>()}) {
    Outcome outcome(reply);
    outcome.check(ResponseModel::initWithSingleClassAttributes(
        reply, cls, "data", outcome.onSuccess(), outcome.onError()));
  }
}

// Each typed handler runs exactly one of its closures.
void runTypedHandlers(const Value& reply) {
  int calls = 0;
  const auto count = [&calls](const auto&...) { ++calls; };
  const SessionForm::ReplyHandler handlers[] = {
      FacadeReply::mappedEntity<Order>("order", count, count),
      FacadeReply::mappedList<Announcement>("notifications", count, count),
      FacadeReply::typed<platform::Dictionary>(FacadeReply::unmapped(), FacadeReply::dataRecord,
                                               count, count),
      FacadeReply::typed<Value>(
          FacadeReply::mixed({ObjClass::array(), ObjClass::of<Order>()}, {"your_orders", "orders"}),
          [](const Value& value) { return std::optional<Value>(value); }, count, count),
      FacadeReply::done(count, count),
      FacadeReply::doneWithErrorData(count, count),
  };
  for (const SessionForm::ReplyHandler& handler : handlers) handler(reply);
  if (calls != static_cast<int>(std::size(handlers))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const platform::HttpResult read = platform::HttpReply::read(200, "application/json", body, {});
  // A body that is no JSON reaches the envelope as no reply, as the helper hands it on.
  runEntryPoints(read.reply);
  runTypedHandlers(read.reply);
  return 0;
}
