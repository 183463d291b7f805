// VLListeningPassengerCellDelegate: what the passenger-style order card may tell the screen that
// lists it. The listening screen answers it; no card calls it.
//
//   card->delegate = screen;   // held weakly
//
// Main thread only.
#pragma once

class VLListeningPassengerCell;

class VLListeningPassengerCellDelegate {
 public:
  virtual ~VLListeningPassengerCellDelegate() = default;

  virtual void listeningPassengerDidActionClick(VLListeningPassengerCell& cell) = 0;

 protected:
  VLListeningPassengerCellDelegate() = default;
  VLListeningPassengerCellDelegate(const VLListeningPassengerCellDelegate&) = default;
  VLListeningPassengerCellDelegate& operator=(const VLListeningPassengerCellDelegate&) = default;
};
