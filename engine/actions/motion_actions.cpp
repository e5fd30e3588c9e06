// Delay, moves, jumps, curves, scales and rotations.
// Relative actions (move-by, jump-by, bezier-by, rotate-by) stack: each adds its own progress to
// whatever else moved the node meanwhile, and lands exactly on start + total change.
// Absolute actions interpolate from the value the node had when they started.
#include <cmath>

#include "engine/actions/actions.hpp"
#include "engine/actions/made.hpp"
#include "engine/nodes/node.hpp"

namespace eng {
namespace {

// A position that follows outside changes: the base moves by whatever moved the node since the
// last write, and the action writes base + its own offset.
struct StackedPosition {
    // The base holds no part of the action's own offset. It is kept in double, so the float
    // rounding of each written position does not pile up over many frames.
    double x = 0, y = 0;
    Point written;
    void begin(const Node* n) {
        written = n->position();
        x = written.x;
        y = written.y;
    }
    void write(Node* n, double ox, double oy) {
        // Only the difference from the last written position goes into the base, so it stays put
        // while nothing else moves the node. With base 10 and offset 25 the action writes 35; if
        // another action then moves the node to 40, the base becomes 15, and an offset of 50
        // writes 65.
        Point now = n->position();
        x += double(now.x) - written.x;
        y += double(now.y) - written.y;
        // Rounded to float before it is remembered, so that comparing it with the node's float
        // position next time shows no movement that never happened.
        written = Point(float(x + ox), float(y + oy));
        n->setPosition(written);
    }
};

// n arcs of height h over the straight path; f restarts at every landing and is 0 at the end.
double jumpArc(double t, double height, int jumps) {
    // With height 80 and two jumps, t = 0.25 gives f = 0.5 and the full 80. An ease may pass t
    // above 1: with one jump, t = 1.1 gives f = 0.1, the start of another arc at 0.36 of the
    // height.
    double f = t == 1 ? 0 : std::fmod(t * jumps, 1.0);
    return height * 4 * f * (1 - f);
}

// A cubic Bezier curve that starts at the origin, so the (1 - t)^3 term drops out and callers add
// the start themselves. At t = 0.5 the weights are 0.375, 0.375 and 0.125; at t = 1 only end
// remains.
Point cubic(double t, Point c1, Point c2, Point end) {
    double u = 1 - t;
    double a = 3 * u * u * t, b = 3 * u * t * t, c = t * t * t;
    return Point(float(a * c1.x + b * c2.x + c * end.x), float(a * c1.y + b * c2.y + c * end.y));
}

class Delay final : public FiniteAction {
public:
    explicit Delay(double t) : FiniteAction(t) {}
    void update(double) override {}
    // Waiting is the same in both directions, so a copy serves as the reverse.
    FiniteAction* reverse() const override { return clone(); }
    FiniteAction* clone() const override { return made<Delay>(duration_); }
};

class MoveBy final : public FiniteAction {
public:
    MoveBy(double t, Point d) : FiniteAction(t), d_(d) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        // The start is read here and not in the constructor, so an action that is started again
        // goes on from wherever the node is by then.
        pos_.begin(target);
    }
    void update(double t) override {
        // The offset depends on t alone and not on the previous step, so uneven frame times cannot
        // change where the move lands.
        if (target_) pos_.write(target_, d_.x * t, d_.y * t);
    }
    FiniteAction* reverse() const override { return made<MoveBy>(duration_, Point(-d_.x, -d_.y)); }
    FiniteAction* clone() const override { return made<MoveBy>(duration_, d_); }

private:
    Point d_;
    StackedPosition pos_;
};

class MoveTo final : public FiniteAction {
public:
    MoveTo(double t, Point end) : FiniteAction(t), end_(end) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
    }
    void update(double t) override {
        if (!target_) return;
        // Both ends are fixed, so each update overwrites whatever else moved the node since the
        // last one.
        target_->setPosition(float(from_.x + (double(end_.x) - from_.x) * t),
                             float(from_.y + (double(end_.y) - from_.y) * t));
    }
    // The way back would need the start position, which is unknown until the action runs, so the
    // reverse is a copy that goes to the same end.
    FiniteAction* reverse() const override { return clone(); }
    FiniteAction* clone() const override { return made<MoveTo>(duration_, end_); }

private:
    Point end_, from_;
};

