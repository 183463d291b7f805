// TapGestureRecognizer: recognises taps on its view. View::tap() fires the one-tap recognisers of
// the tapped view and its ancestors; simulate(GestureState::Ended) fires one directly.
//
//   auto tap = TapGestureRecognizer::create();
//   tap->addTarget(this, "tapGestureAction:", bindWeak(*this, &Menu::tapGestureAction));
//   veil->addGestureRecognizer(tap);
//   veil->tap();
#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

class TapGestureRecognizer final : public GestureRecognizer {
 public:
  static std::shared_ptr<TapGestureRecognizer> create() {
    return std::shared_ptr<TapGestureRecognizer>(new TapGestureRecognizer());
  }

  // A synthetic View::tap() is a single tap: only recognisers that need one tap see it.
  int numberOfTapsRequired() const { return taps_required_; }
  void setNumberOfTapsRequired(int taps) { taps_required_ = taps; }

 protected:
  bool isDiscrete() const override { return true; }

 private:
  TapGestureRecognizer() = default;
  int taps_required_ = 1;
};

}  // namespace platform::ui
