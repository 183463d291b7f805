#include "app/ui/ChineseSimplifiedContent.h"

// The blanks inside "登 录" and "注 册" and the full-width comma belong to the texts.
ChineseSimplifiedContent::ChineseSimplifiedContent()
    : LanguageContent({
          {"Varlo Run", "瓦罗速递"},
          {"Home", "主界面"},
          {"Login", "登 录"},
          {"Register", "注 册"},
          {"UserRegister", "用户注册"},
          {"EnterUserName", "输入用户名称"},
          {"EnterThePhoneNumberToRegister", "输入手机号码注册"},
          {"EnterLoginPassword", "输入登录密码"},
          {"EnterCAPTCHA", "输入验证码"},
          {"GetCAPTCHA", "获取验证码"},
          {"Sure", "确定"},
          {"Second", "秒"},
          {"SignIn", "瓦罗速递司机端"},
          {"PleaseEnterYourPhoneNumber", "请输入手机号码"},
          {"PleaseEnterPassword", "请输入密码"},
          {"L_Register", "注册"},
          {"L_userProtocol1", "点击登录，即表示您同意"},
          {"L_userProtocol2", "<瓦罗速递用户协议>"},
          {"UserProtocol", "用户协议"},
          {"ForgetPassword", "找回密码"},
          {"PhoneNumber", "电话号码"},
          {"SMS CAPTCHA", "短信验证码"},
          {"NewPassword", "新密码"},
          {"ConfirmNewPassword", "确认新密码"},
          {"HelpMeBuy", "帮我买"},
          {"HelpMeSend", "帮我送"},
          {"NowCallCar", "现在叫车"},
          {"TradeName", "商品名称"},
      }) {}
