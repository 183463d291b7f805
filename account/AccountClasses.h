// AccountClasses: registers the screen, cell and view classes of the welcome, login, registration, profile, picker and upload screens with the layout
// loader, so that scenes, nibs and the router find them by class name. The device registers them
// at start, before the application launches; tests do it in their fixtures.
//
//   AccountClasses::registerAll();
//
// Registering again changes nothing. Main thread only.
#pragma once

class AccountClasses final {
 public:
  AccountClasses() = delete;

  static void registerAll();
};
