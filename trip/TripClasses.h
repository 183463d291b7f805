// TripClasses: registers the screen, cell and view classes of the in-progress screens, the price list, the rating and the reward pages with the layout
// loader, so that scenes, nibs and the router find them by class name. The device registers them
// at start, before the application launches; tests do it in their fixtures.
//
//   TripClasses::registerAll();
//
// Registering again changes nothing. Main thread only.
#pragma once

class TripClasses final {
 public:
  TripClasses() = delete;

  static void registerAll();
};
