// AppClasses: registers the application's screen classes with the layout loader, before any
// layout loads. Screens that are not built yet get placeholder screens that show their class
// name.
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
