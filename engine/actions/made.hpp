#pragma once
// Internal to the action files: a new action handed to the autorelease pool.
#include <utility>

namespace eng {

template <class T, class... Args>
T* made(Args&&... args) {
    T* a = new T(std::forward<Args>(args)...);
    a->autorelease();
    return a;
}

}  // namespace eng
