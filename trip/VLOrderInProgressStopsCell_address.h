// VLOrderInProgressStopsCell_address: a row of the freight in-progress screen's stops table: an
// icon for the kind of stop, its address and, for a stop to deliver to, whether it is done. The
// scene's prototype "stops_address_cell" supplies its views.
//
//   auto cell = std::dynamic_pointer_cast<VLOrderInProgressStopsCell_address>(
//       table.dequeueReusableCellWithIdentifier("stops_address_cell", path));
//   cell->addressLabel.lock()->setText("上海市静安区");
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/BatchOrder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class VLOrderInProgressStopsCell_address final : public platform::ui::TableViewCell,
                                                 public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kReuseIdentifier = "stops_address_cell";

  static std::shared_ptr<VLOrderInProgressStopsCell_address> create();

  void declareConnections(platform::ui::Connections& connections) override;
  // A reused cell shows no completion mark until its row sets one.
  void prepareForReuse() override;

  std::weak_ptr<platform::ui::ImageView> iconImage;
  std::weak_ptr<platform::ui::Label> addressLabel;
  std::weak_ptr<platform::ui::ImageView> hasCompleteIcon;
  // The stop the row stands for; the screen leaves it empty.
  std::shared_ptr<BatchOrder> stopAddress;

 private:
  VLOrderInProgressStopsCell_address();
};
