#pragma once

namespace sl {

// Where a component type's per-frame steps run among the others. A type declares
//   static constexpr int executionOrder = ExecutionOrder::look;
// and runs before every type with a larger value; types that declare nothing are `normal`, and
// components of equal order keep their creation order. The first-person chain needs its input
// read before the view turns, the body moves after the view and the camera follows last.
namespace ExecutionOrder {
inline constexpr int input = -400;
inline constexpr int look = -300;
inline constexpr int bodyMovement = -200;
inline constexpr int weapon = -100;
inline constexpr int normal = 0;
inline constexpr int camera = 100;
}  // namespace ExecutionOrder

}  // namespace sl
