#pragma once
// The splash screen. For now a stand-in that only announces itself to the host, so that launch
// has a first scene; the splash's real build replaces this.
#include "engine/nodes/layer.hpp"

class SceneSplash : public eng::Layer {
public:
    static eng::Scene* scene();
    static SceneSplash* create();
    bool init() override;

    SceneSplash() = default;
};
