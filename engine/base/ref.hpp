#pragma once
// Intrusive reference counting with a per-frame autorelease pool.
// A factory's object starts with one reference held by the pool: it is owned by nobody
// until something retains it (a parent adding it, the action manager running it, a field).
// The pool is drained once a frame by the director; tests drain it by hand.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    // Hands the creator's reference to the pool; returns this for chaining.
    Ref* autorelease();
    unsigned refCount() const { return refs_; }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned refs_ = 1;
};

class AutoreleasePool {
public:
    static void add(Ref* object);
    // Releases every pooled reference; objects added while draining wait for the next drain.
    static void drain();
    static std::size_t size();
};

// Creates a T, runs its init() and autoreleases it; returns null (and frees it) when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// An owning handle for fields that keep a reference of their own.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) { RefPtr(o).swap(*this); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { RefPtr(std::move(o)).swap(*this); return *this; }
    RefPtr& operator=(T* p) { RefPtr(p).swap(*this); return *this; }
    void reset() { if (p_) std::exchange(p_, nullptr)->release(); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT(google-explicit-constructor)

private:
    T* p_ = nullptr;
};

}  // namespace eng
