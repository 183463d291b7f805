// WalletRoutes: the stand-in server's answers for the driver's wallet, all for a signed-in driver
// ("4003" otherwise):
//   "/walker/payment-list"        the fares of his finished orders and his balance: the fares less
//                                 the withdrawals not refused ("balance" a text with two decimals);
//   "/walker/bind-ali-account"    binds the Alipay account ("4008" without a "verify_id" handed
//                                 out for the driver's phone with its code);
//   "//payment/ali-create-trans"  a withdrawal, status 1, refused with an "error_message" for no
//                                 bound account (kNoAccount), an amount that is not a positive
//                                 sum of money with at most two decimals (kBadAmount: "1.234",
//                                 "-5", "5元") or above the balance (kNoFunds), or a code
//                                 as for the binding ("4008");
//   "//payment/ali-trans-history" his withdrawals, newest first;
// and "/standin/transfer-status" ("id", "status"), which moves a withdrawal on as a review would.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kNoFunds = 5001;
constexpr int kNoAccount = 5002;
constexpr int kBadAmount = 5003;
constexpr int kUnknownTransfer = 5005;

void addWalletRoutes(Routes& routes);

}  // namespace standin
