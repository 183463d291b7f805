// VLRunningDetailResult: the running figures of a passenger-style ride as "taxi/running-detail"
// reports them: distance (km), duration (minutes), the fares so far.
//
//   auto figures = std::make_shared<VLRunningDetailResult>();
//   figures->initWithDict(reply["data"].dictionary());
//   show(figures->distance, figures->running_time);
//
// Each figure is read at single precision, as the server's amounts are. A number is taken as it
// is; a text counts only when it is a whole decimal number ("12", "12.5"), anything else gives 0.
// A plain value; main thread.
#pragma once

#include <span>
#include <string_view>

#include "app/model/BaseDomain.h"
#include "platform/foundation/Value.h"

class VLRunningDetailResult final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "VLRunningDetailResult";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }

  // The figures of a reply's "data" (the rule above).
  void initWithDict(const platform::Dictionary& data);
  // Fills the figures by reflection, each from the key of its name.
  void initWithAttribute(const platform::Dictionary& attributes) override;

  // A figure as initWithDict() reads it.
  static double figure(const platform::Value& value);

  double distance = 0;
  double distance_cost = 0;
  double loading_time = 0;
  double loading_cost = 0;
  double running_time = 0;
};
