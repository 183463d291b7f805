// LoginUtil: the driver's login and registration, the session they store in user defaults, and,
// after a login, the driver's orders in the local order table and the way back to an order still
// under way.
//
//   LoginUtil::loginWithParam({{"phone", phone}, {"password", password}, {"device_type", "ios"}},
//                             loginScreen);
//   // success: session stored, orders stored, then the order's screen or the listening screen
//   // refusal: an alert, then the welcome screen (as a log-out)
//
// Every completion runs on the main queue. A request that ends with no reply changes nothing but
// hides the loading overlay its caller showed and tells the caller, who may offer to try again; a
// login sent while the device was offline leaves it up (the automatic login's overlay then asks
// the driver to reopen the application online). The calling screen is handed on to the router,
// which does not use it. Class methods only (and the unused createDB()); main thread.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/model/Order.h"
#include "app/model/Walker.h"
#include "app/net/ReplyError.h"
#include "app/store/DbFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class LoginUtil final {
 public:
  using Screen = std::shared_ptr<platform::ui::ViewController>;

  static constexpr std::string_view kLoginPath = "walker/login";
  static constexpr std::string_view kRegisterPath = "walker/register";
  static constexpr double kMessageSeconds = 2.0;
  static constexpr std::string_view kLoginSucceeded = "登陆成功";
  static constexpr std::string_view kRegisterSucceeded = "注册成功";
  static constexpr std::string_view kWrongPassword = "密码错误，请重新输入";
  static constexpr std::string_view kUnknownLogin = "这个登陆名不存在！";
  static constexpr std::string_view kLoginFailed = "登陆失败！";
  static constexpr std::string_view kWrongCode = "验证码错误，请重新生成验证码";
  static constexpr std::string_view kRegisterFailed = "注册不成功！";

  // Sends "walker/login" with the form unchanged and runs the login flow on its reply. When the
  // request ends without a reply while the device has a network, the overlay goes and then
  // `unanswered` runs.
  static void loginWithParam(platform::Dictionary form, const Screen& from,
                             std::function<void()> unanswered = {});
  // Sends "walker/register" with the form unchanged; a success logs the new driver in with the
  // form's "phone" and "password".
  static void registerOwnerWithParam(platform::Dictionary form, const Screen& from);

  // Stores the driver record under the session keys, in their order ("walker_id" from its id,
  // "islogin" YES), and saves the defaults. A field the record lacks leaves its key absent.
  static void addLoginInfo(Walker& walker);
  static void removeLoginInfo();
  // The session keys that hold the driver's secrets. The varlo executable names them to user
  // defaults at start, which keeps them in its owner-only credential file.
  static platform::UserDefaults::Keys credentialKeys() { return {"password", "kAccessTokenKey"}; }
  // Hides the loading overlay and pushes "ListeningOrderVC" (animated) onto the main navigation.
  static void jumpToSuccessfromView(const Screen& from);

  // The orders of table rows ("ID" first), in row order.
  static std::vector<std::shared_ptr<Order>> arrayToOrder(const DbFile::Rows& rows);
  // Routes to the screen of the newest stored order of the first resume condition that has one
  // and returns true; false when none qualifies. Hides the loading overlay in both cases.
  static bool orderQueey(const Screen& from);

  // Would create the location table with its eight names and no column type; nothing calls it.
  void createDB() const;

 private:
  static void loginSucceeded(std::shared_ptr<Walker> walker,
                             const std::vector<std::shared_ptr<Order>>& orders,
                             const platform::Dictionary& form, const Screen& from);
  static void loginRefused(const ReplyError& error, const Screen& from);
};
