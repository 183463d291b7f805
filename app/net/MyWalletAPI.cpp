#include "app/net/MyWalletAPI.h"

#include <utility>

#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"

using platform::Dictionary;
using platform::Value;

namespace {

// The account fields both Alipay requests start with.
SessionForm alipayForm(const Dictionary& source) {
  SessionForm form = SessionForm::withDriver();
  form.addMember("alipay_account", source).addMember("account_name", source);
  return form;
}

}  // namespace

void MyWalletAPI::trackLine(const Value& orderId, SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver()
      .add("order_id", orderId)
      .send("walker/track", FacadeReply::unmapped(std::move(success), std::move(error)));
}

void MyWalletAPI::paymentList(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("walker/payment-list",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}

void MyWalletAPI::bindAlipay(const Dictionary& account, SuccessBlock success, ErrorBlock error) {
  alipayForm(account)
      .addStored("verify_id", "verify_id")
      .addMember("verify_code", account)
      .send("walker/bind-ali-account", FacadeReply::unmapped(std::move(success), std::move(error)));
}

void MyWalletAPI::withdraw(const Dictionary& transfer, SuccessBlock success, ErrorDataBlock error,
                           Completion ended) {
  alipayForm(transfer)
      .addMember("trans_price", transfer)
      .addStored("verify_id", "verify_id")
      .addMember("verify_code", transfer)
      .send("/payment/ali-create-trans",
            FacadeReply::unmappedWithErrorData(std::move(success), std::move(error)),
            std::move(ended));
}

void MyWalletAPI::historyAlipay(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("/payment/ali-trans-history",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}

void MyWalletAPI::walkerHistory(SuccessBlock success, ErrorBlock error) {
  SessionForm::withDriver().send("/walker/history",
                                 FacadeReply::unmapped(std::move(success), std::move(error)));
}
