/*
 * Each wallet request starts from SessionForm::withDriver, adds its own fields and is sent with a
 * handler built by FacadeReply. Reads of "data" members go through the plain entry point and a
 * reader that never returns none. A missing member therefore arrives as an absent Value in the
 * result, not as a noData refusal. The two Alipay requests share alipayForm for the account
 * fields. withdraw uses doneWithErrorData so that a refusal can also carry the server's
 * explanation.
 */
#include "app/net/MyWalletAPI.h"

#include <optional>
#include <utility>

#include "app/net/SessionForm.h"

using FacadeReply::dataMember;
using platform::Dictionary;
using platform::Value;

namespace {

// The account fields both Alipay requests start with.
SessionForm alipayForm(const Dictionary& source) {
  SessionForm form = SessionForm::withDriver();
  // Each member is copied from the value of the same name in source; a missing one stops the form
  // from being sent.
  form.addMember("alipay_account", source).addMember("account_name", source);
  return form;
}

// The handler of a reply whose "data" members `read` names.
template <class Result>
SessionForm::ReplyHandler members(std::optional<Result> (*read)(const Value& reply),
                                  FacadeReply::Success<Result> success,
                                  FacadeReply::Refusal error) {
  // The plain function pointer converts to FacadeReply::Reader<Result>.
  return FacadeReply::typed<Result>(FacadeReply::unmapped(), read, std::move(success),
                                    std::move(error));
}

std::optional<RouteTrack> readTrack(const Value& reply) {
  // No reader here returns none: an envelope without "data" still gives a result with absent
  // members.
  return RouteTrack{dataMember(reply, "locations")};
}

std::optional<WalletPayments> readPayments(const Value& reply) {
  return WalletPayments{dataMember(reply, "payments"), dataMember(reply, "balance")};
}

std::optional<AlipayTransfers> readTransfers(const Value& reply) {
  return AlipayTransfers{dataMember(reply, "trans")};
}

std::optional<WalkerHistory> readHistory(const Value& reply) {
  return WalkerHistory{dataMember(reply, "orders")};
}

}  // namespace

void MyWalletAPI::trackLine(const Value& orderId, SuccessBlock<RouteTrack> success,
                            ErrorBlock error) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/track", members(readTrack, std::move(success), std::move(error)));
}

void MyWalletAPI::paymentList(SuccessBlock<WalletPayments> success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/payment-list",
                                 members(readPayments, std::move(success), std::move(error)));
}

void MyWalletAPI::bindAlipay(const Dictionary& account, DoneBlock success, ErrorBlock error) {
  alipayForm(account)
      .addStored("verify_id", "verify_id")
      .addMember("verify_code", account)
      .send("walker/bind-ali-account", FacadeReply::done(std::move(success), std::move(error)));
}

void MyWalletAPI::withdraw(const Dictionary& transfer, DoneBlock success, WithdrawErrorBlock error,
                           Completion ended) {
  // The request keys are "alipay_account", "account_name", "trans_price", "verify_id" and
  // "verify_code"; the last comes from transfer, as in bindAlipay.
  alipayForm(transfer)
      .addMember("trans_price", transfer)
      .addStored("verify_id", "verify_id")
      .addMember("verify_code", transfer)
      .send("/payment/ali-create-trans",
            FacadeReply::doneWithErrorData(
                std::move(success),
                [error = std::move(error)](const ReplyError& refusal, const Value& data) {
                  // The explanation is absent when the refusal's data is missing or has no
                  // "error_message".
                  if (error) error(WithdrawRefusal{refusal, data["error_message"]});
                }),
            std::move(ended));
}

void MyWalletAPI::historyAlipay(SuccessBlock<AlipayTransfers> success, ErrorBlock error) {
  SessionForm::withDriver().send("/payment/ali-trans-history",
                                 members(readTransfers, std::move(success), std::move(error)));
}

void MyWalletAPI::walkerHistory(SuccessBlock<WalkerHistory> success, ErrorBlock error) {
  SessionForm::withDriver().send("/walker/history",
                                 members(readHistory, std::move(success), std::move(error)));
}
