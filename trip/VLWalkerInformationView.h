// VLWalkerInformationView: the information panel over the passenger-style in-progress map: the
// driver's portrait and name, the order's two addresses, the estimate (distance, tip, total) and
// the trip's steps (the start marked from status 4, the end from status 6). A tap on the portrait
// shows or hides the detail area with a 0.35 s fade; a tap on the map
// ("kNotificationOrderProgressMapViewOnClick") only ever closes it.
//
//   auto panel = VLWalkerInformationView::walkerInformationView();   // from its nib
//   panel->setPassengerEntity(entity);   // redraws; again at every refresh and position update
//
// Main thread only.
#pragma once

#include <memory>

#include "app/model/VLPassengerEntity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"

inline constexpr const char* kNotificationOrderProgressMapViewOnClick =
    "kNotificationOrderProgressMapViewOnClick";

class VLWalkerInformationView final : public platform::ui::View, public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kNibName = "VLWalkerInformationView";
  static constexpr platform::TimeInterval kFadeSeconds = 0.35;

  static std::shared_ptr<VLWalkerInformationView> create();
  // The panel of its nib; null when the nib gives none.
  static std::shared_ptr<VLWalkerInformationView> walkerInformationView();

  const std::shared_ptr<VLPassengerEntity>& passengerEntity() const { return passenger_entity_; }
  // Stores the view model and redraws the panel from it.
  void setPassengerEntity(std::shared_ptr<VLPassengerEntity> passengerEntity);

  // Fades the detail area in when it is hidden, out when it shows.
  void switchWalkerViewStatus();
  void btnUserPhotoOnClick();
  // A tap on the map: closes the detail area when it shows.
  void onNotifiedMapViewOnClick();

  void declareConnections(platform::ui::Connections& connections) override;
  void awakeFromNib() override;

  // ---- Outlets (for tests)
  std::shared_ptr<platform::ui::Button> btnUserPhoto() const { return btnUserPhoto_.lock(); }
  std::shared_ptr<platform::ui::Label> lblStartAddress() const { return lblStartAddress_.lock(); }
  std::shared_ptr<platform::ui::Label> lblEndAddress() const { return lblEndAddress_.lock(); }
  std::shared_ptr<platform::ui::Label> lblDriverName() const { return lblDriverName_.lock(); }
  std::shared_ptr<platform::ui::View> walkerView() const { return walkerView_.lock(); }
  std::shared_ptr<platform::ui::Label> lblDistance() const { return lblDistance_.lock(); }
  std::shared_ptr<platform::ui::Label> lblOtherFee() const { return lblOtherFee_.lock(); }
  std::shared_ptr<platform::ui::Label> lblDistanceCost() const { return lblDistanceCost_.lock(); }
  std::shared_ptr<platform::ui::ImageView> startAddressImage() const {
    return startAddressImage_.lock();
  }
  std::shared_ptr<platform::ui::ImageView> endAddressImage() const {
    return endAddressImage_.lock();
  }

 private:
  VLWalkerInformationView() = default;

  void showEstimate();
  void showSteps();

  std::shared_ptr<VLPassengerEntity> passenger_entity_;
  std::weak_ptr<platform::ui::Button> btnUserPhoto_;
  std::weak_ptr<platform::ui::Label> lblStartAddress_;
  std::weak_ptr<platform::ui::Label> lblEndAddress_;
  std::weak_ptr<platform::ui::Label> lblDriverName_;
  std::weak_ptr<platform::ui::View> walkerView_;
  std::weak_ptr<platform::ui::Label> lblDistance_;
  std::weak_ptr<platform::ui::Label> lblOtherFee_;
  std::weak_ptr<platform::ui::Label> lblDistanceCost_;
  std::weak_ptr<platform::ui::ImageView> startAddressImage_;
  std::weak_ptr<platform::ui::ImageView> endAddressImage_;
  platform::ObserverToken map_click_observer_;
};
