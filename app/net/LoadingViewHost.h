// LoadingViewHost: what the application delegate offers the server facades: hiding its loading
// overlay. The facades find it as the running application's delegate, so app/net needs nothing
// from the delegate's own library.
//
//   class VLAppDelegate final : public platform::ui::ApplicationDelegate, public LoadingViewHost {
//     void hideLoadingView() override;
//   };
//   LoadingViewHost::hideApplicationLoadingView();   // no-op when the delegate is not a host
//
// Main thread.
#pragma once

class LoadingViewHost {
 public:
  virtual ~LoadingViewHost() = default;

  virtual void hideLoadingView() = 0;

  // Hides the loading overlay of the application's delegate, when the delegate is a host.
  static void hideApplicationLoadingView();
};
