// VLTableViewCellSection: one section of a sectioned list: a title and its rows. Two sections
// are equal when their titles match ignoring letter case; the city picker's sections build on it.
//
//   auto section = VLTableViewCellSection::create();
//   section->setTitle("S");
//   section->items().push_back(row);
//   section->isEqual(other.get());   // true for another section titled "s"
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/VLTableViewCellItem.h"
#include "platform/foundation/Value.h"

class VLTableViewCellSection : public platform::Object {
 public:
  using Items = std::vector<std::shared_ptr<VLTableViewCellItem>>;

  static std::shared_ptr<VLTableViewCellSection> create();
  VLTableViewCellSection(const VLTableViewCellSection&) = delete;
  VLTableViewCellSection& operator=(const VLTableViewCellSection&) = delete;

  // None until set.
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  Items& items() { return items_; }
  const Items& items() const { return items_; }
  void setItems(Items items) { items_ = std::move(items); }

  // True for the same object. Otherwise the other must be a section of this one's class or of a
  // class this one derives from, and both titles equal once lower-cased (letters A to Z); a
  // section without a title equals only itself.
  bool isEqual(const platform::Object* other) const;

 protected:
  VLTableViewCellSection() = default;

 private:
  std::optional<std::string> title_;
  Items items_;
};
