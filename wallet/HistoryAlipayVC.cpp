/*
 * Shows the driver's past withdrawals as a table and opens a tapped one's billing details.
 * viewDidLoad makes the controller the table's delegate and data source, then asks
 * MyWalletAPI::historyAlipay once. Its reply reaches showTransfers through a weak binding,
 * replaces transfers_ and reloads the table. Each row is a "cell0" HistoryAlipayVC_Call_0 filled
 * from the record at its index. A tap passes that same record to a "billingDetailsVC" screen.
 */
#include "wallet/HistoryAlipayVC.h"

#include "app/net/MyWalletAPI.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "wallet/BillingDetailsVC.h"
#include "wallet/HistoryAlipayVC_Call_0.h"

using platform::Value;
using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<HistoryAlipayVC> HistoryAlipayVC::create() {
  return std::shared_ptr<HistoryAlipayVC>(new HistoryAlipayVC());
}

void HistoryAlipayVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("tbvHistory", tbvHistory_);
  connections.action("back", &HistoryAlipayVC::back);
}

void HistoryAlipayVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  // Without the table outlet nothing is wired, but the history is still requested and stored.
  if (auto table = tbvHistory_.lock()) {
    const auto self = platform::weakFrom(*this);
    table->setDelegate(self);
    table->setDataSource(self);
  }
  MyWalletAPI::historyAlipay(platform::bindWeak(*this, &HistoryAlipayVC::showTransfers), {});
}

void HistoryAlipayVC::showTransfers(const AlipayTransfers& transfers) {
  const Value& trans = transfers.trans;
  // A reply whose "trans" is not a list empties the table instead of keeping the old rows.
  transfers_ = trans.isList() ? trans.list() : platform::List();
  if (auto table = tbvHistory_.lock()) table->reloadData();
}

std::int64_t HistoryAlipayVC::numberOfRowsInSection(TableView&, std::int64_t) {
  return static_cast<std::int64_t>(transfers_.size());
}

std::shared_ptr<platform::ui::TableViewCell> HistoryAlipayVC::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("cell0", path);
  // A dequeued cell of another type is returned as it came, unfilled.
  if (auto transfer = std::dynamic_pointer_cast<HistoryAlipayVC_Call_0>(cell)) {
    transfer->showTransfer(transfers_.at(static_cast<std::size_t>(path.row)));
  }
  return cell;
}

void HistoryAlipayVC::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  auto screen = Utility::controllerWithIdentifier("billingDetailsVC");
  // A screen that is not a BillingDetailsVC is still presented, only without the record.
  if (auto detail = std::dynamic_pointer_cast<BillingDetailsVC>(screen)) {
    detail->setM_data(transfers_.at(static_cast<std::size_t>(path.row)));
  }
  if (screen != nullptr) presentViewController(screen, true);
  // The row is deselected even when no screen could be made.
  table.deselectRowAtIndexPath(path, true);
}

void HistoryAlipayVC::back() {
  dismissViewControllerAnimated(true);
}
