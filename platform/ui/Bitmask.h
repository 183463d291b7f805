// Bitmask operators for the flag enums of the UI (autoresizing masks, control states and events,
// animation options, screen edges). An enum opts in by specialising EnableBitmask.
//
//   template <> struct EnableBitmask<ControlEvents> : std::true_type {};
//   ControlEvents events = ControlEvents::TouchDown | ControlEvents::TouchUpInside;
//   if (any(events & ControlEvents::TouchDown)) { ... }
#pragma once

#include <type_traits>

namespace platform::ui {

template <class E>
struct EnableBitmask : std::false_type {};

template <class E>
concept Bitmask = std::is_enum_v<E> && EnableBitmask<E>::value;

template <Bitmask E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <Bitmask E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <Bitmask E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}

template <Bitmask E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}

template <Bitmask E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}

// True when any flag is set.
template <Bitmask E>
constexpr bool any(E flags) {
  return static_cast<std::underlying_type_t<E>>(flags) != 0;
}

}  // namespace platform::ui
