/*
 * Builds the form of each order-progress request and sends it to its server path, turning the
 * reply into typed closures through FacadeReply. Most requests start from
 * SessionForm::withDriver(), which adds the stored driver pair. The freight trip's start and
 * completion share walkForm(), and the passenger-style requests add their coordinate through
 * addPosition(). Steps the server only confirms use FacadeReply::done(), and both completions use
 * billAndOrder(). In send(), the third argument is a closure run before any reply handling; it is
 * empty here except for the rating request.
 */
#include "app/net/OrderProgressAPI.h"

#include <optional>
#include <utility>

#include "app/net/LoadingViewHost.h"
#include "app/net/SessionForm.h"

using platform::Value;
using Precision = SessionForm::Precision;

namespace {

// The form of a freight trip's start and completion.
SessionForm walkForm(const Value& orderId, const Value& address, Coordinate coordinate) {
  SessionForm form = SessionForm::withDriver();
  // A nil address becomes the empty text because add() marks the form incomplete on any nil value,
  // and an incomplete form is not sent. The order id gets no such substitute, so a nil id still
  // stops the request.
  form.add("order_id", orderId)
      .add("location", address.isNil() ? Value("") : address)
      .addDegrees("latitude", coordinate.latitude, Precision::Single)
      .addDegrees("longitude", coordinate.longitude, Precision::Single);
  return form;
}

// The passenger-style trip's position: longitude first, in double precision.
SessionForm& addPosition(SessionForm& form, Coordinate coordinate) {
  // Value(degrees) keeps the full double, unlike the float cast in walkForm(). The caller's form
  // is returned so that further fields can chain on.
  return form.addDegrees("longitude", coordinate.longitude, Precision::Double)
      .addDegrees("latitude", coordinate.latitude, Precision::Double);
}

std::optional<BillAndOrder> billAndOrderOf(const Value& members) {
  return BillAndOrder{FacadeReply::entity<Bill>(members.at(0)),
                      FacadeReply::entity<Order>(members.at(1))};
}

// The class list and the name list are matched by position. billAndOrderOf() reads entry 0 as the
// Bill and entry 1 as the Order, so reordering either list means changing those indexes too.
SessionForm::ReplyHandler billAndOrder(OrderProgressAPI::CompletedBlock success,
                                       OrderProgressAPI::ErrorBlock error) {
  return FacadeReply::typed<BillAndOrder>(
      FacadeReply::mapped({ObjClass::of<Bill>(), ObjClass::of<Order>()}, {"bill", "order"}),
      billAndOrderOf, std::move(success), std::move(error));
}

}  // namespace

void OrderProgressAPI::walkStartedWithOrderID(const Value& orderId, const Value& address,
                                              Coordinate coordinate, DoneBlock success,
                                              ErrorBlock error, NoReplyBlock noReply) {
  walkForm(orderId, address, coordinate)
      .send("walker/walk-started", FacadeReply::done(std::move(success), std::move(error)), {},
            std::move(noReply));
}

void OrderProgressAPI::walkCompleteWithOrderID(const Value& orderId, const Value& address,
                                               Coordinate coordinate, CompletedBlock success,
                                               ErrorBlock error, NoReplyBlock noReply) {
  walkForm(orderId, address, coordinate)
      .send("walker/walk-completed", billAndOrder(std::move(success), std::move(error)), {},
            std::move(noReply));
}

// No no-reply closure is passed here, so a request that ends without a reply calls no closure at
// all. A nil remark leaves the form unsent.
void OrderProgressAPI::cancelWalkWithOrderID(const Value& orderId, const Value& remark,
                                             DoneBlock success, ErrorBlock error) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .add("remark", remark)
      .send("walker/order-terminated", FacadeReply::done(std::move(success), std::move(error)));
}

// The caller's dictionary becomes the whole form; no driver pair or other field is added.
void OrderProgressAPI::driverArrivedWithDict(platform::Dictionary dict, DoneBlock onSuccess,
                                             ErrorBlock onFailure) {
  SessionForm(std::move(dict))
      .send("walker/walker-arrived", FacadeReply::done(std::move(onSuccess), std::move(onFailure)));
}

void OrderProgressAPI::driverStartedWithDict(platform::Dictionary dict, DoneBlock onSuccess,
                                             ErrorBlock onFailure) {
  SessionForm(std::move(dict))
      .send("walker/walker-started", FacadeReply::done(std::move(onSuccess), std::move(onFailure)));
}

void OrderProgressAPI::runingDetailWithOrderId(const Value& orderId, Coordinate coordinate,
                                               RunningDetailBlock onSuccess, ErrorBlock onFailure) {
  SessionForm form;
  // The form starts empty, so no walker id or token is sent. Fields go in as order id, then
  // longitude, then latitude.
  addPosition(form.add("order_id", orderId), coordinate)
      .send("taxi/running-detail", FacadeReply::typed<platform::Dictionary>(
                                       FacadeReply::unmapped(), FacadeReply::dataRecord,
                                       std::move(onSuccess), std::move(onFailure)));
}

void OrderProgressAPI::finishDetailWithOrderId(const Value& orderId, Coordinate coordinate,
                                               const Value& location, CompletedBlock onSuccess,
                                               ErrorBlock onFailure, NoReplyBlock onNoReply) {
  SessionForm form;
  // Unlike walkForm(), a nil location is not replaced, so it keeps the request from being sent.
  addPosition(form.add("order_id", orderId), coordinate)
      .add("location", location)
      .addDriver()
      .send("walker/taxi-completed", billAndOrder(std::move(onSuccess), std::move(onFailure)), {},
            std::move(onNoReply));
}

void OrderProgressAPI::submitFeedBackWithOrderId(const Value& orderId, std::int64_t rating,
                                                 DoneBlock onSuccess, ErrorBlock onFailure,
                                                 NoReplyBlock onNoReply) {
  // The loading-view hide is the first-run closure. It runs before the reply handler or noReply,
  // and also when an incomplete form is answered locally.
  SessionForm::withDriver()
      .add("order_id", orderId)
      .add("rating", Value(rating))
      .add("comment", Value(""))
      .send("walker/set-owner-rating",
            FacadeReply::done(std::move(onSuccess), std::move(onFailure)),
            &LoadingViewHost::hideApplicationLoadingView, std::move(onNoReply));
}

void OrderProgressAPI::goodsDeliveredToSequeceStopsWithOrderID(const Value& orderId,
                                                               const Value& sequence,
                                                               DoneBlock success,
                                                               ErrorBlock error) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .add("sequence", sequence)
      .send("walker/batch-order-completed",
            FacadeReply::done(std::move(success), std::move(error)));
}
