#pragma once
// The action notation as factories. Every factory returns an autoreleased action.
// Times in seconds, offsets in points, angles in degrees clockwise, opacity 0-255.
// Composites and eases retain their members.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/action.hpp"
#include "engine/base/geometry.hpp"

namespace eng {

class Node;
class SpriteFrame;

namespace act {

using A = FiniteAction*;

// composition
A seq(std::initializer_list<A> members);
A seq(const std::vector<A>& members);
A spawn(std::initializer_list<A> members);  // ends with the longest
A spawn(const std::vector<A>& members);
A repeat(int times, A action);
Action* forever(A action);
A delay(double t);
// The choreography's two common shapes: a wait in front (none when t is 0), and "n times:
// there, then back" with both moves written out, as the scene gives them.
A after(double t, A action);
A yoyo(int times, A there, A back);

// calls: call() runs a fixed function (usually a member of the layer, bound by the caller);
// callN() passes the node that runs the action.
A call(std::function<void()> fn);
A callN(std::function<void(Node*)> fn);
// On a member, the object and the member pointer are kept as they are: a std::function holding
// both would not fit its inline storage and would allocate for every call action a cue builds.
namespace detail {
using MemberInvoke = void (*)(void* self, const void* member, Node* node);
inline constexpr std::size_t kMemberBytes = 16;
A memberCall(void* self, const void* member, std::size_t size, MemberInvoke invoke);
}  // namespace detail
template <class T>
A call(T* self, void (T::*member)()) {
    using M = void (T::*)();
    static_assert(sizeof(M) <= detail::kMemberBytes);
    return detail::memberCall(self, &member, sizeof member, [](void* s, const void* m, Node*) {
        (static_cast<T*>(s)->*(*static_cast<const M*>(m)))();
    });
}
template <class T, class N = Node>
A callN(T* self, void (T::*member)(N*)) {
    using M = void (T::*)(N*);
    static_assert(sizeof(M) <= detail::kMemberBytes);
    return detail::memberCall(self, &member, sizeof member, [](void* s, const void* m, Node* n) {
        (static_cast<T*>(s)->*(*static_cast<const M*>(m)))(static_cast<N*>(n));
    });
}

// motion
A moveBy(double t, float dx, float dy);
A moveBy(double t, Point d);
A moveTo(double t, float x, float y);
A moveTo(double t, Point p);
A jumpBy(double t, float dx, float dy, float height, int jumps);
A jumpTo(double t, float x, float y, float height, int jumps);
// Cubic curve; bezierBy's control points and end are relative to the start, bezierTo's absolute.
A bezierBy(double t, Point c1, Point c2, Point end);
A bezierTo(double t, Point c1, Point c2, Point end);
A place(float x, float y);
A place(Point p);
A scaleTo(double t, float s);
A scaleTo(double t, float sx, float sy);
A scaleBy(double t, float s);
A scaleBy(double t, float sx, float sy);
A rotateBy(double t, float degrees);
A rotateTo(double t, float degrees);

// appearance
A fadeIn(double t);   // always 0 -> 255
A fadeOut(double t);  // always 255 -> 0
A fadeTo(double t, int opacity);
A blink(double t, int times);
A tintTo(double t, int r, int g, int b);
A show();
A hide();
A toggleVisibility();
A flipX(bool flipped);
A flipY(bool flipped);
A removeSelf();
A progressTo(double t, float percentage);  // a bar display's percentage, 0-100
A progressFromTo(double t, float from, float to);
// Shows each frame for delayPerFrame seconds (keeps the frames); restoreOriginal puts the
// frame it found back once it ends or is stopped. Only on sprites.
A animate(const std::vector<SpriteFrame*>& frames, double delayPerFrame, bool restoreOriginal = false);

A reverse(A action);  // a copy where no reverse exists (move-to, place, call, ...)

// eases
A sineIn(A a);
A sineOut(A a);
A sineInOut(A a);
A backIn(A a);
A backOut(A a);
A bounceOut(A a);
A bounceIn(A a);
A easeIn(A a, float rate);     // t^rate
A easeOut(A a, float rate);    // t^(1/rate)
A easeInOut(A a, float rate);

}  // namespace act
}  // namespace eng
