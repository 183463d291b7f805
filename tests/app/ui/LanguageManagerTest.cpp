/*
 * Tests the Chinese and English string tables and how LanguageManager picks one of them from the
 * preferred languages. Each table maps a key, matched exactly, to its text, or gives nullopt when
 * it has no row. contentForLanguages looks only at the first preferred language, and
 * LanguageManager::getString asks the platform for the preferred languages on every call.
 */
#include "app/ui/LanguageManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/ChineseSimplifiedContent.h"
#include "app/ui/EnglishContent.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/CaseName.h"

namespace {

using support::CaseName;

// One key with the text expected from each table; nullopt means that table has no row for the key.
struct RowCase {
  std::string name;
  std::string key;
  std::optional<std::string> chinese;
  std::optional<std::string> english;
};

class LanguageTableTest : public ::testing::TestWithParam<RowCase> {};

// Both tables are checked on every key, so a text changed or dropped in either one fails its row.
TEST_P(LanguageTableTest, EachTableHoldsTheRowExactly) {
  const RowCase& row = GetParam();
  EXPECT_EQ(ChineseSimplifiedContent().getString(row.key), row.chinese);
  EXPECT_EQ(EnglishContent().getString(row.key), row.english);
}

// The English table has no rows for HelpMeBuy, HelpMeSend or NowCallCar, and those rows read
// nullopt there instead of the Chinese text. The SMS key holds a blank, so the same words without
// it find nothing, and "home" misses "Home" because case counts.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, LanguageTableTest,
    ::testing::Values(
        RowCase{"VarloRun", "Varlo Run", "瓦罗速递", "Varlo Run"},
        RowCase{"Home", "Home", "主界面", "Home"}, RowCase{"Login", "Login", "登 录", "Login"},
        RowCase{"Register", "Register", "注 册", "Register"},
        RowCase{"UserRegister", "UserRegister", "用户注册", "Register"},
        RowCase{"EnterUserName", "EnterUserName", "输入用户名称", "Enter user name"},
        RowCase{"EnterThePhoneNumberToRegister", "EnterThePhoneNumberToRegister",
                "输入手机号码注册", "Enter the phone number to register"},
        RowCase{"EnterLoginPassword", "EnterLoginPassword", "输入登录密码", "Enter login password"},
        RowCase{"EnterCAPTCHA", "EnterCAPTCHA", "输入验证码", "Enter CAPTCHA"},
        RowCase{"GetCAPTCHA", "GetCAPTCHA", "获取验证码", "Get CAPTCHA"},
        RowCase{"Sure", "Sure", "确定", "Sure"}, RowCase{"Second", "Second", "秒", "S"},
        RowCase{"SignIn", "SignIn", "瓦罗速递司机端", "Sign in"},
        RowCase{"PleaseEnterYourPhoneNumber", "PleaseEnterYourPhoneNumber", "请输入手机号码",
                "Please enter your phone number"},
        RowCase{"PleaseEnterPassword", "PleaseEnterPassword", "请输入密码",
                "Please enter your password"},
        RowCase{"L_Register", "L_Register", "注册", "Register"},
        RowCase{"L_userProtocol1", "L_userProtocol1", "点击登录，即表示您同意",
                "Click login to agree"},
        RowCase{"L_userProtocol2", "L_userProtocol2", "<瓦罗速递用户协议>",
                "< varlo run user protocol >"},
        RowCase{"UserProtocol", "UserProtocol", "用户协议", "User protocol"},
        RowCase{"ForgetPassword", "ForgetPassword", "找回密码", "Forget password"},
        RowCase{"PhoneNumber", "PhoneNumber", "电话号码", "Phone number"},
        RowCase{"SMS_CAPTCHA", "SMS CAPTCHA", "短信验证码", "SMS CAPTCHA"},
        RowCase{"NewPassword", "NewPassword", "新密码", "New password"},
        RowCase{"ConfirmNewPassword", "ConfirmNewPassword", "确认新密码", "Confirm new password"},
        RowCase{"HelpMeBuy", "HelpMeBuy", "帮我买", std::nullopt},
        RowCase{"HelpMeSend", "HelpMeSend", "帮我送", std::nullopt},
        RowCase{"NowCallCar", "NowCallCar", "现在叫车", std::nullopt},
        RowCase{"TradeName", "TradeName", "商品名称", "Trade name"},
        // Keys are matched exactly.
        RowCase{"UnknownKey", "Unknown", std::nullopt, std::nullopt},
        RowCase{"KeyInOtherCase", "home", std::nullopt, std::nullopt},
        RowCase{"SmsKeyWithoutBlank", "SMSCAPTCHA", std::nullopt, std::nullopt}),
    CaseName());

// A list of preferred languages, most preferred first, and whether the Chinese table is expected.
struct ChoiceCase {
  std::string name;
  std::vector<std::string> languages;
  bool chinese;
};

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// In these rows Chinese is chosen only for "zh-Hans" or "zh-Hans-CN" in first place. "zh-hans",
// "zh-Hans-TW", "zh" and "zh-Hant" read English, as do an empty list and "zh-Hans" in second
// place.
TEST_P(LanguageChoiceTest, OnlyTheFirstLanguageAsSimplifiedChineseOfChinaReadsChinese) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(LanguageManager::contentForLanguages(c.languages).getString("Home"),
            c.chinese ? "主界面" : "Home");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageChoiceTest,
                         ::testing::Values(ChoiceCase{"ZhHans", {"zh-Hans"}, true},
                                           ChoiceCase{"ZhHansCN", {"zh-Hans-CN", "en"}, true},
                                           ChoiceCase{"ZhHant", {"zh-Hant"}, false},
                                           ChoiceCase{"LowerCaseZhHans", {"zh-hans"}, false},
                                           ChoiceCase{"ZhHansOfTaiwan", {"zh-Hans-TW"}, false},
                                           ChoiceCase{"PlainZh", {"zh"}, false},
                                           ChoiceCase{"English", {"en"}, false},
                                           ChoiceCase{"ChineseSecond", {"en", "zh-Hans"}, false},
                                           ChoiceCase{"NoLanguage", {}, false}),
                         CaseName());

class PreferredLanguageTest : public ::testing::Test {};

// The preferred languages change between calls, so getString must look them up each time. Under
// English, a key the English table lacks gives nullopt and does not fall back to Chinese.
TEST_F(PreferredLanguageTest, EveryCallFollowsTheCurrentPreferredLanguage) {
  platform::Bundle::setPreferredLanguages({"zh-Hans-CN"});
  EXPECT_EQ(LanguageManager::getString("Home"), "主界面");
  EXPECT_EQ(LanguageManager::getString("NowCallCar"), "现在叫车");

  platform::Bundle::setPreferredLanguages({"en-US", "zh-Hans"});
  EXPECT_EQ(LanguageManager::getString("Home"), "Home");
  EXPECT_EQ(LanguageManager::getString("Second"), "S");
  EXPECT_EQ(LanguageManager::getString("NowCallCar"), std::nullopt);
}

}  // namespace
