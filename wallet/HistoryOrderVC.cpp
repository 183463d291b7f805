/*
 * Lists the driver's past orders and opens the detail page of a finished one. viewDidLoad wires
 * the table and asks MyWalletAPI::walkerHistory once; the reply replaces records_ through a weak
 * binding and reloads the table. Each "cell0" row is filled from its record. A visible info button
 * is then tagged with its row and targeted at showOrderInfo, which turns the tag back into a row
 * and presents a "historyOrderInfoVC" with that record.
 */
#include "wallet/HistoryOrderVC.h"

#include <string>

#include "app/net/MyWalletAPI.h"
#include "app/ui/EmptyData.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "platform/ui/Button.h"
#include "wallet/HistoryOrderInfoVC.h"
#include "wallet/HistoryOrderVC_Call_0.h"

using platform::Value;
using platform::ui::Control;
using platform::ui::ControlEvents;
using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<HistoryOrderVC> HistoryOrderVC::create() {
  return std::shared_ptr<HistoryOrderVC>(new HistoryOrderVC());
}

void HistoryOrderVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("tbvHistory", tbvHistory_);
  connections.action("back", &HistoryOrderVC::back);
}

void HistoryOrderVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  if (auto table = tbvHistory_.lock()) {
    const auto self = platform::weakFrom(*this);
    table->setDelegate(self);
    table->setDataSource(self);
  }
  MyWalletAPI::walkerHistory(platform::bindWeak(*this, &HistoryOrderVC::showHistory), {});
}

void HistoryOrderVC::showHistory(const WalkerHistory& history) {
  const Value& orders = history.orders;
  // A reply whose "orders" is not a list shows an empty table.
  records_ = orders.isList() ? orders.list() : platform::List();
  if (auto table = tbvHistory_.lock()) table->reloadData();
}

std::int64_t HistoryOrderVC::numberOfRowsInSection(TableView& table, std::int64_t) {
  // On each count request the table, kEmptyMessage and the current count are handed to EmptyData.
  EmptyData::tableViewDisplayWitMsg(table, kEmptyMessage, records_.size());
  return static_cast<std::int64_t>(records_.size());
}

std::shared_ptr<platform::ui::TableViewCell> HistoryOrderVC::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("cell0", path);
  auto row = std::dynamic_pointer_cast<HistoryOrderVC_Call_0>(cell);
  if (row == nullptr) return cell;
  const Value& record = records_.at(static_cast<std::size_t>(path.row));
  // Filling the row first matters: showRecord decides whether btnInfo is hidden, and only a
  // visible button is tagged and targeted.
  row->showRecord(record);
  const auto info = row->btnInfo.lock();
  if (info != nullptr && !info->isHidden()) {
    // Row 3, for example, gets tag 2003.
    info->setTag(path.row + kInfoTagBase);
    // Registered once per button however often the row is filled: same target and action.
    info->addTarget(this,
                    "showOrderInfo:", platform::bindWeak(*this, &HistoryOrderVC::showOrderInfo),
                    ControlEvents::TouchDown);
  }
  return cell;
}

void HistoryOrderVC::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  // Selecting a row only deselects it; the detail page opens through the info button alone.
  table.deselectRowAtIndexPath(path, true);
}

void HistoryOrderVC::showOrderInfo(Control& sender) {
  const std::int64_t row = sender.tag() - kInfoTagBase;
  // The tag is turned back into a row: 2003 gives row 3. A tag that maps outside the records, such
  // as an untouched 0 that gives -2000, is ignored.
  if (row < 0 || row >= static_cast<std::int64_t>(records_.size())) return;
  auto screen = Utility::controllerWithIdentifier("historyOrderInfoVC");
  if (auto info = std::dynamic_pointer_cast<HistoryOrderInfoVC>(screen)) {
    info->setAllData(records_[static_cast<std::size_t>(row)]);
  }
  // A screen of another type is presented without data, and a null screen is not presented.
  if (screen != nullptr) presentViewController(screen, true);
}

void HistoryOrderVC::back() {
  dismissViewControllerAnimated(true);
}
