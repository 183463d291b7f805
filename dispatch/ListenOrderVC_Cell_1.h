// ListenOrderVC_Cell_1: an entry of the listening screen's side menu (the prototype "maincell1"):
// its icon, its name and a description line. The screen fills it.
//
//   auto entry = std::dynamic_pointer_cast<ListenOrderVC_Cell_1>(
//       menu.dequeueReusableCellWithIdentifier(ListenOrderVC_Cell_1::kReuseIdentifier, path));
//   entry->functionName()->setText("个人资料");
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class ListenOrderVC_Cell_1 final : public platform::ui::TableViewCell,
                                   public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kReuseIdentifier = "maincell1";

  // An empty cell, as the prototype makes it (the class registry's factory).
  static std::shared_ptr<ListenOrderVC_Cell_1> create();

  std::shared_ptr<platform::ui::ImageView> iconImage() const { return icon_image_.lock(); }
  std::shared_ptr<platform::ui::Label> functionName() const { return function_name_.lock(); }
  std::shared_ptr<platform::ui::Label> descripLable() const { return descrip_lable_.lock(); }

  void declareConnections(platform::ui::Connections& connections) override;

 private:
  ListenOrderVC_Cell_1();

  std::weak_ptr<platform::ui::ImageView> icon_image_;
  std::weak_ptr<platform::ui::Label> function_name_;
  std::weak_ptr<platform::ui::Label> descrip_lable_;
};