// jump-by (relative) and jump-to (absolute: the change is fixed when it starts).
class Jump final : public FiniteAction {
public:
    Jump(double t, Point p, float height, int jumps, bool absolute)
        : FiniteAction(t), p_(p), height_(height), jumps_(jumps), absolute_(absolute) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
        // For a jump-to, p_ is the end point and becomes a change once the start is known: from x
        // = 100 to 512 the change is 412. For a jump-by, p_ already is the change.
        dx_ = absolute_ ? double(p_.x) - from_.x : p_.x;
        dy_ = absolute_ ? double(p_.y) - from_.y : p_.y;
        pos_.begin(target);
    }
    void update(double t) override {
        if (!target_) return;
        double ox = dx_ * t, oy = dy_ * t + jumpArc(t, height_, jumps_);
        // The absolute form writes from its fixed start and overrides other motion; the relative
        // form goes through pos_ and adds to it.
        if (absolute_) target_->setPosition(float(from_.x + ox), float(from_.y + oy));
        else pos_.write(target_, ox, oy);
    }
    FiniteAction* reverse() const override {
        if (absolute_) return clone();
        // Only the change is negated. The height keeps its sign, so the way back arcs to the same
        // side as the way there.
        return made<Jump>(duration_, Point(-p_.x, -p_.y), height_, jumps_, false);
    }
    FiniteAction* clone() const override { return made<Jump>(duration_, p_, height_, jumps_, absolute_); }

private:
    Point p_, from_;
    double dx_ = 0, dy_ = 0;
    float height_;
    int jumps_;
    bool absolute_;
    StackedPosition pos_;
};

// bezier-by: points relative to the start; bezier-to: absolute points.
class Bezier final : public FiniteAction {
public:
    Bezier(double t, Point c1, Point c2, Point end, bool absolute)
        : FiniteAction(t), c1_(c1), c2_(c2), end_(end), absolute_(absolute) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
        pos_.begin(target);
    }
    void update(double t) override {
        if (!target_) return;
        if (!absolute_) {
            Point o = cubic(t, c1_, c2_, end_);
            pos_.write(target_, o.x, o.y);
            return;
        }
        // cubic wants points relative to the start, so from_ is taken off here and added back
        // below.
        Point o = cubic(t, c1_ - from_, c2_ - from_, end_ - from_);
        // Taking from_ off and adding it back in float can miss the end by a rounding step, so t
        // == 1 writes end_ itself.
        target_->setPosition(t == 1 ? end_ : from_ + o);
    }
    FiniteAction* reverse() const override {
        if (absolute_) return clone();
        Point back(-end_.x, -end_.y);
        // Seen from the far end, the control points swap places and shift by -end. Points (100,
        // 300), (250, -50) and end (400, 20) become (-150, -70), (-300, 280) and end (-400, -20).
        return made<Bezier>(duration_, c2_ + back, c1_ + back, back, false);
    }
    FiniteAction* clone() const override { return made<Bezier>(duration_, c1_, c2_, end_, absolute_); }

private:
    Point c1_, c2_, end_, from_;
    bool absolute_;
    StackedPosition pos_;
};

// scale-to (absolute factors) and scale-by (factors of the scale found at the start).
class Scale final : public FiniteAction {
public:
    Scale(double t, float sx, float sy, bool by) : FiniteAction(t), sx_(sx), sy_(sy), by_(by) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        x0_ = target->scaleX();
        y0_ = target->scaleY();
        // Both ends are fixed at the start, so scale-by does not stack as the relative moves do. A
        // scale of 2 with factor 1.5 runs from 2 to 3 and passes 2.5 half way.
        x1_ = by_ ? x0_ * sx_ : sx_;
        y1_ = by_ ? y0_ * sy_ : sy_;
    }
    void update(double t) override {
        if (!target_) return;
        float x = float(x0_ + (double(x1_) - x0_) * t), y = float(y0_ + (double(y1_) - y0_) * t);
        // The uniform setter is overridable (a clipping node follows it).
        if (x == y) {
            target_->setScale(x);
        } else {
            target_->setScaleX(x);
            target_->setScaleY(y);
        }
    }
    FiniteAction* reverse() const override {
        // A zero factor has no inverse, and a scale-to does not know its start yet; both return a
        // copy.
        if (!by_ || sx_ == 0 || sy_ == 0) return clone();
        return made<Scale>(duration_, 1 / sx_, 1 / sy_, true);
    }
    FiniteAction* clone() const override { return made<Scale>(duration_, sx_, sy_, by_); }

