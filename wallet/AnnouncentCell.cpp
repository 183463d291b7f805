#include "wallet/AnnouncentCell.h"

#include "wallet/FieldText.h"

using FieldText::put;
using FieldText::shown;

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
  put(titleTxt, shown(notice.title));
  put(abstractTxt, shown(notice.abstract));
  put(dateTxt, FieldText::firstCharacters(shown(notice.updated_at), kDateLength));
}
