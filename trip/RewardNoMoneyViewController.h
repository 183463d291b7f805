// RewardNoMoneyViewController: the page of a reward order without an award ("rewardNoMoneyVC"). It
// asks for one fix when it opens and again at OK, which finishes the order (RewardPage).
//
//   auto page = Utility::controllerWithIdentifier("rewardNoMoneyVC");
//   OrderScreen::hand(page, order);   // before it loads
//
// Main thread only.
#pragma once

#include <memory>

#include "trip/RewardPage.h"

class RewardNoMoneyViewController final : public RewardPage {
 public:
  static constexpr const char* kClassName = "RewardNoMoneyViewController";

  static std::shared_ptr<RewardNoMoneyViewController> create();

 private:
  RewardNoMoneyViewController() = default;

  void setUpPage() override;
  void startLocating() override;
};
