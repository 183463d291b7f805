// RatingScreen: what the screen on which the driver rates an order's owner is to the router, which
// pushes a rating screen only when none is on top already. The rating screen derives from it;
// nothing else does.
//
//   if (!dynamic_cast<RatingScreen*>(navigation->topViewController().get())) push(rating);
//
// Main thread only.
#pragma once

class RatingScreen {
 public:
  virtual ~RatingScreen() = default;

 protected:
  RatingScreen() = default;
  RatingScreen(const RatingScreen&) = default;
  RatingScreen& operator=(const RatingScreen&) = default;
};
