/*
 * Registers a factory under each class name of the wallet, order-history and announcement screens
 * and cells, so layout loading can build them by name. The two templates wrap each type's static
 * create in a lambda, which gives a new instance per request.
 */
#include "wallet/WalletClasses.h"

#include "platform/map/MapViewKind.h"
#include "platform/ui/ClassRegistry.h"
#include "wallet/AnnouncementDetailViewController.h"
#include "wallet/AnnouncemenyViewController.h"
#include "wallet/AnnouncentCell.h"
#include "wallet/BillingDetailsVC.h"
#include "wallet/BindAlipayVC.h"
#include "wallet/HistoryAlipayVC.h"
#include "wallet/HistoryAlipayVC_Call_0.h"
#include "wallet/HistoryOrderInfoVC.h"
#include "wallet/HistoryOrderVC.h"
#include "wallet/HistoryOrderVC_Call_0.h"
#include "wallet/MyWalletVC.h"
#include "wallet/MyWalletVC_Call_0.h"
#include "wallet/OrderHistoryVC.h"
#include "wallet/OrderHistoryVC_Call_0.h"
#include "wallet/OrderHistoryVC_Call_1.h"
#include "wallet/ReceiptVC.h"
#include "wallet/WithdrawVC.h"

using platform::ui::ClassRegistry;

namespace {

template <class Screen>
void registerScreen(const char* className) {
  // Screen needs a static create that returns its shared pointer; the stateless lambda is what
  // ClassRegistry keeps for the name.
  ClassRegistry::registerViewController(className, [] { return Screen::create(); });
}

template <class Cell>
void registerCell(const char* className) {
  ClassRegistry::registerView(className, [] { return Cell::create(); });
}

}  // namespace

void WalletClasses::registerAll() {
  // The route map of a past order is a map in its scene.
  platform::map::registerMapViewKind();

  // The names are passed as plain strings equal to the C++ class names, so a renamed class needs
  // its string changed here and in the scenes.
  registerScreen<MyWalletVC>("MyWalletVC");
  registerScreen<BindAlipayVC>("BindAlipayVC");
  registerScreen<WithdrawVC>("WithdrawVC");
  registerScreen<HistoryAlipayVC>("HistoryAlipayVC");
  registerScreen<BillingDetailsVC>("BillingDetailsVC");
  registerScreen<HistoryOrderVC>("HistoryOrderVC");
  registerScreen<HistoryOrderInfoVC>("HistoryOrderInfoVC");
  registerScreen<AnnouncemenyViewController>("AnnouncemenyViewController");
  registerScreen<AnnouncementDetailViewController>("AnnouncementDetailViewController");
  registerScreen<OrderHistoryVC>("OrderHistoryVC");
  registerScreen<ReceiptVC>("ReceiptVC");

  registerCell<MyWalletVC_Call_0>("MyWalletVC_Call_0");
  registerCell<HistoryAlipayVC_Call_0>("HistoryAlipayVC_Call_0");
  registerCell<HistoryOrderVC_Call_0>("HistoryOrderVC_Call_0");
  registerCell<AnnouncentCell>("AnnouncentCell");
  // The base row is registered as well as the derived one, so a nib may name either class.
  registerCell<OrderHistoryVC_Call_0>("OrderHistoryVC_Call_0");
  registerCell<OrderHistoryVC_Call_1>("OrderHistoryVC_Call_1");
}
