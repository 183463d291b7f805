/*
 * Loads the owner's past orders each time the screen appears and lists them in a table whose rows
 * come from the "historyCell" nib. getAllHistoryOrder sends the request with both outcomes bound
 * weakly to the screen. showOrders stores the list and reloads the table, and showError chooses
 * between the expired-login alert and a failure alert. A tapped row hands its Order to a ReceiptVC
 * taken from the storyboard and presents it.
 */
#include "wallet/OrderHistoryVC.h"

#include "app/ExpiredLogin.h"
#include "app/net/LoadingViewHost.h"
#include "app/net/SessionForm.h"
#include "app/net/VLNetworkManager.h"
#include "app/ui/EmptyData.h"
#include "app/ui/FormAlert.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "wallet/OrderHistoryVC_Call_1.h"
#include "wallet/ReceiptVC.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<OrderHistoryVC> OrderHistoryVC::create() {
  return std::shared_ptr<OrderHistoryVC>(new OrderHistoryVC());
}

void OrderHistoryVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("tblHistory", tblHistory_);
  connections.action("back", &OrderHistoryVC::back);
}

void OrderHistoryVC::viewDidLoad() {
  tabBarItem().setImage(platform::ui::Image::named("tab_order_normal"));
  tabBarItem().setSelectedImage(platform::ui::Image::named("tab_order_pressed"));
}

void OrderHistoryVC::viewWillAppear(bool) {
  // Every appearance sends a fresh request, so the list follows the server rather than what was
  // shown before.
  getAllHistoryOrder();
}

void OrderHistoryVC::getAllHistoryOrder() {
  getAllHistoryOrderDataWithSuccessBlock(platform::bindWeak(*this, &OrderHistoryVC::showOrders),
                                         platform::bindWeak(*this, &OrderHistoryVC::showError));
}

void OrderHistoryVC::getAllHistoryOrderDataWithSuccessBlock(FacadeReply::Success<Orders> success,
                                                            FacadeReply::Refusal error) {
  // Without a connection only the busy alert shows: neither success nor error runs, so the table
  // keeps its rows.
  if (!VLNetworkManager::conected()) return FormAlert::showNetworkBusy();
  SessionForm()
      .addStored("token", "kAccessTokenKey")
      .send("owner/history",
            FacadeReply::mappedList<Order>("orders", std::move(success), std::move(error)),
            &LoadingViewHost::hideApplicationLoadingView);
}

void OrderHistoryVC::showOrders(const Orders& orders) {
  // "orders" null or missing is an empty list.
  order_array_ = orders;
  if (auto table = tblHistory_.lock()) table->reloadData();
}

void OrderHistoryVC::showError(const ReplyError& error) {
  if (error.isLoginExpired()) {
    ExpiredLogin::showAlert();
    return;
  }
  FormAlert::show("", kFailedMessage, platform::Bundle::localizedString("OK"));
}

std::int64_t OrderHistoryVC::numberOfRowsInSection(TableView& table, std::int64_t) {
  // The empty message gets the current count at every row-count query, so it follows each reload.
  EmptyData::tableViewDisplayWitMsg(table, kEmptyMessage, order_array_.size());
  return static_cast<std::int64_t>(order_array_.size());
}

std::shared_ptr<platform::ui::TableViewCell> OrderHistoryVC::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("historyCell");
  // When no reusable cell exists, the nib is loaded with this screen as owner and its first
  // top-level view is taken as the cell.
  if (cell == nullptr) {
    const auto views =
        platform::ui::Nib::loadNamed("historyCell", platform::weakFrom(*this).lock());
    cell = std::dynamic_pointer_cast<platform::ui::TableViewCell>(views.front());
  }
  if (auto row = std::dynamic_pointer_cast<OrderHistoryVC_Call_1>(cell)) {
    row->showOrder(*order_array_.at(static_cast<std::size_t>(path.row)));
  }
  return cell;
}

void OrderHistoryVC::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  auto screen = Utility::controllerWithIdentifier("receiptVC");
  if (auto receipt = std::dynamic_pointer_cast<ReceiptVC>(screen)) {
    receipt->setOrder(order_array_.at(static_cast<std::size_t>(path.row)));
  }
  // A screen that is not a ReceiptVC is still presented, without an order; the row is deselected
  // after the presentation starts.
  if (screen != nullptr) presentViewController(screen, true);
  table.deselectRowAtIndexPath(path, true);
}

void OrderHistoryVC::back() {
  dismissViewControllerAnimated(true);
}
