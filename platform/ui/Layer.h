// Layer: the drawing attributes of a view (corners, border, shadow, clipping), the image it shows,
// its sublayers and the animations added to it by key. Every view owns one as a value member;
// sublayers are shared objects placed by their own frame.
//
//   view->layer().cornerRadius = 5;
//   LayerAnimation spin{.keyPath = "transform.rotation.z", .toValue = 2 * M_PI, .duration = 2,
//                       .repeatCount = kRepeatForever, .removedOnCompletion = false};
//   view->layer().addAnimation(spin, "kSpinAnimationKey");
//
// Nothing here draws or plays an animation: the layer keeps each animation, as it was added,
// until it is removed, so that screens and tests can see what runs. Main thread only.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Image;

inline constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

enum class TimingFunction { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };
enum class FillMode { Removed, Forwards, Backwards, Both };

// A basic animation of one key path from one value to another: numbers, or for "transform" the
// end transform.
struct LayerAnimation {
  std::string keyPath;
  double fromValue = 0;
  double toValue = 0;
  std::optional<AffineTransform> toTransform = {};
  double duration = 0.25;
  double repeatCount = 0;  // kRepeatForever repeats without end
  bool autoreverses = false;
  bool removedOnCompletion = true;
  TimingFunction timingFunction = TimingFunction::Default;
  FillMode fillMode = FillMode::Removed;
  bool operator==(const LayerAnimation&) const = default;
};

class Layer {
 public:
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor = Color::black();
  Color shadowColor = Color::black();
  Size shadowOffset{0, -3};
  double shadowOpacity = 0;
  double shadowRadius = 3;
  bool masksToBounds = false;  // the view's clipsToBounds
  // A sublayer's place in its superlayer; a view's own layer covers the view's bounds.
  Rect frame;
  // The image the layer shows over its bounds.
  std::shared_ptr<Image> contents;
  // Back to front.
  std::vector<std::shared_ptr<Layer>> sublayers;

  // Adds the animation under the key, replacing one already there.
  void addAnimation(LayerAnimation animation, std::string key);
  void removeAnimation(std::string_view key);
  void removeAllAnimations() { animations_.clear(); }
  // The animation under the key, or null.
  const LayerAnimation* animation(std::string_view key) const;
  bool hasAnimation(std::string_view key) const { return animation(key) != nullptr; }
  // Keys in the order their animations were added.
  std::vector<std::string> animationKeys() const;

 private:
  std::vector<std::pair<std::string, LayerAnimation>> animations_;
};

}  // namespace platform::ui
