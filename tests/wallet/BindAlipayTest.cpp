// The Alipay binding: which view it opens on, the form's checks, the binding and its answers.
#include "wallet/BindAlipayVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/TextField.h"
#include "tests/wallet/WalletFixture.h"

namespace wallet::test {
namespace {

using platform::Value;
using platform::ui::TextField;

// Every test starts with a stored phone number and a stored verify_id of 77. The phone number
// shows in lblPhone, and the verify_id is sent with a binding as the string "77".
class BindAlipayTest : public WalletFixture {
 protected:
  void SetUp() override {
    WalletFixture::SetUp();
    defaults().setObject("13800000000", "phoneNumber");
    defaults().setObject(77, "verify_id");
  }

  // Which view shows: "form" or "account", and the heading.
  static std::string shownView(BindAlipayVC& screen) {
    // Both flags feed the result, so if both views show the text starts "formaccount", and if
    // neither shows it starts with a space. A broken case therefore cannot pass as "form" or
    // "account".
    const bool form = !named(screen, "bindView")->isHidden();
    const bool account = !named(screen, "showAccountView")->isHidden();
    return std::string(form ? "form" : "") + (account ? "account" : "") + " " +
           textOf(screen, "lblMain");
  }
  void fill(BindAlipayVC& screen, const char* name, const char* account, const char* code) {
    named<TextField>(screen, "txtAccountName")->setText(name);
    named<TextField>(screen, "txtAccount")->setText(account);
    named<TextField>(screen, "txtCode")->setText(code);
  }
  // Counts requests to the binding endpoint, so the checks can prove that nothing was sent.
  std::size_t bindings() const { return requestsTo("walker/bind-ali-account"); }
};

struct ViewCase {
  const char* name;
  Value account;
  Value holder;
  std::string shown;
};

void PrintTo(const ViewCase& tested, std::ostream* os) {
  *os << tested.name;
}

class BindingViewTest : public BindAlipayTest, public ::testing::WithParamInterface<ViewCase> {};

// The bound-account view appears only when both the account and the holder name are stored. Any
// missing value opens the form instead.
TEST_P(BindingViewTest, OpensOnTheBoundAccountOnlyWithAccountAndName) {
  defaults().setObject(GetParam().account, "alipay_account");
  defaults().setObject(GetParam().holder, "account_name");
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  EXPECT_EQ(shownView(*screen), GetParam().shown);
  EXPECT_EQ(textOf(*screen, "lblPhone"), "13800000000");
  if (GetParam().shown.starts_with("account")) {
    EXPECT_EQ(textOf(*screen, "lblShowAccount"), "wang@example.com");
    EXPECT_EQ(textOf(*screen, "lblShowAccountName"), "王师傅");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BindingViewTest,
    ::testing::Values(ViewCase{"Both", "wang@example.com", "王师傅", "account 支付账户"},
                      ViewCase{"AccountOnly", "wang@example.com", Value(), "form 绑定支付宝"},
                      ViewCase{"NameOnly", Value(), "王师傅", "form 绑定支付宝"},
                      ViewCase{"Neither", Value(), Value(), "form 绑定支付宝"}),
    app::test::CaseName());

// Switching to the form keeps whatever was typed in txtAccount instead of reloading the stored
// account.
TEST_F(BindAlipayTest, TheEditButtonShowsTheFormAsItWas) {
  defaults().setObject("wang@example.com", "alipay_account");
  defaults().setObject("王师傅", "account_name");
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  named<TextField>(*screen, "txtAccount")->setText("typed@example.com");
  screen->eidtAliAccount();
  EXPECT_EQ(shownView(*screen), "form 绑定支付宝");
  EXPECT_EQ(named<TextField>(*screen, "txtAccount")->text(), "typed@example.com");
}

struct FormCase {
  const char* name;
  const char* holder;
  const char* account;
  const char* code;
  const char* message;
};

void PrintTo(const FormCase& tested, std::ostream* os) {
  *os << tested.name;
}

class BindingFormTest : public BindAlipayTest, public ::testing::WithParamInterface<FormCase> {};

// The fields are checked in order: name, account, code. Only the first empty one is reported, in
// an alert whose expected text starts with an empty first part, and no binding request goes out.
TEST_P(BindingFormTest, ReportsTheFirstEmptyFieldAndSendsNothing) {
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  fill(*screen, GetParam().holder, GetParam().account, GetParam().code);
  screen->bindButton();
  EXPECT_EQ(shownAlert(), std::string("|") + GetParam().message + "|知道了");
  EXPECT_EQ(bindings(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BindingFormTest,
    ::testing::Values(FormCase{"NoName", "", "", "", "请输入支付宝姓名!"},
                      FormCase{"NoAccount", "王五", "", "", "请输入支付宝账号!"},
                      FormCase{"NoCode", "王五", "w5@example.com", "", "请输入验证码!"}),
    app::test::CaseName());

// The request sends the typed values and the stored verify_id. txtAccount is then changed and the
// reply names a different account. Yet the stored and shown account is still the one sent, so the
// screen keeps the values from the moment of sending.
TEST_F(BindAlipayTest, ABindingStoresTheTypedAccountWhateverTheReplyHolds) {
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  fill(*screen, "王五", "w5@example.com", "1234");
  screen->bindButton();
  const auto& form = sent("walker/bind-ali-account");
  EXPECT_EQ(form["alipay_account"], Value("w5@example.com"));
  EXPECT_EQ(form["account_name"], Value("王五"));
  EXPECT_EQ(form["verify_code"], Value("1234"));
  EXPECT_EQ(form["verify_id"], Value("77"));

  named<TextField>(*screen, "txtAccount")->setText("changed@example.com");
  answer("walker/bind-ali-account",
         R"({"success":1,"data":{"alipay_account":"other@example.com"}})");

  EXPECT_EQ(defaults().stringForKey("alipay_account"), "w5@example.com");
  EXPECT_EQ(defaults().stringForKey("account_name"), "王五");
  EXPECT_EQ(shownView(*screen), "account 支付账户");
  EXPECT_EQ(textOf(*screen, "lblShowAccount"), "w5@example.com");
  EXPECT_EQ(frontAlert(), nullptr);
}

// The parameter says whether another account was stored before the binding.
class LateBindingTest : public BindAlipayTest, public ::testing::WithParamInterface<bool> {};

// The server binds the new account after the page has closed: the phone keeps it all the same,
// in place of the account bound before or of none.
TEST_P(LateBindingTest, IsStoredThoughThePageHasClosed) {
  // Within the scope the screen is opened, switched to the form, filled, bound and closed. The
  // ASSERT below checks that nothing still holds it when the reply arrives.
  if (GetParam()) {
    defaults().setObject("wang@example.com", "alipay_account");
    defaults().setObject("王师傅", "account_name");
  }
  std::weak_ptr<BindAlipayVC> watched;
  {
    const auto screen = open<BindAlipayVC>("bindAlipayVC");
    watched = screen;
    screen->eidtAliAccount();
    fill(*screen, "王五", "w5@example.com", "1234");
    screen->bindButton();
    screen->back();
  }
  ASSERT_TRUE(watched.expired());
  answer("walker/bind-ali-account", R"({"success":1})");

  EXPECT_EQ(defaults().stringForKey("alipay_account"), "w5@example.com");
  EXPECT_EQ(defaults().stringForKey("account_name"), "王五");
  // A newly opened screen reads the stored values and so opens on the bound-account view.
  const auto reopened = open<BindAlipayVC>("bindAlipayVC");
  EXPECT_EQ(shownView(*reopened), "account 支付账户");
  EXPECT_EQ(textOf(*reopened, "lblShowAccount"), "w5@example.com");
}

INSTANTIATE_TEST_SUITE_P(Stored, LateBindingTest, ::testing::Values(true, false),
                         [](const auto& tested) {
                           return tested.param ? "AnotherAccount" : "None";
                         });

// A refusal shows its error_code as the alert's message. The form stays open and no account is
// stored.
TEST_F(BindAlipayTest, ARefusedBindingShowsItsCodeAndKeepsTheForm) {
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  fill(*screen, "王五", "w5@example.com", "9999");
  screen->bindButton();
  answer("walker/bind-ali-account", R"({"success":0,"error_code":4008})");
  EXPECT_EQ(shownAlert(), "绑定支付宝失败|4008|取消");
  EXPECT_EQ(shownView(*screen), "form 绑定支付宝");
  EXPECT_TRUE(defaults().objectForKey("alipay_account").isAbsent());
}

// With no stored verify_id, no binding request goes out, even after the loop has gone idle, and
// the failure alert shows at once.
TEST_F(BindAlipayTest, WithoutAStoredCodeIdNothingIsSentAndTheFailureShows) {
  defaults().removeObjectForKey("verify_id");
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  fill(*screen, "王五", "w5@example.com", "1234");
  screen->bindButton();
  loop_.runUntilIdle();
  EXPECT_EQ(bindings(), 0U);
  EXPECT_EQ(shownAlert(), "绑定支付宝失败|暂无数据|取消");
}

TEST_F(BindAlipayTest, ReturnGivesUpTheKeyboardInEachField) {
  const auto screen = open<BindAlipayVC>("bindAlipayVC");
  // Each of the three fields must accept return and give up first responder after some text has
  // been typed.
  for (const char* name : {"txtAccountName", "txtAccount", "txtCode"}) {
    const auto field = named<TextField>(*screen, name);
    field->typeText("x");
    EXPECT_TRUE(field->pressReturn()) << name;
    EXPECT_FALSE(field->isFirstResponder()) << name;
  }
}

}  // namespace
}  // namespace wallet::test
