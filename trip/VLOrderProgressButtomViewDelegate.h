// VLOrderProgressButtomViewDelegate: hears the taps on the passenger-style bottom bar's button.
//
//   class Screen final : public ViewController, public VLOrderProgressButtomViewDelegate {
//     void progressButtomView(VLOrderProgressButtomView& bar,
//                             const std::shared_ptr<VLPassengerEntity>& entity) override {...}
//   };
//   bar->setDelegate(screen);   // held weakly
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/VLPassengerEntity.h"

class VLOrderProgressButtomView;

class VLOrderProgressButtomViewDelegate {
 public:
  virtual ~VLOrderProgressButtomViewDelegate() = default;

  // The bar's button was tapped; `passengerEntity` is the bar's view model.
  virtual void progressButtomView(VLOrderProgressButtomView& bar,
                                  const std::shared_ptr<VLPassengerEntity>& passengerEntity) = 0;

 protected:
  VLOrderProgressButtomViewDelegate() = default;
  VLOrderProgressButtomViewDelegate(const VLOrderProgressButtomViewDelegate&) = default;
  VLOrderProgressButtomViewDelegate& operator=(const VLOrderProgressButtomViewDelegate&) = default;
};
