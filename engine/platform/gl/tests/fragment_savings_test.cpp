// The renderer's fragment savings (drawing only the part of a quad that can show, nearest
// filtering where texels land on pixels, the untinted shader, a large quad's opaque middle without
// blending) must not change a pixel: each scene is drawn with them and without, and the frames
// compared.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/platform/gl/alpha_outline.hpp"
#include "engine/platform/gl/tests/gl_fixture.hpp"

namespace eng {
namespace {

// A soft-edged disc in the middle of a wider picture, transparent all around it, with colour in
// the transparent texels too (what bilinear filtering would bleed in if a cut went too far).
Image softDisc(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f - w / 2.0f) / (h / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy) / 0.8f;
            uint8_t* p = &image.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = uint8_t(255 * x / w);
            p[1] = uint8_t(255 * y / h);
            p[2] = 200;
            p[3] = uint8_t(255 * std::clamp((1 - d) * 4, 0.0f, 1.0f));
        }
    return image;
}

int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

TEST_F(GLTest, TheFragmentSavingsChangeNoPixel) {
    RefPtr<Texture> disc = Texture::create("made/disc", softDisc(96, 64), false);
    RefPtr<Texture> clear = Texture::create("made/clear", [] {
        Image i = softDisc(16, 16);
        for (std::size_t k = 3; k < i.rgba.size(); k += 4) i.rgba[k] = 0;
        return i;
    }(), false);
    const struct {
        const char* name;
        std::function<void(Sprite*)> setUp;
    } cases[] = {
        {"texels on pixels", [](Sprite* s) { s->setPosition(300, 200); }},
        {"half a pixel off", [](Sprite* s) { s->setPosition(300.5f, 200); }},
        {"rotated", [](Sprite* s) { s->setPosition(400, 300), s->setRotation(33); }},
        {"large and rotated (polygon)",
         [](Sprite* s) { s->setPosition(512, 384), s->setScale(6.5f), s->setRotation(-20); }},
        {"large, on pixels", [](Sprite* s) { s->setPosition(512, 384), s->setScale(4); }},
        {"small", [](Sprite* s) { s->setPosition(100, 600), s->setScale(0.4f); }},
        {"mirrored", [](Sprite* s) { s->setPosition(700, 300), s->setScale(5), s->setFlipX(true), s->setFlipY(true); }},
        {"tinted and faded", [](Sprite* s) { s->setPosition(600, 500), s->setScale(5), s->setColor({200, 90, 40}), s->setOpacity(150); }},
        {"additive", [](Sprite* s) { s->setPosition(500, 400), s->setScale(5), s->setBlend(Blend::Additive); }},
        {"left half of the picture",
         [](Sprite* s) { s->setTextureRect(Rect(0, 0, 48, 64)), s->setPosition(512, 384), s->setScale(5), s->setRotation(10); }},
        {"a corner with nothing in it", [](Sprite* s) { s->setTextureRect(Rect(0, 0, 12, 10)), s->setPosition(50, 50), s->setScale(8); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({40, 80, 120, 255}, 1024, 768));
        Sprite* solid = Sprite::create("gfx/quad32.png");  // opaque: all middle, under the discs
        solid->setPosition(420, 330);
        solid->setScale(9);
        solid->setRotation(15);
        root->addChild(solid);
        for (int i = 0; i < 3; ++i) {  // overlapping copies: later ones blend over earlier ones
            Sprite* s = Sprite::createWithTexture(disc.get());
            c.setUp(s);
            s->setPosition(s->position().x + float(i) * 17, s->position().y + float(i) * 9);
            root->addChild(s);
        }
        Sprite* nothing = Sprite::createWithTexture(clear.get());
        nothing->setPosition(800, 600);
        nothing->setScale(20);
        root->addChild(nothing);
        renderer->setFragmentSavings(true);
        Image saved = draw(root.get());
        renderer->setFragmentSavings(false);
        Image plain = draw(root.get());
        EXPECT_LE(largestDifference(saved, plain), 1);
    }
}

// What the outline keeps: every texel that shows, with its bilinear reach, and little else.
TEST(AlphaOutline, CoversWhatShowsAndCutsTheRest) {
    Image disc = softDisc(96, 64);
    gl::AlphaOutline outline = gl::outlineOf(disc);
    ASSERT_FALSE(outline.whole);
    ASSERT_FALSE(outline.empty);
    auto inside = [&](float u, float v) {
        for (int i = 0; i < outline.count; ++i) {
            Point a = outline.uv[std::size_t(i)], b = outline.uv[std::size_t((i + 1) % outline.count)];
            float cross = (b.x - a.x) * (v - a.y) - (b.y - a.y) * (u - a.x);
            if (cross < -1e-6f) return false;  // the corners go round with positive area
        }
        return true;
    };
    int visible = 0, kept = 0;
    for (int y = 0; y < disc.height; ++y)
        for (int x = 0; x < disc.width; ++x) {
            bool shows = disc.rgba[(std::size_t(y) * disc.width + x) * 4 + 3] != 0;
            bool in = inside((x + 0.5f) / disc.width, (y + 0.5f) / disc.height);
            visible += shows;
            kept += in;
            if (shows) {
                EXPECT_TRUE(in) << x << ", " << y;
            }
        }
    EXPECT_LT(kept, disc.width * disc.height * 6 / 10);  // the disc is a third of the picture
    EXPECT_GT(kept, visible);

    Image opaque = softDisc(8, 8);
    for (std::size_t k = 3; k < opaque.rgba.size(); k += 4) opaque.rgba[k] = 255;
    EXPECT_TRUE(gl::outlineOf(opaque).whole);
    for (std::size_t k = 3; k < opaque.rgba.size(); k += 4) opaque.rgba[k] = 0;
    EXPECT_TRUE(gl::outlineOf(opaque).empty);
    EXPECT_TRUE(gl::outlineOf(Image{}).whole);  // no pixels: drawn (and refused) as before
}

}  // namespace
}  // namespace eng
