// ListenOrderVC_Cell_0: the header of the listening screen's side menu (the prototype
// "maincell0"): the driver's portrait and his name. The screen fills it.
//
//   auto header = std::dynamic_pointer_cast<ListenOrderVC_Cell_0>(
//       menu.dequeueReusableCellWithIdentifier(ListenOrderVC_Cell_0::kReuseIdentifier, path));
//   header->walkerName()->setText(name);
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class ListenOrderVC_Cell_0 final : public platform::ui::TableViewCell,
                                   public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kReuseIdentifier = "maincell0";

  // An empty cell, as the prototype makes it (the class registry's factory).
  static std::shared_ptr<ListenOrderVC_Cell_0> create();

  std::shared_ptr<platform::ui::ImageView> potrait() const { return potrait_.lock(); }
  std::shared_ptr<platform::ui::Label> walkerName() const { return walker_name_.lock(); }

  void declareConnections(platform::ui::Connections& connections) override;

 private:
  ListenOrderVC_Cell_0();

  std::weak_ptr<platform::ui::ImageView> potrait_;
  std::weak_ptr<platform::ui::Label> walker_name_;
};
