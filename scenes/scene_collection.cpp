#include "scenes/scene_collection.hpp"

#include <string>

#include "core/global_var.hpp"
#include "core/host_bridge.hpp"
#include "engine/actions/actions.hpp"
#include "core/scene_table.hpp"

using namespace eng::act;
using eng::Point;

namespace {

constexpr float kFirstRowRest = 520;  // the first row never rests lower
constexpr float kLastRowRest = 247;   // the last row never rests higher
constexpr float kTapSlop = 10;

}  // namespace

bool SceneCollection::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent("SceneCollection");

    background = eng::Sprite::create("collections/Background.png");
    background->setPosition(512, 384);
    addChild(background, 0);
    container = eng::Layer::create();
    // Ours until the container takes it below; then the container is its only owner.
    clipNode = new ClipNode();
    clipNode->setClippingRegion(eng::Rect(0, 274, 1024, 495));

    buttonClose = eng::MenuItemImage::create("collections/ButtonClose.png", "collections/ButtonClose.png", this,
                                             &SceneCollection::buttonSkipCallback);
    buttonClose->setPosition(962, 706);
    buttonClose->runAction(forever(seq({scaleTo(1, 1.2f), scaleTo(1, 1)})));
    menuButtons = eng::Menu::create(buttonClose);
    menuButtons->setPosition(0, 0);
    addChild(menuButtons, 5);

    // Icon positions are screen positions: clipNode sits at (0, 0) in a container at (0, 0).
    for (int i = 0; i < kIconCount; ++i) {
        icons[i] = eng::Sprite::create(std::string("collections/education/") + MoreAppsVar::androidPackages[i] +
                                       ".png");
        icons[i]->setPosition(112.0f + 200.0f * (i % 5), 520.0f - 200.0f * (i / 5));
        clipNode->addChild(icons[i]);
    }
    container->addChild(clipNode);
    clipNode->release();
    addChild(container, 1);

    header = eng::Sprite::create("collections/HeaderClip.png");
    header->setPosition(512, 686);
    addChild(header, 4);
    footer = eng::Sprite::create("collections/FooterClip.png");
    footer->setPosition(512, 77);
    addChild(footer, 4);
    title = eng::Sprite::create("collections/Title.png");
    title->setPosition(512, 686);
    addChild(title, 4);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool SceneCollection::isTouches(eng::Sprite* sprite, Point p) const {
    const int sx = static_cast<int>(sprite->positionX()), sy = static_cast<int>(sprite->positionY());
    const int halfW = static_cast<int>(sprite->contentSize().width) / 2;
    const int halfH = static_cast<int>(sprite->contentSize().height) / 2;
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    return sx - halfW < px && px < sx + halfW && sy - halfH < py && py < sy + halfH;
}

void SceneCollection::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    const Point p = touches.front()->location();
    lastTouch = p;
    beginTouch = p;
    for (int i = 0; i < kIconCount; ++i) {
        if (isTouches(icons[i], p)) {
            selectedIcon = i;
            break;
        }
    }
}

// The grid follows the finger vertically, at once.
void SceneCollection::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    const Point p = touches.front()->location();
    const float dy = p.y - lastTouch.y;
    for (eng::Sprite* icon : icons) icon->setPosition(icon->positionX(), icon->positionY() + dy);
    lastTouch = p;
}

void SceneCollection::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    const Point p = touches.front()->location();
    const float dx = beginTouch.x - p.x, dy = beginTouch.y - p.y;
    const bool tap = -kTapSlop < dy && dy < kTapSlop && -kTapSlop < dx && dx < kTapSlop &&
                     !header->boundingBox().contains(p) && !footer->boundingBox().contains(p);
    if (tap) {
        // Only the first icon under the finger counts, and only if the touch began on it.
        for (int i = 0; i < kIconCount; ++i) {
            if (!isTouches(icons[i], p)) continue;
            if (i == selectedIcon) {
                GlobalVar::playEffect("sfx/touch");
                finishMode = 1;
                finish();
            }
            break;
        }
    }
    snapBack();
}

void SceneCollection::snapBack() {
    const float first = icons.front()->positionY();
    const float last = icons.back()->positionY();
    float shift = 0;
    if (first < kFirstRowRest)
        shift = kFirstRowRest - first;
    else if (last > kLastRowRest)
        shift = kLastRowRest - last;
    if (shift == 0) return;
    for (eng::Sprite* icon : icons) icon->runAction(moveTo(0.2, icon->positionX(), icon->positionY() + shift));
}

void SceneCollection::finish() {
    if (finishMode == 0) {
        leaveFor(&menuScene, eng::TransitionKind::Fade, 0.5f);
    } else if (finishMode == 1) {
        openOtherApps(MoreAppsVar::androidPackages[selectedIcon]);
    }
}

void SceneCollection::buttonSkipCallback(eng::Node*) {
    if (isLeaving()) return;
    GlobalVar::playEffect("sfx/touch");
    finishMode = 0;
    finish();
}

void SceneCollection::keyBackClicked() { buttonSkipCallback(buttonClose); }
