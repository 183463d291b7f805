// VLTableViewCellItem: one row of a sectioned list: a title and a detail title. Rows are
// compared by identity. The city picker's rows build on it.
//
//   auto row = VLTableViewCellItem::create();
//   row->setTitle("上海");
//   section->items().push_back(row);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class VLTableViewCellItem : public platform::Object {
 public:
  static std::shared_ptr<VLTableViewCellItem> create();
  VLTableViewCellItem(const VLTableViewCellItem&) = delete;
  VLTableViewCellItem& operator=(const VLTableViewCellItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& detailTitle() const { return detail_title_; }
  void setDetailTitle(std::string detailTitle) { detail_title_ = std::move(detailTitle); }

 protected:
  VLTableViewCellItem() = default;

 private:
  std::string title_;
  std::string detail_title_;
};
