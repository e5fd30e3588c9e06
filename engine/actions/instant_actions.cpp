// Instants: take no time and fire once per start (an ease may update them more than once).
#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>

#include "engine/actions/actions.hpp"
#include "engine/nodes/sprite.hpp"

namespace eng {
namespace {

// Applies one change to a node, or makes one call, at a single moment. One class serves every
// case: the factories create it through make() and fill in only the fields its kind reads, start()
// arms it, and the first update() fires it through the switch in fire(). A new kind needs a case
// there, and any new field it uses must also be copied in copy(), or clones and reverses lose it.
enum class Kind { Show, Hide, Toggle, FlipX, FlipY, Place, RemoveSelf, Call, CallN, Member };

class Instant final : public FiniteAction {
public:
    explicit Instant(Kind kind) : FiniteAction(0), kind_(kind) {}

    void start(Node* target) override {
        FiniteAction::start(target);
        fired_ = false;
    }

    void update(double) override {
        if (fired_ || !running_ || !target_) return;
        // Set before firing, because the callback may update or stop this action again; set
        // afterwards, a nested update would fire a second time.
        fired_ = true;
        fire(target_);
    }

    FiniteAction* reverse() const override {
        // Only the copy is changed. Show and hide swap, and flipX(true) becomes flipX(false); a
        // toggle undoes itself, so its plain copy is already the reverse.
        Instant* r = copy();
        if (kind_ == Kind::Show) r->kind_ = Kind::Hide;
        else if (kind_ == Kind::Hide) r->kind_ = Kind::Show;
        else if (kind_ == Kind::FlipX || kind_ == Kind::FlipY) r->flag_ = !flag_;
        return r;
    }
    FiniteAction* clone() const override { return copy(); }

    bool flag_ = false;
    Point point_;
    std::function<void()> call_;
    std::function<void(Node*)> callN_;
    // Kind::Member: invoke_(self_, member_, node) calls the member on the object.
    static constexpr std::size_t kMemberBytes = act::detail::kMemberBytes;
    // A bare pointer that keeps nothing alive: the object must outlast every run of this action
    // and of its copies.
    void* self_ = nullptr;
    act::detail::MemberInvoke invoke_ = nullptr;
    // The member pointer's raw bytes, aligned so that invoke_ can read them back as the type they
    // came from.
    alignas(std::max_align_t) unsigned char member_[kMemberBytes] = {};

private:
    Instant* copy() const {
        // fired_ is not copied, so a copy of an instant that has already fired is ready to run.
        auto* c = new Instant(kind_);
        c->flag_ = flag_;
        c->point_ = point_;
        c->call_ = call_;
        c->callN_ = callN_;
        c->self_ = self_;
        c->invoke_ = invoke_;
        std::memcpy(c->member_, member_, kMemberBytes);
        c->autorelease();
        return c;
    }

    void fire(Node* node) {
        switch (kind_) {
            case Kind::Show: node->setVisible(true); break;
            case Kind::Hide: node->setVisible(false); break;
            case Kind::Toggle: node->setVisible(!node->isVisible()); break;
            case Kind::FlipX:
                // On a node that is not a sprite, a flip does nothing.
                if (auto* s = dynamic_cast<Sprite*>(node)) s->setFlipX(flag_);
                break;
            case Kind::FlipY:
                if (auto* s = dynamic_cast<Sprite*>(node)) s->setFlipY(flag_);
                break;
            case Kind::Place: node->setPosition(point_); break;
            // Cleanup stops this very action; nothing below touches it afterwards.
            case Kind::RemoveSelf: node->removeFromParentAndCleanup(true); break;
            case Kind::Call:
                // Calling an empty std::function would throw, so an empty one is skipped.
                if (call_) call_();
                break;
            case Kind::CallN:
                if (callN_) callN_(node);
                break;
            case Kind::Member: invoke_(self_, member_, node); break;
        }
    }

    Kind kind_;
    bool fired_ = false;
};

Instant* make(Kind kind) {
    auto* a = new Instant(kind);
    a->autorelease();
    return a;
}

}  // namespace

namespace act {

A call(std::function<void()> fn) {
    Instant* a = make(Kind::Call);
    a->call_ = std::move(fn);
    return a;
}

A callN(std::function<void(Node*)> fn) {
    Instant* a = make(Kind::CallN);
    a->callN_ = std::move(fn);
    return a;
}

namespace detail {
A memberCall(void* self, const void* member, std::size_t size, MemberInvoke invoke) {
    Instant* a = make(Kind::Member);
    a->self_ = self;
    a->invoke_ = invoke;
    // member points at a parameter of the calling template, gone once that returns, so the bytes
    // must be copied now.
    std::memcpy(a->member_, member, size);  // size <= kMemberBytes, checked where it is made
    return a;
}
}  // namespace detail

A place(float x, float y) { return place(Point(x, y)); }
A place(Point p) {
    Instant* a = make(Kind::Place);
    a->point_ = p;
    return a;
}

A show() { return make(Kind::Show); }
A hide() { return make(Kind::Hide); }
A toggleVisibility() { return make(Kind::Toggle); }
A removeSelf() { return make(Kind::RemoveSelf); }

A flipX(bool flipped) {
    Instant* a = make(Kind::FlipX);
    a->flag_ = flipped;
    return a;
}

A flipY(bool flipped) {
    Instant* a = make(Kind::FlipY);
    a->flag_ = flipped;
    return a;
}

}  // namespace act
}  // namespace eng
