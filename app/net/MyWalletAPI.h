// MyWalletAPI: the wallet and the histories: an order's route, the fare payments, the Alipay
// binding, the withdrawal with its history, and the driver's order history. Each method sends
// the driver pair and its own fields and hands the reply to the caller's closures; a failed
// transfer calls neither closure, and a form that lacks a stored value ("verify_id" included) or
// a member of the caller's dictionary is not sent (the error closure gets "暂无数据").
//
//   MyWalletAPI::withdraw({{"alipay_account", account}, {"account_name", name},
//                          {"trans_price", amount}, {"verify_code", code}},
//                         [](Value reply, Value) { ... },
//                         [](const std::string& error, Value data) { ... });
//
// Class methods only; main thread.
#pragma once

#include "app/net/ResponseModel.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

class MyWalletAPI final {
 public:
  using SuccessBlock = ResponseModel::SuccessBlock;
  using ErrorBlock = ResponseModel::ErrorBlock;
  using ErrorDataBlock = ResponseModel::ErrorDataBlock;
  using Completion = SessionForm::Completion;

  MyWalletAPI() = delete;

  // "walker/track": the route of the order `orderId`. Success: (the whole reply, none).
  static void trackLine(const platform::Value& orderId, SuccessBlock success, ErrorBlock error);
  // "walker/payment-list". Success: (the whole reply, none).
  static void paymentList(SuccessBlock success, ErrorBlock error);
  // "walker/bind-ali-account" with "alipay_account", "account_name" and "verify_code" from
  // `account` and the stored "verify_id". Success: (the whole reply, none).
  static void bindAlipay(const platform::Dictionary& account, SuccessBlock success,
                         ErrorBlock error);
  // "/payment/ali-create-trans" with "alipay_account", "account_name", "trans_price" and
  // "verify_code" from `transfer` and the stored "verify_id". Success: (the whole reply, none);
  // error: (the error text, the reply's "data" or none). `ended` runs first when the request
  // ends, however it ends (a transport failure and a form not sent included).
  static void withdraw(const platform::Dictionary& transfer, SuccessBlock success,
                       ErrorDataBlock error, Completion ended = {});
  // "/payment/ali-trans-history". Success: (the whole reply, none).
  static void historyAlipay(SuccessBlock success, ErrorBlock error);
  // "/walker/history". Success: (the whole reply, none).
  static void walkerHistory(SuccessBlock success, ErrorBlock error);
};
