// CarTypeViewController: the car-type list (scene "carTypeVC"), presented modally in one of two
// roles that the opener sets before presenting it: the profile's car-type choice (fromPage 1,
// "车型选择": a tap posts "kNotificationCarModelDidSelect" with the car type and closes the list)
// or the fare standard of the side menu (fromPage 2, "资费标准": read-only). It lists the cached
// car types.
//
//   auto list = Storyboard::storyboardWithName("Main_iPhone")
//                   ->instantiateViewControllerWithIdentifier("carTypeVC");
//   FromPageScreen::hand(list, CarTypeViewController::kFromProfile);
//   profile->presentViewController(list, true);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/FromPageScreen.h"
#include "app/model/WalkerType.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CarTypeViewController final : public platform::ui::ViewController,
                                    public platform::ui::LayoutOwner,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public FromPageScreen {
 public:
  static constexpr const char* kClassName = "CarTypeViewController";
  static constexpr const char* kIdentifier = "carTypeVC";
  static constexpr const char* kChoiceTitle = "车型选择";
  static constexpr const char* kFareTitle = "资费标准";

  static std::shared_ptr<CarTypeViewController> create();

  std::int64_t fromPage() const { return from_page_; }
  void setFromPage(std::int64_t fromPage) override { from_page_ = fromPage; }
  const std::vector<std::shared_ptr<WalkerType>>& carTypeArray() const { return car_types_; }
  std::shared_ptr<platform::ui::TableView> tableView() const { return table_.lock(); }
  std::shared_ptr<platform::ui::Label> pageTitileTxt() const { return page_title_.lock(); }

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  // Dismisses the list.
  void goBack();

  std::int64_t numberOfRowsInSection(platform::ui::TableView&, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

 private:
  CarTypeViewController() = default;

  std::int64_t from_page_ = 0;
  std::vector<std::shared_ptr<WalkerType>> car_types_;
  std::weak_ptr<platform::ui::TableView> table_;
  std::weak_ptr<platform::ui::Label> page_title_;
};
