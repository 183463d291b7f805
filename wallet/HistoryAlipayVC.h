// HistoryAlipayVC: the driver's past withdrawals ("historyAlipayVC"); a tap opens one's detail.
//
//   wallet->presentViewController(Utility::controllerWithIdentifier("historyAlipayVC"), true);
//   // "/payment/ali-trans-history" once, as it loads
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/BaseVC.h"
#include "app/net/MyWalletAPI.h"
#include "platform/foundation/Value.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"

// Holds the withdrawal records, serves them to its table as one section, and presents the detail
// screen.
class HistoryAlipayVC final : public BaseVC,
                              public platform::ui::LayoutOwner,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
 public:
  // The constructor is private, so instances come only from here, owned by a shared_ptr.
  static std::shared_ptr<HistoryAlipayVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

  void back();

  // The list the rows come from; it is empty until the history reply arrives.
  const platform::List& transfers() const { return transfers_; }

 private:
  HistoryAlipayVC() = default;

  // The reply handler for the history request; it is bound weakly in viewDidLoad.
  void showTransfers(const AlipayTransfers& transfers);

  // The table outlet, filled through declareConnections; every use locks it and skips the step
  // when it is gone.
  std::weak_ptr<platform::ui::TableView> tbvHistory_;
  // The records in the server's order, replaced as a whole by each reply; row N shows element N.
  platform::List transfers_;
};
