/*
 * Sends touches through the dispatcher to a menu holding one picture button and checks who
 * receives them: the button's callback or the layer beneath. The fixture's callback appends to
 * `senders`, which the tests compare with the touch counts the layer records. The last test builds
 * its own menu with a member function as the callback, and that callback takes the menu out of the
 * tree while it runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/menu.hpp"
#include "engine/ui/tests/ui_fixture.hpp"

namespace eng::uitest {
namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = MenuItemImage::create(kNormal, kPressed, [this](Node* sender) { senders.push_back(sender); });
        button->setPosition(200, 100);  // 100 x 40 about its centre: x 150..250, y 80..120
        menu = Menu::create(button, nullptr);
        layer->addChild(menu, 4);
        enter();
    }
    // Both signs must agree, so a false result means only that at least one is missing.
    bool pressed() const { return button->picturePath() == kPressed && button->isSelected(); }

    MenuItemImage* button = nullptr;
    Menu* menu = nullptr;
    std::vector<Node*> senders;
};

// The points follow from the button's box. Scale 2 gives x 100..300, so 110 hits; turned by 90 it
// covers x 180..220, y 50..150, so (200, 140) hits and (240, 100) misses; anchored at its corner
// it covers x 200..300, y 100..140. At half scale the menu draws it at x 75..125, y 40..60.
TEST_F(MenuTest, ATouchOnAButtonReachesTheMenuOnlyWhereverTheButtonIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(MenuItemImage*, Menu*)> change;
        Point at;
        bool hit;
    };
    auto none = [](MenuItemImage*, Menu*) {};
    // clang-format off
    const Case cases[] = {
        {"inside", none, {160, 85}, true},
        {"left of it", none, {140, 100}, false},
        {"scaled up", [](MenuItemImage* b, Menu*) { b->setScale(2); }, {110, 100}, true},
        {"scale 0", [](MenuItemImage* b, Menu*) { b->setScale(0); }, {200, 100}, false},
        {"flattened", [](MenuItemImage* b, Menu*) { b->setScaleY(0); }, {200, 100}, false},
        {"turned 90, above", [](MenuItemImage* b, Menu*) { b->setRotation(90); }, {200, 140}, true},
        {"turned 90, beside", [](MenuItemImage* b, Menu*) { b->setRotation(90); }, {240, 100}, false},
        {"anchor at corner", [](MenuItemImage* b, Menu*) { b->setAnchorPoint({0, 0}); }, {290, 135}, true},
        {"opacity 0", [](MenuItemImage* b, Menu*) { b->setOpacity(0); }, {200, 100}, true},
        {"hidden", [](MenuItemImage* b, Menu*) { b->setVisible(false); }, {200, 100}, false},
        {"menu hidden", [](MenuItemImage*, Menu* m) { m->setVisible(false); }, {200, 100}, false},
        {"disabled", [](MenuItemImage* b, Menu*) { b->setEnabled(false); }, {200, 100}, false},
        {"menu scaled, moved in", [](MenuItemImage*, Menu* m) { m->setScale(0.5f); }, {100, 50}, true},
        {"menu scaled, old place", [](MenuItemImage*, Menu* m) { m->setScale(0.5f); }, {200, 100}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one button and menu, so whatever a case may change is put back first;
        // otherwise the scale 0 case would make later ones miss.
        button->setScale(1);
        button->setRotation(0);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setOpacity(255);
        button->setVisible(true);
        button->setEnabled(true);
        menu->setVisible(true);
        menu->setScale(1);
        c.change(button, menu);
        layer->began = layer->ended = 0;
        senders.clear();

        EXPECT_EQ(menu->itemForWorldPoint(c.at), c.hit ? button : nullptr);
        tap(c.at);
        EXPECT_EQ(senders.size(), c.hit ? 1u : 0u);
        // The menu swallows a hit whole, while a miss passes both its begin and its end to the
        // layer.
        EXPECT_EQ(layer->began, c.hit ? 0 : 1);
        EXPECT_EQ(layer->ended, c.hit ? 0 : 1);
    }
}

TEST_F(MenuTest, PressedPictureFollowsTheFingerAndOnlyAReleaseOnTheButtonActivates) {
    touch(TouchPhase::Began, {200, 100});
    EXPECT_TRUE(pressed());
    // The button takes the size of the larger pressed picture, yet its position stays put.
    EXPECT_EQ(button->contentSize(), Size(120, 50));
    EXPECT_EQ(button->position(), Point(200, 100));
    touch(TouchPhase::Moved, {400, 100});
    EXPECT_FALSE(pressed());
    EXPECT_EQ(button->picturePath(), kNormal);
    touch(TouchPhase::Moved, {210, 110});
    EXPECT_TRUE(pressed());
    // No Moved precedes this release, so the release point itself must decide against activation.
    touch(TouchPhase::Ended, {400, 100});
    EXPECT_FALSE(pressed());
    EXPECT_TRUE(senders.empty());

    touch(TouchPhase::Began, {200, 100});
    touch(TouchPhase::Cancelled, {200, 100});
    EXPECT_FALSE(pressed());
    EXPECT_TRUE(senders.empty());

    touch(TouchPhase::Began, {200, 100});
    button->setEnabled(false);  // disabled under the finger: no press, no activation
    EXPECT_FALSE(pressed());
    touch(TouchPhase::Ended, {200, 100});
    EXPECT_TRUE(senders.empty());

    button->setEnabled(true);
    tap({200, 100});
    EXPECT_EQ(senders, std::vector<Node*>{button});
    EXPECT_EQ(layer->began, 0);
}

class SkeletonLayer : public Layer {
public:
    void onHome(Node* sender) {
        home = sender;
        // Leaving the scene from the callback: the menu and the button must survive the call.
        sender->parent()->removeFromParent();
        sender->setScale(1.3f);
    }
    Node* home = nullptr;
};

class Owner : public SkeletonLayer {};  // the handler lives in the base, as in the songs

TEST_F(MenuTest, AMemberTargetMayRemoveTheMenuFromInsideItsCallback) {
    auto* owner = makeAutoreleased<Owner>();
    layer->addChild(owner);
    // `&Owner::onHome` is typed as a pointer to a SkeletonLayer member, because the base declares
    // it, so create must accept a target of a class derived from the handler's.
    MenuItemImage* home = MenuItemImage::create(kNormal, kNormal, owner, &Owner::onHome);
    home->setPosition(65, 705);
    owner->addChild(Menu::create(home));
    AutoreleasePool::drain();  // the tree alone owns the menu now
    tap({65, 705});
    EXPECT_EQ(owner->home, home);
    EXPECT_EQ(owner->childCount(), 0u);
}

}  // namespace
}  // namespace eng::uitest
