/*
 * Keeps a form's fields in Return order, each with a scroll offset. Fields are matched by identity
 * through their weak links, and every scroll goes through the weak scroll view.
 */
#include "account/FormFieldChain.h"

#include <utility>

FormFieldChain::FormFieldChain(std::vector<Link> links,
                               std::weak_ptr<platform::ui::ScrollView> scroll)
    : links_(std::move(links)), scroll_(std::move(scroll)) {}

void FormFieldChain::didBeginEditing(const platform::ui::TextField& field) const {
  const std::size_t index = indexOf(field);
  scrollTo(index < links_.size() ? links_[index].offsetY : 0);
}

bool FormFieldChain::shouldReturn(platform::ui::TextField& field) const {
  // For a field not in the chain, next is past the end and the last-field branch runs; with 2
  // links, index 2 gives next 3.
  const std::size_t next = indexOf(field) + 1;
  if (next < links_.size()) {
    if (const auto following = links_[next].field.lock()) following->becomeFirstResponder();
    return true;
  }
  field.resignFirstResponder();
  scrollTo(0);
  return true;
}

std::size_t FormFieldChain::indexOf(const platform::ui::TextField& field) const {
  std::size_t index = 0;
  while (index < links_.size() && links_[index].field.lock().get() != &field) ++index;
  return index;
}

void FormFieldChain::scrollTo(double offsetY) const {
  if (const auto scroll = scroll_.lock()) scroll->setContentOffset({0, offsetY}, true);
}
