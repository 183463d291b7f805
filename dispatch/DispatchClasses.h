// DispatchClasses: registers the screen, cell and view classes of the listening screen, its side
// menu and the order cards with the layout loader, so that scenes, nibs and the router find them by
// class name. The device registers them at start, before the application launches; tests do it in
// their fixtures.
//
//   DispatchClasses::registerAll();
//
// Registering again changes nothing. Main thread only.
#pragma once

class DispatchClasses final {
 public:
  DispatchClasses() = delete;

  static void registerAll();
};
