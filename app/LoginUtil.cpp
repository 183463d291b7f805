#include "app/LoginUtil.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "app/OrderStatusSwitchManager.h"
#include "app/VLAppDelegate.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/model/ObjClass.h"
#include "app/net/AFNHelper.h"
#include "app/net/FacadeReply.h"
#include "app/net/LoadingViewHost.h"
#include "app/net/ReplyError.h"
#include "app/net/VLNetworkManager.h"
#include "app/store/OrderTable.h"
#include "app/store/VLCityManager.h"
#include "app/ui/DisplayText.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/BackendService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"

using platform::Dictionary;
using platform::UserDefaults;
using platform::Value;
using platform::ui::ViewController;

namespace {

using WeakScreen = std::weak_ptr<ViewController>;

// A session key and the member of the login's driver record it is stored from.
struct SessionField {
  const char* key;
  Value Walker::*field;  // null for "islogin", which is stored as YES
};

// In the order the login writes them.
constexpr SessionField kSessionFields[] = {
    {"kAccessTokenKey", &Walker::token},
    {"name", &Walker::name},
    {"portrait", &Walker::portrait},
    {"phoneNumber", &Walker::phone},
    {"email", &Walker::email},
    {"islogin", nullptr},
    {"type", &Walker::type},
    {"car_num", &Walker::car_num},
    {"current_address", &Walker::current_address},
    {"walker_id", &Walker::walkerId},
    {"car_num_pic", &Walker::car_num_pic},
    {"car_pic", &Walker::car_pic},
    {"driver_num", &Walker::driver_num},
    {"driver_num_pic", &Walker::driver_num_pic},
    {"is_active", &Walker::is_active},
    {"is_approved", &Walker::is_approved},
    {"is_available", &Walker::is_available},
    {"balance", &Walker::balance},
    {"car_type_description", &Walker::car_type_description},
    {"created_at", &Walker::created_at},
    {"device_token", &Walker::device_token},
    {"id_card_back", &Walker::id_card_back},
    {"id_card_front", &Walker::id_card_front},
    {"identify_card_number", &Walker::identify_card_number},
    {"licence_num", &Walker::license_num},
    {"license_pic", &Walker::license_pic},
    {"locale_id", &Walker::locale_id},
};

// The "%@ %@" message of a success, a text-only overlay on the window's root view.
void showMessage(std::string_view localizedKey, const std::string& detail) {
  platform::ui::ProgressHUD::showText(
      keyWindowRootView(), platform::Bundle::localizedString(localizedKey) + " " + detail,
      LoginUtil::kMessageSeconds);
}

void showAlert(std::string_view message) {
  platform::ui::AlertView::create("", std::string(message), {},
                                  platform::Bundle::localizedString("OK"))
      ->show();
}

// The Alipay account travels beside the envelope and is kept even when the login is refused.
void storeAccount(const Value& reply) {
  const Value& account = reply["data"]["account"];
  if (!account.isDictionary()) return;
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setObject(account["alipay_account"], "alipay_account");
  defaults.setObject(account["account_name"], "account_name");
}

// Registers the device for pushes under the driver's id; fire and forget.
void saveInstallation() {
  const UserDefaults& defaults = UserDefaults::standard();
  Dictionary installation;
  installation.set("deviceToken", defaults.objectForKey("kDeviceTokenKey"));
  installation.set("custom_id", Value(defaults.integerForKey("walker_id")));
  installation.set("deviceType", "ios");
  platform::services::BackendService::shared().saveInstallationInBackground(
      std::move(installation));
}

// What a login's reply hands on: the driver and the orders he has.
struct LoggedIn {
  std::shared_ptr<Walker> walker;
  std::vector<std::shared_ptr<Order>> orders;
};

// The login's reply, typed: "walker" and "orders" of its data, mapped.
SessionForm::ReplyHandler loginReply(FacadeReply::Success<LoggedIn> success,
                                     FacadeReply::Refusal error) {
  return FacadeReply::typed<LoggedIn>(
      FacadeReply::mapped({ObjClass::of<Order>(), ObjClass::of<Walker>()}, {"orders", "walker"}),
      [](const Value& members) {
        return std::optional(LoggedIn{FacadeReply::entity<Walker>(members.at(1)),
                                      FacadeReply::entityList<Order>(members.at(0))
                                          .value_or(std::vector<std::shared_ptr<Order>>{})});
      },
      std::move(success), std::move(error));
}

// What becomes of the loading overlay the caller showed when a request ends without a reply.
enum class WithoutReply { HideOverlay, KeepOverlay };

// Sends the form; `replied` gets the reply when there is one. Without one, `unanswered` runs
// after the overlay has gone, and not at all while the overlay is kept.
void send(std::string_view path, Dictionary form, WithoutReply withoutReply,
          std::function<void(const Value&)> replied, std::function<void()> unanswered = {}) {
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      path, &form,
      [withoutReply, replied = std::move(replied), unanswered = std::move(unanswered)](
          Value reply, std::optional<platform::TransportError>) {
        if (!reply.isAbsent()) {
          replied(reply);
        } else if (withoutReply == WithoutReply::HideOverlay) {
          LoadingViewHost::hideApplicationLoadingView();
          if (unanswered) unanswered();
        }
      });
}

}  // namespace

// ---- Login

