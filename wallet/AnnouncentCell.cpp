/*
 * Fills one list cell from its notice. awakeFromNib fills it once as it is loaded, and the list
 * calls initCell again after each setAnnouncement. Without a notice, a default-constructed
 * Announcement is read, so every label gets the empty display text.
 */
#include "wallet/AnnouncentCell.h"

#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"

std::shared_ptr<AnnouncentCell> AnnouncentCell::create(platform::ui::TableViewCellStyle style,
                                                       std::string reuseIdentifier) {
  return std::shared_ptr<AnnouncentCell>(new AnnouncentCell(style, std::move(reuseIdentifier)));
}

void AnnouncentCell::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("titleTxt", titleTxt);
  connections.outlet("abstractTxt", abstractTxt);
  connections.outlet("dateTxt", dateTxt);
}

void AnnouncentCell::awakeFromNib() {
  initCell();
}

void AnnouncentCell::initCell() {
  const Announcement none;
  const Announcement& notice = announcement_ != nullptr ? *announcement_ : none;
  Outlet::setText(titleTxt, DisplayText::of(notice.title));
  Outlet::setText(abstractTxt, DisplayText::of(notice.abstract));
  // The date goes through DisplayText::date, not of, unlike the title and abstract.
  Outlet::setText(dateTxt, DisplayText::date(notice.updated_at));
}
