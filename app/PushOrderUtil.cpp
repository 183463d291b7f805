#include "app/PushOrderUtil.h"

#include <optional>
#include <string>
#include <utility>

#include "app/model/ObjClass.h"
#include "app/net/AFNHelper.h"
#include "app/net/FacadeReply.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

using platform::Value;

namespace {

bool isExpiredLogin(const std::string& error) {
  return error == "4003" || error == "4004";
}

void showExpiredLoginAlert() {
  auto alert = platform::ui::AlertView::create("", std::string(PushOrderUtil::kExpiredLoginMessage),
                                               {}, platform::Bundle::localizedString("OK"));
  alert->setTag(PushOrderUtil::kExpiredLoginAlertTag);
  alert->show();
}

}  // namespace

void PushOrderUtil::getOrderDetailWith(const Value& orderId, ResponseModel::SuccessBlock success,
                                       ResponseModel::ErrorBlock error) {
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  platform::Dictionary form;
  form.set("walker_id", defaults.objectForKey("walker_id"));
  form.set("token", defaults.objectForKey("kAccessTokenKey"));
  form.set("order_id", orderId);
  // A transfer that fails goes to the envelope too, as no reply.
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      kPath, &form,
      [handler = FacadeReply::mapped({ObjClass::of<Order>()}, {"order"}, std::move(success),
                                     std::move(error))](
          const Value& reply, std::optional<platform::TransportError> /*transport*/) {
        handler(reply);
      });
}

void PushOrderUtil::orderDetailCheck(const Value& orderId, OrderBlock found) {
  getOrderDetailWith(
      orderId,
      [found = std::move(found)](Value orders, Value) {
        auto order = orders.at(0).objectAs<Order>();
        if (order && found) found(order);
      },
      [](const std::string& error) {
        if (isExpiredLogin(error)) showExpiredLoginAlert();
      });
}
