#pragma once
// Drives the action manager by hand on the simulated clock: one frame is update(dt), then the
// start of pending actions, then the pool drain, as the director orders them.
#include <gtest/gtest.h>

#include "engine/actions/action_manager.hpp"
#include "engine/actions/actions.hpp"
#include "engine/base/ref.hpp"
#include "engine/nodes/node.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng::testing {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::create();
        root->retain();
        root->onEnter();
    }
    void TearDown() override {
        manager().clear();
        root->onExit();
        root->release();
        EngineTest::TearDown();
    }

    static ActionManager& manager() { return ActionManager::instance(); }

    // A node in the running tree (owned by root).
    Node* node(float x = 0, float y = 0) {
        Node* n = Node::create();
        n->setPosition(x, y);
        root->addChild(n);
        return n;
    }
    Sprite* sprite() {
        Image img;
        img.width = img.height = 8;
        img.rgba.assign(8 * 8 * 4, 255);
        Sprite* s = Sprite::createWithTexture(Texture::create("test/sprite.png", img, false));
        root->addChild(s);
        return s;
    }

    // Runs an action as a scene would while being built: started before the next draw.
    Action* run(Node* n, Action* a) {
        n->runAction(a);
        manager().startPending();
        AutoreleasePool::drain();
        return a;
    }

    void frame(double dt = 1.0 / 60) {
        now += dt;
        manager().update(dt);
        manager().startPending();
        AutoreleasePool::drain();
    }
    void frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) frame(dt);
    }

    Node* root = nullptr;
    double now = 0;  // simulated seconds, summed exactly as the frames were stepped
};

}  // namespace eng::testing