void LoginUtil::loginWithParam(Dictionary form, const Screen& from,
                               std::function<void()> unanswered) {
  const Dictionary request = form;
  // Sent without a network, the login cannot be answered: the overlay then keeps its
  // instruction to reopen the application once connected.
  const WithoutReply withoutReply =
      VLNetworkManager::conected() ? WithoutReply::HideOverlay : WithoutReply::KeepOverlay;
  send(
      kLoginPath, std::move(form), withoutReply,
      [request, weak = WeakScreen(from)](const Value& reply) {
        storeAccount(reply);
        loginReply(
            [&request, &weak](const LoggedIn& login) {
              loginSucceeded(login.walker, login.orders, request, weak.lock());
            },
            [&weak](const ReplyError& error) { loginRefused(error, weak.lock()); })(reply);
      },
      std::move(unanswered));
}

void LoginUtil::loginSucceeded(std::shared_ptr<Walker> walker,
                               const std::vector<std::shared_ptr<Order>>& orders,
                               const Dictionary& form, const Screen& from) {
  BackGroundRuningUtil::sharedManager()->resumeReporting();
  if (!walker) walker = std::make_shared<Walker>();
  showMessage(kLoginSucceeded, walker->name.description());

  removeLoginInfo();
  UserDefaults::standard().setObject(form["password"], "password");
  addLoginInfo(*walker);
  saveInstallation();

  // The car types load first, so that the table's rebuild and the orders commit at once. A
  // rebuild that failed leaves the last login's orders (even another driver's): nothing of them
  // is resumed, and the listening screen follows.
  VLCityManager::loadAllWalkerType();
  const bool stored = OrderTable::store(orders);
  if (!stored || !orderQueey(from)) jumpToSuccessfromView(from);
}

void LoginUtil::loginRefused(const ReplyError& error, const Screen& from) {
  showAlert(error.text == "4007"   ? kWrongPassword
            : error.text == "4005" ? kUnknownLogin
                                   : kLoginFailed);
  LoadingViewHost::hideApplicationLoadingView();
  OrderStatusSwitchManager::jumpToHomeWithVC(from);
}

// ---- Registration

void LoginUtil::registerOwnerWithParam(Dictionary form, const Screen& from) {
  const Dictionary request = form;
  send(kRegisterPath, std::move(form), WithoutReply::HideOverlay,
       [request, weak = WeakScreen(from)](const Value& reply) {
         LoadingViewHost::hideApplicationLoadingView();
         FacadeReply::typed<std::string>(
             FacadeReply::unmapped(),
             [](const Value& whole) { return std::optional(DisplayText::of(whole["name"])); },
             [&request, &weak](const std::string& name) {
               showMessage(kRegisterSucceeded, name);
               removeLoginInfo();
               UserDefaults::standard().setBool(true, "islogin");
               loginWithParam({{"phone", request["phone"]},
                               {"password", request["password"]},
                               {"device_type", "ios"}},
                              weak.lock());
             },
             [](const ReplyError& error) {
               showAlert(error.text == "4008" ? kWrongCode : kRegisterFailed);
             })(reply);
       });
}

// ---- Session

void LoginUtil::addLoginInfo(Walker& walker) {
  walker.walkerId = walker.id;
  UserDefaults& defaults = UserDefaults::standard();
  for (const SessionField& session : kSessionFields) {
    defaults.setObject(session.field ? walker.*session.field : Value(true), session.key);
  }
  defaults.synchronize();
}

void LoginUtil::removeLoginInfo() {
  OrderStatusSwitchManager::removeLoginInfo();
}

void LoginUtil::jumpToSuccessfromView(const Screen& /*from*/) {
  auto delegate = VLAppDelegate::sharedAppDelegate();
  if (!delegate) return;
  delegate->hideLoadingView();
  if (const auto& navigation = delegate->mainNavigationController()) {
    navigation->pushViewController(Utility::controllerWithIdentifier("ListeningOrderVC"), true);
  }
}

// ---- The stored orders

std::vector<std::shared_ptr<Order>> LoginUtil::arrayToOrder(const DbFile::Rows& rows) {
  std::vector<std::shared_ptr<Order>> orders;
  orders.reserve(rows.size());
  for (const DbFile::Row& row : rows) orders.push_back(OrderTable::restore(row));
  return orders;
}

bool LoginUtil::orderQueey(const Screen& from) {
  std::optional<OrderTable::Resume> resume = OrderTable::resumeRows();
  LoadingViewHost::hideApplicationLoadingView();
  if (!resume) return false;
  const std::shared_ptr<Order> newest = arrayToOrder(resume->rows).front();
  switch (resume->target) {
    case OrderTable::ResumeTarget::RewardNoMoney:
      OrderStatusSwitchManager::jumpToRewardNoMoneyWithVC(from, newest);
      break;
    case OrderTable::ResumeTarget::Reward:
      OrderStatusSwitchManager::jumpToRewardPageWithVC(from, newest);
      break;
    case OrderTable::ResumeTarget::InProgress:
      OrderStatusSwitchManager::jumpToInprogressfromView(from, newest);
      break;
    case OrderTable::ResumeTarget::Rating:
      OrderStatusSwitchManager::jumpToRatingPageFromView(from, newest);
      break;
  }
  return true;
}

void LoginUtil::createDB() const {
  const std::span<const std::string_view> names = OrderTable::locationColumns();
  DbFile::createList(OrderTable::kLocationTableName,
                     std::vector<std::string>(names.begin(), names.end()));
}
