/*
 * Builds the side menu's rows from the menu table's prototypes. Row 0 is the header with the
 * stored portrait and name, rows 1 to 6 come from kEntries in row order, and row 7 is the log-out
 * row, whose tagged control gets the caller's action. entryAt maps a row to its entry by
 * subtracting one, and cellForRow dispatches on the row to the three builders. The header's
 * portrait arrives later through the image loader and is applied only if the header cell still
 * exists.
 */
#include "dispatch/SideMenuRows.h"

#include <array>
#include <string>

#include "app/FromPageScreen.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "dispatch/ListenOrderVC_Cell_0.h"
#include "dispatch/ListenOrderVC_Cell_1.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

using platform::Value;
using platform::ui::Control;
using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;

namespace {

using Entry = SideMenuRows::Entry;
using Opening = SideMenuRows::Opening;

// The array order is the menu's row order: row n shows kEntries[n - 1]. entryAt relies on rows 1
// to kLogOutRow - 1 fitting this array, so changing its size means changing kLogOutRow and
// kRowCount too.
constexpr std::array<Entry, 6> kEntries{{
    {"sideMenuDirection1", "个人资料", Opening::PushedClass, "VLProfileViewController"},
    {"sideMenuDirection9", "历史订单", Opening::PresentedScene, "historyOrderVC"},
    {"sideMenuDirection3", "我的钱包", Opening::PresentedScene, "myWalletVC"},
    {"sideMenuDirection5", "消息中心", Opening::PresentedScene, "announcementVC"},
    {"sideMenuDirection6", "资费标准", Opening::PresentedScene, "carTypeVC",
     FromPageScreen::kFromSideMenu},
    {"sideMenuDirection10", "关于瓦罗", Opening::PresentedScene, "aboutVC"},
}};

// A stored text (an address); empty for anything else.
std::string storedText(std::string_view key) {
  const Value value = platform::UserDefaults::standard().objectForKey(key);
  // A missing or non-text value gives an empty string, which headerCell treats as no portrait.
  return value.isText() ? value.text() : std::string();
}

// The portrait, round with a white rim, once it has arrived (none leaves the picture empty).
void showPortrait(const std::weak_ptr<ListenOrderVC_Cell_0>& weak,
                  const std::shared_ptr<platform::ui::Image>& image) {
  const auto header = weak.lock();
  const auto portrait = header ? header->potrait() : nullptr;
  if (!portrait) return;
  portrait->setImage(image);
  // A corner radius of half the width turns a square view into a circle.
  CRBoost::view::setCornerRadius(portrait, CRBoost::view::width(portrait) * 0.5);
  portrait->layer().borderColor = platform::ui::Color::white();
  portrait->layer().borderWidth = SideMenuRows::kPortraitBorderWidth;
}

// Without a stored portrait the header stays as the prototype has it, nameless.
std::shared_ptr<TableViewCell> headerCell(TableView& menu, const IndexPath& path) {
  auto header = std::dynamic_pointer_cast<ListenOrderVC_Cell_0>(
      menu.dequeueReusableCellWithIdentifier(ListenOrderVC_Cell_0::kReuseIdentifier, path));
  const std::string portrait = storedText("portrait");
  // A dequeued cell of another class casts to null and is returned as null.
  if (!header || portrait.empty()) return header;
  // The cell, not the download, keeps the header: a picture that comes after the menu is gone
  // is dropped.
  platform::services::ImageLoader::shared().downloadImage(
      portrait, platform::services::ImageLoadOptions::None,
      [weak = std::weak_ptr<ListenOrderVC_Cell_0>(header)](
          const std::shared_ptr<platform::ui::Image>& image) { showPortrait(weak, image); });
  if (const auto name = header->walkerName()) {
    // The name is set at once, while the download may still be running.
    name->setText(DisplayText::of(platform::UserDefaults::standard().objectForKey("name")));
  }
  return header;
}

std::shared_ptr<TableViewCell> entryCell(TableView& menu, const IndexPath& path,
                                         const Entry& entry) {
  auto cell = std::dynamic_pointer_cast<ListenOrderVC_Cell_1>(
      menu.dequeueReusableCellWithIdentifier(ListenOrderVC_Cell_1::kReuseIdentifier, path));
  // A cell of another class yields no row cell at all.
  if (!cell) return nullptr;
  if (const auto icon = cell->iconImage()) icon->setImage(platform::ui::Image::named(entry.icon));
  if (const auto name = cell->functionName()) name->setText(std::string(entry.name));
  // The description is cleared every time, since a reused cell may still hold an earlier text.
  if (const auto description = cell->descripLable()) description->setText({});
  return cell;
}

std::shared_ptr<TableViewCell> logOutCell(TableView& menu, const IndexPath& path,
                                          const void* target, const Control::Action& logOut) {
  auto cell = menu.dequeueReusableCellWithIdentifier(SideMenuRows::kLogOutIdentifier, path);
  // The control is found by tag 7001 and must be a Control; otherwise the cell comes back with no
  // action attached.
  const auto control = std::dynamic_pointer_cast<Control>(
      cell ? cell->viewWithTag(SideMenuRows::kLogOutTag) : nullptr);
  // Added again to a reused cell, the same target and action count once.
  if (control)
    control->addTarget(target, "logOutClick:", logOut, platform::ui::ControlEvents::TouchUpInside);
  return cell;
}

}  // namespace

const Entry* SideMenuRows::entryAt(std::int64_t row) {
  // Rows 0 and 7, and anything outside 1 to 6, give null; row 3, for example, gives kEntries[2],
  // the myWalletVC entry.
  if (row <= kHeaderRow || row >= kLogOutRow) return nullptr;
  return &kEntries[static_cast<std::size_t>(row - 1)];
}

double SideMenuRows::heightForRow(std::int64_t row) {
  // Every row except the header is 40 high, including rows beyond the menu.
  return row == kHeaderRow ? kHeaderHeight : kRowHeight;
}

std::shared_ptr<TableViewCell> SideMenuRows::cellForRow(TableView& menu, const IndexPath& path,
                                                        const void* target,
                                                        const Control::Action& logOut) {
  if (path.row == kHeaderRow) return headerCell(menu, path);
  if (path.row == kLogOutRow) return logOutCell(menu, path, target, logOut);
  const Entry* entry = entryAt(path.row);
  // Rows beyond the menu get null, since entryAt finds no entry for them.
  return entry ? entryCell(menu, path, *entry) : nullptr;
}
