// CarTypeCell: one car type of the car-type list: its picture in a round frame, its name, its
// price per kilometre and its base price, each shown as the server gives it.
//
//   auto cell = std::dynamic_pointer_cast<CarTypeCell>(
//       table->dequeueReusableCellWithIdentifier(CarTypeCell::kReuseIdentifier));
//   cell->setWalkerType(type);
//   cell->initCell();
//
// Its views come from the prototype "carTypeCell" of the scene "carTypeVC". Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/model/WalkerType.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class CarTypeCell final : public platform::ui::TableViewCell, public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kReuseIdentifier = "carTypeCell";
  static constexpr double kIconCornerRadius = 25;

  static std::shared_ptr<CarTypeCell> create(
      platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
      std::string reuseIdentifier = {});

  void declareConnections(platform::ui::Connections& connections) override;

  const std::shared_ptr<WalkerType>& walkerType() const { return walker_type_; }
  void setWalkerType(std::shared_ptr<WalkerType> walkerType) {
    walker_type_ = std::move(walkerType);
  }
  // Shows the car type; its picture loads from the address in its icon.
  void initCell();

  std::shared_ptr<platform::ui::ImageView> iconImageView() const { return icon_.lock(); }
  std::shared_ptr<platform::ui::Label> carTypeLabel() const { return name_.lock(); }
  std::shared_ptr<platform::ui::Label> pricePerMileLabel() const { return price_.lock(); }
  std::shared_ptr<platform::ui::Label> basePriceLabel() const { return base_price_.lock(); }

 private:
  using TableViewCell::TableViewCell;

  std::shared_ptr<WalkerType> walker_type_;
  std::weak_ptr<platform::ui::ImageView> icon_;
  std::weak_ptr<platform::ui::Label> name_;
  std::weak_ptr<platform::ui::Label> price_;
  std::weak_ptr<platform::ui::Label> base_price_;
};
