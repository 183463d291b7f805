// The fixture of the device's tests: a fresh application whose key window shows one screen, the
// main run loop on a manual clock, and a small list the tests fill.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

namespace platform::device::test {

// A table's data source and delegate with one section of plain rows; it logs the rows selected.
class ListSource final : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  explicit ListSource(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  std::int64_t numberOfRowsInSection(ui::TableView&, std::int64_t) override {
    return static_cast<std::int64_t>(rows_.size());
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&,
                                                           const ui::IndexPath& path) override {
    auto cell = ui::TableViewCell::create();
    cell->textLabel()->setText(rows_[static_cast<std::size_t>(path.row)]);
    return cell;
  }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    selected.push_back(path);
  }

  std::vector<ui::IndexPath> selected;

 private:
  std::vector<std::string> rows_;
};

class ScreenFixture : public support::MainLoopFixture {
 protected:
  ScreenFixture() {
    window_ = ui::Window::create({0, 0, 320, 480});
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
  }

  std::shared_ptr<ui::View> screen() { return root_->view(); }

  // Adds the view to the screen under the outlet name.
  template <class V>
  std::shared_ptr<V> add(std::shared_ptr<V> view, std::string name = {}) {
    view->setName(std::move(name));
    screen()->addSubview(view);
    return view;
  }
  std::shared_ptr<ui::Label> addLabel(std::string text, std::string name = {}) {
    auto label = ui::Label::create({20, 20, 200, 20});
    label->setText(std::move(text));
    return add(label, std::move(name));
  }
  // A button whose taps the counter counts.
  std::shared_ptr<ui::Button> addButton(std::string title, std::string name, int& taps) {
    auto button = ui::Button::create(ui::ButtonType::System);
    button->setFrame({20, 60, 100, 30});
    button->setTitle(std::move(title), ui::ControlState::Normal);
    button->addTarget(
        this, "tap:", [&taps](ui::Control&) { ++taps; }, ui::ControlEvents::TouchUpInside);
    return add(button, std::move(name));
  }
  std::shared_ptr<ui::TableView> addTable(const std::shared_ptr<ListSource>& source,
                                          std::string name = {}) {
    auto table = ui::TableView::create({0, 100, 320, 300});
    table->setDataSource(source);
    table->setDelegate(source);
    return add(table, std::move(name));
  }

  std::shared_ptr<ui::ViewController> root_ = ui::ViewController::create();
  std::shared_ptr<ui::Window> window_;
};

}  // namespace platform::device::test
