#pragma once
// A running root layer that records the touches it gets, touches driven through the dispatcher,
// and placeholder pictures of known sizes for the buttons.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/engine_test.hpp"

namespace eng::uitest {

// 100 x 40 normal and 120 x 50 pressed button pictures (missing files, so placeholders).
inline const std::string kNormal = "uitest/button_normal.png";
inline const std::string kPressed = "uitest/button_pressed.png";

class RecordingLayer : public Layer {
public:
    void touchesBegan(const TouchSet& s) override { began += int(s.size()); }
    void touchesEnded(const TouchSet& s) override { ended += int(s.size()); }
    int began = 0, ended = 0;
};

class UiTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TouchDispatcher::instance().reset();
        std::string manifest = testing::scratchDir() + "/uitest-manifest.txt";
        std::ofstream(manifest) << kNormal << " 100 40\n" << kPressed << " 120 50\n";
        TextureCache::instance().loadPlaceholderManifest(manifest);
        layer = makeAutoreleased<RecordingLayer>();
        layer->setTouchEnabled(true);
    }
    void TearDown() override {
        if (layer->isRunning()) layer->onExit();
        layer->cleanup();
        layer.reset();
        TouchDispatcher::instance().reset();
        EngineTest::TearDown();
    }
    void enter() { layer->onEnter(); }
    static void touch(TouchPhase phase, Point p, int id = 1) {
        TouchDispatcher::instance().queueTouch(phase, id, p);
        TouchDispatcher::instance().deliverQueued();
    }
    static void tap(Point p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    // A finger from `from` to `to` in steps of at most `stride` points, then lifted.
    static void drag(Point from, Point to, float stride = 40, bool lift = true) {
        touch(TouchPhase::Began, from);
        float length = from.distance(to);
        int steps = std::max(1, int(std::ceil(length / stride)));
        for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, from + (to - from) * (float(i) / steps));
        if (lift) touch(TouchPhase::Ended, to);
    }

    RefPtr<RecordingLayer> layer;
};

}  // namespace eng::uitest