private:
    float sx_, sy_;
    bool by_;
    float x0_ = 1, y0_ = 1, x1_ = 1, y1_ = 1;
};

class RotateBy final : public FiniteAction {
public:
    RotateBy(double t, float degrees) : FiniteAction(t), degrees_(degrees) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        written_ = target->rotation();
        base_ = written_;
    }
    void update(double t) override {
        if (!target_) return;
        // The same bookkeeping as in StackedPosition, for one angle: turns made by others since
        // the last write move the base.
        base_ += double(target_->rotation()) - written_;
        written_ = float(base_ + degrees_ * t);
        target_->setRotation(written_);
    }
    FiniteAction* reverse() const override { return made<RotateBy>(duration_, -degrees_); }
    FiniteAction* clone() const override { return made<RotateBy>(duration_, degrees_); }

private:
    float degrees_;
    double base_ = 0;
    float written_ = 0;
};

// The shorter way round; a difference of exactly 180 keeps its sign.
class RotateTo final : public FiniteAction {
public:
    RotateTo(double t, float degrees) : FiniteAction(t), to_(degrees) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        // fmod keeps the sign, so full turns drop out: 720 starts from 0 and -400 from -40.
        from_ = std::fmod(double(target->rotation()), 360.0);
        diff_ = std::fmod(double(to_) - from_, 360.0);
        // The difference lies strictly between -360 and 360, so one correction is enough. From 350
        // to 10 it is -340 and becomes 20; the node then ends at 370, the same direction as 10.
        if (diff_ > 180) diff_ -= 360;
        if (diff_ < -180) diff_ += 360;
    }
    void update(double t) override {
        if (target_) target_->setRotation(float(from_ + diff_ * t));
    }
    FiniteAction* reverse() const override { return clone(); }
    FiniteAction* clone() const override { return made<RotateTo>(duration_, to_); }

private:
    float to_;
    double from_ = 0, diff_ = 0;
};

}  // namespace

namespace act {

// The new action belongs to the autorelease pool, so whoever wants to keep it beyond the next
// drain must retain it.
A delay(double t) { return made<Delay>(t); }

A moveBy(double t, float dx, float dy) { return made<MoveBy>(t, Point(dx, dy)); }
A moveBy(double t, Point d) { return made<MoveBy>(t, d); }
A moveTo(double t, float x, float y) { return made<MoveTo>(t, Point(x, y)); }
A moveTo(double t, Point p) { return made<MoveTo>(t, p); }
A jumpBy(double t, float dx, float dy, float height, int jumps) {
    return made<Jump>(t, Point(dx, dy), height, jumps, false);
}
A jumpTo(double t, float x, float y, float height, int jumps) {
    return made<Jump>(t, Point(x, y), height, jumps, true);
}
A bezierBy(double t, Point c1, Point c2, Point end) { return made<Bezier>(t, c1, c2, end, false); }
A bezierTo(double t, Point c1, Point c2, Point end) { return made<Bezier>(t, c1, c2, end, true); }
A scaleTo(double t, float s) { return made<Scale>(t, s, s, false); }
A scaleTo(double t, float sx, float sy) { return made<Scale>(t, sx, sy, false); }
A scaleBy(double t, float s) { return made<Scale>(t, s, s, true); }
A scaleBy(double t, float sx, float sy) { return made<Scale>(t, sx, sy, true); }
A rotateBy(double t, float degrees) { return made<RotateBy>(t, degrees); }
A rotateTo(double t, float degrees) { return made<RotateTo>(t, degrees); }

}  // namespace act
}  // namespace eng
