#pragma once
// What every scene layer of the app is built from, songs and navigation scenes alike:
// - CastRow, one sprite of a cast table, with addCast to build a table and applyStart to put its
//   rows in their first state;
// - SceneOf, a layer class's create() and scene() (the layer under kLayerTag in a new scene);
// - SceneExit, the way out that replaces the running scene once per layer.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/format_name.hpp"
#include "engine/base/design_space.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/anchor.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"

// The tag of a scene's layer, under which tests and tools find it.
inline constexpr int kLayerTag = 1;

// How a cast member starts: shown; hidden from its build on; or shown but at opacity 0 once
// applyStart runs (the scene's first-state step).
enum class Start { Shown, Hidden, Transparent };

// One sprite of a cast, or a run of `count` sprites whose picture takes a number (a "%d" or
// "%c" in the name, from `first`: 1, or 'A' for letters) and whose members follow each other.
// The anchor is set after the position, so the picture shifts about it, unless keepsPicture:
// then the sprite moves so that its picture stays where the position put it.
template <class Member>
struct CastRow {
    Member member;  // a cast enum (index into the layer's cast array) or a pointer to a field
    const char* picture;
    eng::Point position;
    eng::Point anchor = eng::kCentreAnchor;
    float scale = 1;
    int z = 0;
    Start start = Start::Shown;
    bool keepsPicture = false;
    int count = 1;
    int first = 1;
};

// A row whose member is a field of layer class L.
template <class L>
using FieldRow = CastRow<eng::Sprite* L::*>;

// Sprite i of a row, made and placed but not added; folder prefixes the picture.
template <class Member>
eng::Sprite* makeCastSprite(const CastRow<Member>& row, int i, std::string_view folder) {
    std::string name(folder);
    name += row.count > 1 ? formatName(row.picture, row.first + i) : std::string(row.picture);
    eng::Sprite* s = eng::Sprite::create(name);
    s->setPosition(row.position);
    if (row.keepsPicture)
        eng::setAnchorInPlace(s, row.anchor);
    else
        s->setAnchorPoint(row.anchor);
    s->setScale(row.scale);
    if (row.start == Start::Hidden) s->setVisible(false);
    return s;
}

// The sprite slots of a cast: an enum-indexed array, or fields of the layer.
template <class E, std::size_t N>
eng::Sprite*& castSlot(std::array<eng::Sprite*, N>& cast, E member, int i) {
    return cast[static_cast<std::size_t>(member) + static_cast<std::size_t>(i)];
}
template <class L>
eng::Sprite*& castSlot(L& layer, eng::Sprite* L::*field, int) {
    return layer.*field;
}
// A row that points at its slot (a run fills slot[0] to slot[count - 1]).
using SlotRow = CastRow<eng::Sprite**>;
template <class Any>
eng::Sprite*& castSlot(Any&, eng::Sprite** slot, int i) {
    return slot[i];
}

// Makes the rows' sprites in table order and fills the slots, adding none of them (for a
// scene that adds its cast in another order than it builds it).
template <class Rows, class Slots>
void makeCast(const Rows& rows, Slots& slots, std::string_view folder = {}) {
    for (const auto& row : rows)
        for (int i = 0; i < row.count; ++i) castSlot(slots, row.member, i) = makeCastSprite(row, i, folder);
}

// Builds the rows in table order as children of parent, filling the slots.
template <class Rows, class Slots>
void addCast(eng::Node* parent, const Rows& rows, Slots& slots, std::string_view folder = {}) {
    for (const auto& row : rows)
        for (int i = 0; i < row.count; ++i) {
            eng::Sprite* s = makeCastSprite(row, i, folder);
            parent->addChild(s, row.z);
            castSlot(slots, row.member, i) = s;
        }
}
// A layer's own fields: addCast(this, rows).
template <class L, class Rows>
void addCast(L* layer, const Rows& rows, std::string_view folder = {}) {
    addCast(layer, rows, *layer, folder);
}

// The first state: the Transparent rows' sprites at opacity 0.
template <class Rows, class Slots>
void applyStart(const Rows& rows, Slots& slots) {
    for (const auto& row : rows)
        if (row.start == Start::Transparent)
            for (int i = 0; i < row.count; ++i) castSlot(slots, row.member, i)->setOpacity(0);
}

// The way out of a layer: the first replacement wins; later ones (a second tap, the back key
// during the fade) do nothing.
class SceneExit {
public:
    bool leaving() const { return leaving_; }
    // False, and nothing replaced, once left or when there is no scene to go to.
    bool replaceWith(eng::Scene* next, eng::TransitionKind kind, float seconds);

private:
    bool leaving_ = false;
};

// Gives a layer class T, built on Base, its create() and scene() (the layer under Tag).
template <class T, class Base, int Tag = kLayerTag>
class SceneOf : public Base {
public:
    // The built layer, autoreleased; null when the build fails.
    static T* create() { return eng::makeAutoreleased<T>(); }
    // The layer in a new scene; an empty scene when the layer cannot be built.
    static eng::Scene* scene() {
        eng::Scene* scene = eng::Scene::create();
        if (T* layer = create()) scene->addChild(layer, 0, Tag);
        return scene;
    }

protected:
    using Base::Base;
};
