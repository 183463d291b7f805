// RewardViewController: the page of a reward order with an award ("rewardVC"): it shows the award
// as "%.2f元" and keeps locating while it is open. OK finishes the order (RewardPage).
//
//   auto page = Utility::controllerWithIdentifier("rewardVC");
//   OrderScreen::hand(page, order);   // before it loads
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "trip/RewardPage.h"

class RewardViewController final : public RewardPage {
 public:
  static constexpr const char* kClassName = "RewardViewController";

  static std::shared_ptr<RewardViewController> create();

  void declareConnections(platform::ui::Connections& connections) override;

  std::shared_ptr<platform::ui::Label> rewardPriceLabel() const { return rewardPriceLabel_.lock(); }
  std::shared_ptr<platform::ui::Button> okClickBtn() const { return okClickBtn_.lock(); }

 private:
  RewardViewController() = default;

  void setUpPage() override;
  void startLocating() override;

  std::weak_ptr<platform::ui::Label> rewardPriceLabel_;
  std::weak_ptr<platform::ui::Button> okClickBtn_;
};
