// The SMS code on the binding and the withdrawal: the stored phone, the alert without one, and a
// countdown of each screen's own.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/Button.h"
#include "tests/wallet/WalletFixture.h"
#include "wallet/BindAlipayVC.h"
#include "wallet/WithdrawVC.h"

namespace wallet::test {
namespace {

using platform::Value;
using platform::ui::Button;
using platform::ui::ViewController;

// The name gtest prints, and the identifier the screen is created from.
struct FormCase {
  const char* name;
  const char* identifier;
};

void PrintTo(const FormCase& tested, std::ostream* os) {
  *os << tested.name;
}

class WalletSmsCodeTest : public WalletFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  // The screen is not cast to a type, so the same test runs on both the binding and the
  // withdrawal.
  std::shared_ptr<ViewController> openForm(const char* identifier) {
    auto screen = Utility::controllerWithIdentifier(identifier);
    rootScreen()->presentViewController(screen, true);
    return screen;
  }
  // The call goes to the binding screen when the screen is one; otherwise the reference cast to
  // WithdrawVC throws std::bad_cast for any other screen type.
  static void getCode(ViewController& screen) {
    if (auto* bind = dynamic_cast<BindAlipayVC*>(&screen)) return bind->getIdentifyingCode();
    dynamic_cast<WithdrawVC&>(screen).getIdentifyingCode();
  }
};

TEST_P(WalletSmsCodeTest, AsksForACodeToTheStoredPhoneAndCountsDown) {
  defaults().setObject("13800000000", "phoneNumber");
  const auto screen = openForm(GetParam().identifier);
  const auto button = named<Button>(*screen, "btnIdentifyingCode");
  EXPECT_EQ(button->titleForState(platform::ui::ControlState::Normal), "获取验证码");
  EXPECT_TRUE(named(*screen, "lblCodeTime")->isHidden()) << "the scene's idle state";

  // The phone is changed after the screen opened, and the request carries this newer number, the
  // one stored when it is sent.
  defaults().setObject("13900000000", "phoneNumber");  // sent as stored when the request goes
  getCode(*screen);
  const auto& form = sent("walker/message-verify");
  EXPECT_EQ(form["phone"], Value("13900000000"));
  EXPECT_EQ(form["token"], Value("t0k"));
  EXPECT_EQ(textOf(*screen, "lblCodeTime"), "60秒");
  EXPECT_FALSE(named(*screen, "lblCodeTime")->isHidden());

  // The reply's verify_id, 31, is stored in the defaults, where the withdrawal later reads its
  // verify_id.
  answer("walker/message-verify", R"({"success":true,"data":{"verify_id":31}})");
  EXPECT_EQ(defaults().objectForKey("verify_id"), Value(31));
  getCode(*screen);
  EXPECT_EQ(requestsTo("walker/message-verify"), 1U) << "locked while the countdown runs";
  // The 60-second countdown runs out on the manual clock, so the next request goes out.
  loop_.runFor(60);
  getCode(*screen);
  EXPECT_EQ(requestsTo("walker/message-verify"), 2U);
}

TEST_P(WalletSmsCodeTest, WithoutAStoredPhoneItAsksForOne) {
  const auto screen = openForm(GetParam().identifier);
  getCode(*screen);
  EXPECT_EQ(shownAlert(), "提示|请输入手机号才能获取验证码！|OK");
  EXPECT_EQ(requestsTo("walker/message-verify"), 0U);
}

INSTANTIATE_TEST_SUITE_P(Forms, WalletSmsCodeTest,
                         ::testing::Values(FormCase{"Binding", "bindAlipayVC"},
                                           FormCase{"Withdrawal", "withdrawVC"}),
                         app::test::CaseName());

// The binding's countdown is at 60 when it closes, yet a newly opened withdrawal starts at 0 and
// can send at once, which makes a second request.
TEST_F(WalletSmsCodeTest, EachFormCountsDownOnItsOwn) {
  defaults().setObject("13800000000", "phoneNumber");
  auto bind =
      std::dynamic_pointer_cast<BindAlipayVC>(Utility::controllerWithIdentifier("bindAlipayVC"));
  rootScreen()->presentViewController(bind, true);
  bind->getIdentifyingCode();
  EXPECT_EQ(bind->smsCodeRequest()->counter(), 60);
  bind->back();

  auto withdrawal =
      std::dynamic_pointer_cast<WithdrawVC>(Utility::controllerWithIdentifier("withdrawVC"));
  rootScreen()->presentViewController(withdrawal, true);
  EXPECT_EQ(withdrawal->smsCodeRequest()->counter(), 0);
  withdrawal->getIdentifyingCode();
  EXPECT_EQ(requestsTo("walker/message-verify"), 2U);
}

}  // namespace
}  // namespace wallet::test
