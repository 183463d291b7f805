// AppClasses: registers the application core's screen classes with the layout loader, before any
// layout loads: placeholder screens for the scenes and code-built screens not built yet. Every
// screen is built in its folder now (DispatchClasses, TripClasses, AccountClasses,
// WalletClasses), so it registers nothing.
//
//   AppClasses::registerAll();   // VLAppDelegate::create() does it
//
// Registering again changes nothing. Main thread only.
#pragma once

class AppClasses final {
 public:
  AppClasses() = delete;

  static void registerAll();
};
