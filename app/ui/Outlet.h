// Outlet: what a screen does with an outlet, which it holds weakly and which may be gone (not
// connected by the layout, or released with its view): set its text, hide or show it, read what
// a field holds. Nothing happens, and nothing is read, for an outlet that is gone.
//
//   Outlet::setText(lblMoney_, "¥" + DisplayText::money(total));
//   Outlet::setHidden(startWalkBtn_, true);
//   if (Outlet::text(txtCode_).empty()) return kNoCode;
//
// Main thread only, like the views.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Outlet {

// Labels, text fields and text views.
template <class View>
void setText(const std::weak_ptr<View>& outlet, std::string text) {
  if (const auto view = outlet.lock()) view->setText(std::move(text));
}

template <class View>
void setHidden(const std::weak_ptr<View>& outlet, bool hidden) {
  if (const auto view = outlet.lock()) view->setHidden(hidden);
}

// The field's text; empty for a field that is gone.
template <class Field>
std::string text(const std::weak_ptr<Field>& outlet) {
  const auto field = outlet.lock();
  return field ? field->text() : std::string();
}

}  // namespace Outlet
