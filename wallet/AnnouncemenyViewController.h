// AnnouncemenyViewController: the list of the service's notices ("announcementVC"); a tap opens
// the notice's page.
//
//   auto list = Storyboard::storyboardWithName("Main_iPhone")
//                   ->instantiateViewControllerWithIdentifier("announcementVC");
//   menu->presentViewController(list, true);   // "walker/notification-list" once, as it loads
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/Announcement.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// Acts as data source and delegate of its own table, holding the notices as last received from the
// server.
class AnnouncemenyViewController final : public platform::ui::ViewController,
                                         public platform::ui::LayoutOwner,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
 public:
  static std::shared_ptr<AnnouncemenyViewController> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

  // The count of ann_list_ for whatever section is asked, so the table has one section's worth of
  // rows.
  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

  void goBack();

  // Empty until the list reply arrives.
  const std::vector<std::shared_ptr<Announcement>>& annList() const { return ann_list_; }

 private:
  AnnouncemenyViewController() = default;

  // Called only with the reply of the fetch made in viewDidLoad.
  void showList(const std::vector<std::shared_ptr<Announcement>>& notices);

  // Held weakly, so each use locks it and skips that step when the table is gone.
  std::weak_ptr<platform::ui::TableView> tableView_;
  std::vector<std::shared_ptr<Announcement>> ann_list_;
};
