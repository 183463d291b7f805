/*
 * Lists the notices. viewDidLoad asks for the whole list once, and the weakly bound reply replaces
 * ann_list_ and reloads the table, whose rows map one to one onto that list. Selecting a row
 * instantiates the detail page, hands it the row's notice and presents it.
 */
#include "wallet/AnnouncemenyViewController.h"

#include "app/net/OtherAPI.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "wallet/AnnouncementDetailViewController.h"
#include "wallet/AnnouncentCell.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<AnnouncemenyViewController> AnnouncemenyViewController::create() {
  return std::shared_ptr<AnnouncemenyViewController>(new AnnouncemenyViewController());
}

void AnnouncemenyViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("tableView", tableView_);
  connections.action("goBack:", &AnnouncemenyViewController::goBack);
}

void AnnouncemenyViewController::viewDidLoad() {
  OtherAPI::getAnnouncementWithSuccessBlock(
      platform::bindWeak(*this, &AnnouncemenyViewController::showList), {});
  // No separators below the last notice.
  if (auto table = tableView_.lock()) table->setTableFooterView(platform::ui::View::create());
}

// Replaces the whole list, not appending to it, so a second reply would not duplicate rows.
void AnnouncemenyViewController::showList(
    const std::vector<std::shared_ptr<Announcement>>& notices) {
  ann_list_ = notices;
  if (auto table = tableView_.lock()) table->reloadData();
}

std::int64_t AnnouncemenyViewController::numberOfRowsInSection(TableView&, std::int64_t) {
  return static_cast<std::int64_t>(ann_list_.size());
}

std::shared_ptr<platform::ui::TableViewCell> AnnouncemenyViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<AnnouncentCell>(
      table.dequeueReusableCellWithIdentifier("announceCell"));
  // When the table gives no reusable cell, or a cell of another class, a new cell is made instead.
  if (cell == nullptr) cell = AnnouncentCell::create();
  // Rows come from numberOfRowsInSection, so each row indexes within ann_list_; at() throws for
  // one past it.
  cell->setAnnouncement(ann_list_.at(static_cast<std::size_t>(path.row)));
  // The cell is filled after each hand-over, because a reused cell still shows its previous
  // notice.
  cell->initCell();
  return cell;
}

void AnnouncemenyViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  auto screen = Utility::controllerWithIdentifier("announceDetailVC");
  // A screen of another class is still presented, only without a notice.
  if (auto page = std::dynamic_pointer_cast<AnnouncementDetailViewController>(screen)) {
    page->setAnnouncement(ann_list_.at(static_cast<std::size_t>(path.row)));
  }
  if (screen != nullptr) presentViewController(screen, true);
  // Deselected without animation, so the row is not left highlighted behind the presented page.
  table.deselectRowAtIndexPath(path, false);
}

void AnnouncemenyViewController::goBack() {
  dismissViewControllerAnimated(true);
}
