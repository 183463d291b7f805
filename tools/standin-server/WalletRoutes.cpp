/*
 * Answers the driver's wallet routes from the shared DispatchState. Every route except the status
 * change first finds the signed-in driver from the form and refuses with kLoginExpired without
 * one. No balance is stored: each call recomputes it from the driver's finished orders and the
 * recorded transfers. A withdrawal only appends a transfer, and a status change to a negative
 * value gives its amount back. Taking an SMS verification erases it, so one code serves one
 * binding or one withdrawal.
 */
#include "tools/standin-server/WalletRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

#include "tools/standin-server/Money.h"
#include "tools/standin-server/ServedOrders.h"
#include "tools/standin-server/SessionRoutes.h"

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

// A negative status marks a refused transfer, whose amount no longer counts against the balance;
// status 1, as created, still counts.
bool isRefused(const Dictionary& transfer) {
  return transfer["status"].integerValue() < 0;
}

// In cents: fares and withdrawals are money with two decimals, so the balance is exact.
std::int64_t balanceOf(const DispatchState& state, std::int64_t walkerId) {
  std::int64_t balance = 0;
  // Only finished orders add their fare. For example, finished fares of 12.50 and 7.50 make 2000
  // cents, and a 5.00 withdrawal still at status 1 leaves 1500.
  for (const Value& order : state.ordersOf(walkerId)) {
    if (ServedOrders::isFinished(order)) balance += Money::cents(ServedOrders::fareOf(order));
  }
  // Every transfer of this driver that is not refused is subtracted, pending ones included, so an
  // amount already asked for cannot be asked for again.
  for (const Dictionary& transfer : state.transfers) {
    if (transfer["walker_id"].integerValue() == walkerId && !isRefused(transfer)) {
      balance -= Money::cents(transfer["trans_price"].doubleValue());
    }
  }
  return balance;
}

// A refusal that tells the driver why.
ScriptedReply refusalWithMessage(int code, const char* message) {
  // The same failure shape as refusal, but the data dictionary carries the message the
  // withdrawal's refusals show.
  return ScriptedReply::json(Dictionary{
      {"success", 0}, {"error_code", code}, {"data", Dictionary{{"error_message", message}}}});
}

// One payment per finished order, in the order ordersOf yields them, with the owner looked up per
// order. The balance is the same sum a withdrawal is checked against.
ScriptedReply paymentList(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  List payments;
  for (const Value& order : state.ordersOf(driver->id())) {
    if (!ServedOrders::isFinished(order)) continue;
    payments.emplace_back(Dictionary{{"order_id", order["id"]},
                                     {"walker_fee", ServedOrders::fareOf(order)},
                                     {"updated_at", ServedOrders::updatedAt(order)},
                                     {"owner", state.ownerOf(order.dictionary())}});
  }
  return success(Dictionary{{"balance", Money::text(balanceOf(state, driver->id()))},
                            {"payments", std::move(payments)}});
}

// Takes the SMS code the form sends back when it went to the driver's phone; false otherwise.
bool takeCode(DispatchState& state, const Driver& driver, const Dictionary& form) {
  // verificationFor yields the id of the stored verification for the driver's phone and the form's
  // code. Erasing it makes the code single-use, so a second request with the same code fails.
  const std::optional<std::int64_t> verified = verificationFor(state, driver.phone(), form);
  if (verified) state.verifications.erase(*verified);
  return verified.has_value();
}

ScriptedReply bindAccount(DispatchState& state, const Dictionary& form) {
  Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  const std::string account = textOf(form["alipay_account"]);
  const std::string name = textOf(form["account_name"]);
  // Both fields are checked before the code, so an incomplete form does not use up the code.
  if (account.empty() || name.empty()) return refusal(kNoAccount);
  if (!takeCode(state, *driver, form)) return refusal(kWrongCode);
  // A new binding replaces any earlier account as a whole.
  driver->account = {{"alipay_account", account}, {"account_name", name}};
  return success();
}

ScriptedReply createTransfer(DispatchState& state, const Dictionary& form) {
  Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  // The checks run in this order and the code is taken last, so a bad amount or a short balance
  // leaves the code usable for a retry.
  if (driver->account.empty()) return refusalWithMessage(kNoAccount, "未绑定支付宝账号");
  // Money::parse gives the amount in cents, or nothing when the text is not money. For example,
  // "10.5" gives 1050; zero and negative amounts are refused with the bad ones.
  const std::optional<std::int64_t> amount = Money::parse(textOf(form["trans_price"]));
  if (!amount || *amount <= 0) return refusalWithMessage(kBadAmount, "提现金额不正确");
  // An amount equal to the balance passes: 1500 cents asked against a balance of 1500 is allowed.
  if (*amount > balanceOf(state, driver->id())) return refusalWithMessage(kNoFunds, "余额不足");
  if (!takeCode(state, *driver, form)) return refusalWithMessage(kWrongCode, "验证码错误");
  // Ids come from one counter on the state, so they are unique across all drivers.
  Dictionary transfer{{"id", state.nextTransferId++},
                      {"walker_id", driver->id()},
                      {"status", 1},
                      {"trans_price", Money::amount(*amount)},
                      {"account", driver->account["alipay_account"]},
                      {"account_name", driver->account["account_name"]},
                      {"updated_at", timestampNow()}};
  // The transfer is stored before the answer, so the history lists it from now on.
  state.transfers.push_back(transfer);
  return success(Dictionary{{"trans", transfer}});
}

ScriptedReply transferHistory(DispatchState& state, const Dictionary& form) {
  const Driver* driver = state.signedIn(form);
  if (driver == nullptr) return refusal(kLoginExpired);
  List trans;
  // Transfers are appended as they are made, so walking backwards gives newest first.
  for (auto it = state.transfers.rbegin(); it != state.transfers.rend(); ++it) {
    if ((*it)["walker_id"].integerValue() == driver->id()) trans.emplace_back(*it);
  }
  return success(Dictionary{{"trans", std::move(trans)}});
}

ScriptedReply changeTransferStatus(DispatchState& state, const Dictionary& form) {
  // No sign-in is needed and the transfer is matched by id alone, so any driver's transfer can be
  // moved. A negative status takes its amount out of the balance.
  const std::int64_t id = form["id"].integerValue();
  for (Dictionary& transfer : state.transfers) {
    if (transfer["id"].integerValue() != id) continue;
    transfer.set("status", form["status"].integerValue());
    transfer.set("updated_at", timestampNow());
    // Only the first transfer with that id is changed, and the reply is that transfer as updated.
    return success(transfer);
  }
  return refusal(kUnknownTransfer);
}

}  // namespace

void addWalletRoutes(Routes& routes) {
  routes.emplace("/walker/payment-list", paymentList);
  routes.emplace("/walker/bind-ali-account", bindAccount);
  routes.emplace("//payment/ali-create-trans", createTransfer);
  routes.emplace("//payment/ali-trans-history", transferHistory);
  routes.emplace("/standin/transfer-status", changeTransferStatus);
}

}  // namespace standin
