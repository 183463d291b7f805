// VLTableViewCellSection: one section of a sectioned list: a title and its rows. Two sections
// are equal when their titles match in lower case; the city picker's sections build on it.
//
//   auto section = VLTableViewCellSection::create();
//   section->setTitle("S");
//   section->items().push_back(row);
//   section->isEqual(other.get());   // true for another section titled "s"
//
// A class of sections derives through VLTableViewCellSectionOf, which tells equality which
// sections are of its class:
//
//   class LetterSection final : public VLTableViewCellSectionOf<LetterSection> { ... };
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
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

  // True for the same object. Otherwise this one must be of the other's class or of a class
  // derived from it, at any depth, and both titles equal in lower case (Unicode's full case
  // mapping); a section without a title equals only itself.
  bool isEqual(const platform::Object* other) const;

  // Whether `section` is of this section's class or of a class derived from it. A class that
  // does not derive through VLTableViewCellSectionOf counts only its own instances.
  virtual bool isClassOf(const VLTableViewCellSection& section) const;

 protected:
  VLTableViewCellSection() = default;

 private:
  std::optional<std::string> title_;
  Items items_;
};

// The base of a class of sections `Self` derived from `Base` (a section class).
template <class Self, class Base = VLTableViewCellSection>
class VLTableViewCellSectionOf : public Base {
 public:
  bool isClassOf(const VLTableViewCellSection& section) const override {
    return dynamic_cast<const Self*>(&section) != nullptr;
  }

 protected:
  VLTableViewCellSectionOf() = default;
};
