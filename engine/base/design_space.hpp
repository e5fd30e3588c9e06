#pragma once
// The design space every scene is laid out in: 1024 x 768 points, origin bottom left.
#include "engine/base/geometry.hpp"

namespace eng {

inline constexpr Size kDesignSize{1024, 768};
inline constexpr Point kDesignCentre{512, 384};
inline constexpr Point kCentreAnchor{0.5f, 0.5f};

}  // namespace eng
