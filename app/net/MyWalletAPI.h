// MyWalletAPI: the wallet and the histories: an order's route, the fare payments, the Alipay
// binding, the withdrawal with its history, and the driver's order history. Each method sends
// the driver pair and its own fields and hands its caller a typed result: the success closure
// receives the members of the reply's "data" that the wallet reads (each as the server sent it,
// absent when missing), or nothing for a request the server only confirms; the error closure
// the refusal (ReplyError). A failed transfer calls neither closure, and a form that lacks a
// stored value ("verify_id" included) or a member of the caller's dictionary is not sent (the
// error closure gets no data).
//
//   MyWalletAPI::paymentList(
//       [](const WalletPayments& wallet) { show(wallet.balance, wallet.payments); },
//       [](const ReplyError& error) { ... });
//
// Class methods only; main thread.
#pragma once

#include <functional>

#include "app/net/FacadeReply.h"
#include "app/net/ReplyError.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

// "walker/track": the points of an order's route ("locations").
struct RouteTrack {
  platform::Value locations;
};

// "walker/payment-list": the fare payments ("payments") and the balance ("balance").
struct WalletPayments {
  platform::Value payments;
  platform::Value balance;
};

// "/payment/ali-trans-history": the withdrawals ("trans").
struct AlipayTransfers {
  platform::Value trans;
};

// "/walker/history": the driver's orders ("orders").
struct WalkerHistory {
  platform::Value orders;
};

// A refused withdrawal: the refusal and the server's explanation ("error_message" of the reply's
// "data"; absent when it has none).
struct WithdrawRefusal {
  ReplyError error;
  platform::Value error_message;
};

class MyWalletAPI final {
 public:
  template <class Result>
  using SuccessBlock = FacadeReply::Success<Result>;
  using DoneBlock = FacadeReply::Done;
  using ErrorBlock = FacadeReply::Refusal;
  using WithdrawErrorBlock = std::function<void(const WithdrawRefusal& refusal)>;
  using Completion = SessionForm::Completion;

  MyWalletAPI() = delete;

  // "walker/track": the route of the order `orderId`.
  static void trackLine(const platform::Value& orderId, SuccessBlock<RouteTrack> success,
                        ErrorBlock error);
  // "walker/payment-list".
  static void paymentList(SuccessBlock<WalletPayments> success, ErrorBlock error);
  // "walker/bind-ali-account" with "alipay_account", "account_name" and "verify_code" from
  // `account` and the stored "verify_id".
  static void bindAlipay(const platform::Dictionary& account, DoneBlock success, ErrorBlock error);
  // "/payment/ali-create-trans" with "alipay_account", "account_name", "trans_price" and
  // "verify_code" from `transfer` and the stored "verify_id". `ended` runs first when the request
  // ends, however it ends (a transport failure and a form not sent included).
  static void withdraw(const platform::Dictionary& transfer, DoneBlock success,
                       WithdrawErrorBlock error, Completion ended = {});
  // "/payment/ali-trans-history".
  static void historyAlipay(SuccessBlock<AlipayTransfers> success, ErrorBlock error);
  // "/walker/history".
  static void walkerHistory(SuccessBlock<WalkerHistory> success, ErrorBlock error);
};
