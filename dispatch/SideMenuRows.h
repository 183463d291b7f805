// SideMenuRows: the eight rows of the listening screen's side menu: a header with the driver's
// portrait and name (120 points high), six entries, each with its icon, and the log-out row (40
// points each). Each entry names the screen it opens; the side menu (SideMenuController) opens it.
//
//   auto cell = SideMenuRows::cellForRow(menu, path, this, [](Control& c) { logOut(c); });
//   const SideMenuRows::Entry* entry = SideMenuRows::entryAt(path.row);   // none for 0 and 7
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class SideMenuRows final {
 public:
  static constexpr std::int64_t kRowCount = 8;
  static constexpr std::int64_t kHeaderRow = 0;
  static constexpr std::int64_t kLogOutRow = 7;
  static constexpr double kHeaderHeight = 120;
  static constexpr double kRowHeight = 40;
  static constexpr const char* kLogOutIdentifier = "maincell2";
  // The tag of the log-out control in the "maincell2" row.
  static constexpr std::int64_t kLogOutTag = 7001;
  static constexpr double kPortraitBorderWidth = 2.0;

  // How an entry's screen opens.
  enum class Opening {
    PushedClass,     // a new screen of the class, pushed onto the navigation controller
    PresentedScene,  // the storyboard scene, presented from the listening screen
  };
  struct Entry {
    std::string_view icon;
    std::string_view name;
    Opening opening;
    std::string_view screen;    // the class or the scene identifier
    std::int64_t fromPage = 0;  // handed to the screen first when not 0
  };

  SideMenuRows() = delete;

  // The entry of the row (1 to 6); none for the header, the log-out row and beyond.
  static const Entry* entryAt(std::int64_t row);
  static double heightForRow(std::int64_t row);
  // The row's cell from the table's prototypes: the header filled from the stored "portrait" and
  // "name", an entry's icon and name, or the log-out row with its control sending `logOut`
  // (action "logOutClick:" of `target`). Null for a row beyond the menu.
  static std::shared_ptr<platform::ui::TableViewCell> cellForRow(
      platform::ui::TableView& menu, const platform::ui::IndexPath& path, const void* target,
      const platform::ui::Control::Action& logOut);
};
