// VLOrderInProgressStopsCell_finalPrice: the last row of the freight in-progress screen's stops
// table, with the order's estimated total. The scene's prototype "stops_finalPrice_cell"
// supplies its views.
//
//   cell->totalPriceLabel.lock()->setText("86.50");
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class VLOrderInProgressStopsCell_finalPrice final : public platform::ui::TableViewCell,
                                                    public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kReuseIdentifier = "stops_finalPrice_cell";

  static std::shared_ptr<VLOrderInProgressStopsCell_finalPrice> create();

  void declareConnections(platform::ui::Connections& connections) override;

  std::weak_ptr<platform::ui::Label> totalPriceLabel;

 private:
  VLOrderInProgressStopsCell_finalPrice();
};
