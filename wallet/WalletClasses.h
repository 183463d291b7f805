// WalletClasses: registers the screen, cell and view classes of the wallet, the order histories and
// the announcements with the layout loader, so that scenes, nibs and the router find them by class
// name. The device registers them at start, before the application launches; tests do it in their
// fixtures.
//
//   WalletClasses::registerAll();
//
// Registering again changes nothing. Main thread only.
#pragma once

class WalletClasses final {
 public:
  WalletClasses() = delete;

  static void registerAll();
};
