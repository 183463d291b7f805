// AnnouncentCell: one notice in the announcement list ("announceCell"): its title, its abstract
// and the date it was last updated.
//
//   cell->setAnnouncement(notice);
//   cell->initCell();   // "2016-03-01" of "2016-03-01 08:30:00"
//
// A cell without a notice shows nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/model/Announcement.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class AnnouncentCell final : public platform::ui::TableViewCell, public platform::ui::LayoutOwner {
 public:
  static std::shared_ptr<AnnouncentCell> create(
      platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
      std::string reuseIdentifier = {});

  void declareConnections(platform::ui::Connections& connections) override;
  void awakeFromNib() override;

  const std::shared_ptr<Announcement>& announcement() const { return announcement_; }
  void setAnnouncement(std::shared_ptr<Announcement> announcement) {
    announcement_ = std::move(announcement);
  }
  // Fills the labels from the notice.
  void initCell();

  std::weak_ptr<platform::ui::Label> titleTxt;
  std::weak_ptr<platform::ui::Label> abstractTxt;
  std::weak_ptr<platform::ui::Label> dateTxt;

 private:
  AnnouncentCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
      : TableViewCell(style, std::move(reuseIdentifier)) {}

  std::shared_ptr<Announcement> announcement_;
};
