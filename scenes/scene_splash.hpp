#pragma once
// The first scene: the maker's splash for 4.0 s with its jingle, then 5.2 s of the product
// family's animated splash (clouds, mascot, singer, dropping letters, glow, label), then a
// 0.5 s fade into the main menu. The back key ends the application; touches do nothing.
// Every sprite is a child of the layer; the fields are plain references.
#include "engine/base/geometry.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"
#include "scenes/navigation_scene.hpp"

class SceneSplash : public NavigationScene<SceneSplash> {
public:
    bool init() override;

    void keyBackClicked() override;

    void playSplashMorvantix();
    void playSplashTupit();
    void finish();
    void Partikel();
    // Moves the anchor point (normalised) and the sprite so that its picture stays put.
    void setAnchor(eng::Node* sprite, eng::Point anchor);
    // Cloud sways that nothing in the app starts.
    void animasiAwan1(eng::Node* node);
    void animasiAwan2(eng::Node* node);

    eng::Sprite* getSplashMaker() const { return splashMaker; }
    eng::Sprite* getCloud(int i) const { return clouds[i]; }      // 0..4
    eng::Sprite* getLetter(int i) const { return letters[i]; }    // 0..4
    eng::Sprite* getGlow() const { return glow; }
    eng::Sprite* getTrademark() const { return trademark; }
    eng::ProgressBar* getLabelBar() const { return labelBar; }
    eng::Sprite* getMascot1() const { return mascot1; }
    eng::Sprite* getSinger1() const { return singer1; }

    SceneSplash() = default;

private:
    void buildCast();
    eng::Sprite* makeCloud(float frameHeight);

    eng::Sprite* background1 = nullptr;
    eng::Sprite* background2 = nullptr;
    eng::Sprite* clouds[5] = {};
    eng::Sprite* mascot2 = nullptr;
    eng::Sprite* mascot1 = nullptr;
    eng::Sprite* mascotLegRight = nullptr;
    eng::Sprite* mascotLegLeft = nullptr;
    eng::Sprite* singerHandRight = nullptr;
    eng::Sprite* singerHandLeft = nullptr;
    eng::Sprite* singer2 = nullptr;
    eng::Sprite* singer1 = nullptr;
    eng::Sprite* glow = nullptr;
    eng::Sprite* letters[5] = {};
    eng::Sprite* trademark = nullptr;
    eng::ProgressBar* labelBar = nullptr;
    eng::Sprite* splashMaker = nullptr;
};
