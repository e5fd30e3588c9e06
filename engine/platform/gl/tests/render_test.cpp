// Pixel probes on the headless context: where sprites, bars, blends and the scissor land.
#include <GLES2/gl2.h>

#include <cstdlib>

#include "engine/base/log.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/platform/gl/tests/gl_fixture.hpp"
#include "engine/render/gl_state.hpp"

namespace eng {
namespace {

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// The 32 x 32 fixture: red top left, green top right, blue bottom left, white bottom right.
Sprite* quadSprite() { return Sprite::create("gfx/quad32.png"); }

// Colours by where they appear on screen, after any turn or flip, not by where they sit in the
// picture.
struct Corners {
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

// One way of placing the 32 x 32 picture, with the square it should cover on screen and the colour
// expected in each quarter of that square.
struct TransformCase {
    const char* name;
    std::function<void(Sprite*)> setUp;
    Point centre;  // where the sprite's middle lands
    float half;    // half its side on screen
    Corners seen;
};

TEST_F(GLTest, ASpriteLandsWhereItsTransformPutsIt) {
    // clang-format off
    const TransformCase cases[] = {
        {"centre anchor", [](Sprite* s) { s->setPosition(100, 100); }, {100, 100}, 16,
         {kRed, kGreen, kBlue, kWhite}},
        {"anchor bottom left",
         [](Sprite* s) {
             // With the bottom-left corner pinned at (100, 100), the middle lies half a side
             // further along both axes, at 116.
             s->setAnchorPoint({0, 0});
             s->setPosition(100, 100);
         },
         {116, 116}, 16, {kRed, kGreen, kBlue, kWhite}},
        {"scale 2",
         [](Sprite* s) {
             s->setPosition(300, 200);
             s->setScale(2);
         },
         {300, 200}, 32, {kRed, kGreen, kBlue, kWhite}},
        {"rotation 90 clockwise",
         [](Sprite* s) {
             // A clockwise quarter turn carries the blue bottom-left corner to the top left and
             // the red top-left corner to the top right.
             s->setPosition(500, 300);
             s->setRotation(90);
         },
         {500, 300}, 16, {kBlue, kRed, kWhite, kGreen}},
        {"flip x",
         [](Sprite* s) {
             s->setPosition(700, 400);
             s->setFlipX(true);
         },
         {700, 400}, 16, {kGreen, kRed, kWhite, kBlue}},
        {"negative scale y",
         [](Sprite* s) {
             s->setPosition(900, 600);
             s->setScaleY(-1);
         },
         {900, 600}, 16, {kBlue, kWhite, kRed, kGreen}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The RefPtr keeps the sprite alive through the draw, as no parent node holds it.
        RefPtr<Sprite> sprite = quadSprite();
        c.setUp(sprite.get());
        Image frame = draw(sprite.get());
        // q is a quarter of the side, so each probe hits the middle of one colour: with half 16
        // the probes lie 8 points from the centre, far from the edges where filtering could mix
        // colours.
        float q = c.half / 2, x = c.centre.x, y = c.centre.y;
        EXPECT_TRUE(near(at(frame, x - q, y + q), c.seen.topLeft));
        EXPECT_TRUE(near(at(frame, x + q, y + q), c.seen.topRight));
        EXPECT_TRUE(near(at(frame, x - q, y - q), c.seen.bottomLeft));
        EXPECT_TRUE(near(at(frame, x + q, y - q), c.seen.bottomRight));
        // Just outside each side the frame is still clear.
        EXPECT_TRUE(near(at(frame, x - c.half - 2, y), kBlack));
        // The offsets differ because at() truncates to a pixel. A sprite centred on 100 with half
        // 16 covers pixels 84 to 115, so 82 on the left and 117 on the right each leave one pixel
        // of slack.
        EXPECT_TRUE(near(at(frame, x + c.half + 1, y), kBlack));
        EXPECT_TRUE(near(at(frame, x, y + c.half + 1), kBlack));
        EXPECT_TRUE(near(at(frame, x, y - c.half - 2), kBlack));
    }
}

// Sheet rectangles are in pixels from the picture's top-left corner.
TEST_F(GLTest, ASpriteFromASheetShowsOnlyItsRectangle) {
    // The rectangles count y downwards, so the one at y 16 is the picture's lower row: blue, then
    // white.
    const struct {
        Rect rect;
        Color4B colour;
    } cases[] = {{{0, 0, 16, 16}, kRed}, {{16, 0, 16, 16}, kGreen}, {{0, 16, 16, 16}, kBlue}, {{16, 16, 16, 16}, kWhite}};
    for (const auto& c : cases) {
        RefPtr<Sprite> cell = Sprite::create("gfx/quad32.png", c.rect);
        cell->setPosition(100, 100);
        EXPECT_EQ(cell->contentSize(), Size(16, 16));
        Image frame = draw(cell.get());
        // The 16-point cell covers pixels 92 to 107. Probes at 93 and 106 sit one pixel inside its
        // corners, where colour leaking in from a neighbouring cell would show.
        for (Point p : {Point(93, 93), Point(106, 106), Point(100, 100)}) EXPECT_TRUE(near(at(frame, p.x, p.y), c.colour));
        EXPECT_TRUE(near(at(frame, 109, 100), kBlack));
    }
}

TEST_F(GLTest, ABarDisplayDrawsOnlyTheShownPartFromTheLeft) {
    // Nothing, half and the whole bar: the two ends catch a bar that draws a sliver at 0 or stops
    // short at 100.
    for (float percentage : {0.0f, 50.0f, 100.0f}) {
        SCOPED_TRACE(percentage);
        RefPtr<ProgressBar> bar = ProgressBar::create(quadSprite());
        bar->setType(ProgressBar::Type::Bar);
        // A midpoint at x 0 fixes the left edge, and a change rate of {1, 0} lets the percentage
        // cut the width while the height stays whole.
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(200, 200);
        bar->setPercentage(percentage);
        Image frame = draw(bar.get());
        // The bar spans x 184 to 216, so at 50 the cut falls exactly on x 200: the probe at 199 is
        // drawn and the one at 201 is still clear.
        bool left = percentage >= 50, right = percentage >= 100;
        EXPECT_TRUE(near(at(frame, 192, 208), left ? kRed : kBlack));
        EXPECT_TRUE(near(at(frame, 192, 192), left ? kBlue : kBlack));
        EXPECT_TRUE(near(at(frame, 199, 198), left ? kBlue : kBlack));
        EXPECT_TRUE(near(at(frame, 201, 208), right ? kGreen : kBlack));
        EXPECT_TRUE(near(at(frame, 208, 192), right ? kWhite : kBlack));
    }
}

// Grey 100 under a sprite tinted to grey 60: additive gives 160, normal gives 60.
TEST_F(GLTest, AdditiveBlendingBrightensWhatLiesBelow) {
    for (Blend blend : {Blend::Additive, Blend::Normal}) {
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({100, 100, 100, 255}, 1024, 768));
        Sprite* s = quadSprite();
        s->setPosition(512, 384);
        // The probe at (520, 376) falls in the sprite's white quarter, so the tint comes through
        // unchanged as grey 60, and 100 + 60 gives the additive 160.
        s->setColor({60, 60, 60});
        s->setBlend(blend);
        root->addChild(s);
        Image frame = draw(root.get());
        uint8_t v = blend == Blend::Additive ? 160 : 60;
        EXPECT_TRUE(near(at(frame, 520, 376), {v, v, v, 255})) << (blend == Blend::Additive ? "additive" : "normal");
        EXPECT_TRUE(near(at(frame, 100, 100), {100, 100, 100, 255}));
    }
}

TEST_F(GLTest, OpacityBlendsInProportion) {
    RefPtr<Node> root = Node::create();
    root->addChild(LayerColor::create({0, 0, 200, 255}, 1024, 768));
    Sprite* s = quadSprite();
    // Centred here, the sprite has its white quarter around (520, 376) and its red one around
    // (504, 392). The layer beneath is opaque, so the expected alpha stays 255.
    s->setPosition(512, 384);
    s->setOpacity(128);
    root->addChild(s);
    Image frame = draw(root.get());
    // White at 128/255 over blue 200: 128 on red and green, about 228 on blue.
    EXPECT_TRUE(near(at(frame, 520, 376), {128, 128, 228, 255}));
    // Red at half over blue.
    EXPECT_TRUE(near(at(frame, 504, 392), {128, 0, 100, 255}));
}

// Records a scissor change inside the traversal, as a clipping node's visit does.
class ScissorNode : public Node {
public:
    // As created, the node turns the scissor on; with enable false its draw turns it off. It draws
    // no quads itself, so only its place among its siblings matters.
    bool enable = true;
    Rect box;
    void draw(Renderer& r, const Affine&) override { r.setScissor(enable, box); }
};

// Children are drawn in the order they were added: red everywhere, scissor on, white, scissor off,
// then a half-transparent blue strip. Each probe's colour tells which of these layers reached it.
TEST_F(GLTest, TheScissorClipsOnlyWhatIsDrawnWhileItIsOn) {
    RefPtr<Node> root = Node::create();
    root->addChild(LayerColor::create({255, 0, 0, 255}, 1024, 768));
    auto* on = new ScissorNode();
    // The box covers x 0 to 511 and y 137 to 631, since 137 + 495 = 632 is the first row outside.
    // The probes at 511, 631, 513, 633 and 135 test these limits.
    on->box = Rect(0, 137, 512, 495);
    root->addChild(on);
    // Gives up the reference that new made; the tree holds the node from here on, and the pointer
    // is used again below while root lives.
    on->release();
    root->addChild(LayerColor::create({255, 255, 255, 255}, 1024, 768));
    auto* off = new ScissorNode();
    off->enable = false;
    root->addChild(off);
    off->release();
    root->addChild(LayerColor::create({0, 0, 255, 128}, 100, 768));  // after the scissor: unclipped
    Image frame = draw(root.get());
    EXPECT_TRUE(near(at(frame, 300, 400), kWhite));
    EXPECT_TRUE(near(at(frame, 511, 631), kWhite));
    EXPECT_TRUE(near(at(frame, 513, 400), kRed));
    EXPECT_TRUE(near(at(frame, 300, 633), kRed));
    EXPECT_TRUE(near(at(frame, 300, 135), kRed));
    // Above the box the strip lies on red: 255 x 127/255 leaves 127 red and adds 128 blue. At y
    // 400 it lies on white, which leaves 127 on red and green and 255 on blue.
    EXPECT_TRUE(near(at(frame, 50, 700), {127, 0, 128, 255}));
    EXPECT_TRUE(near(at(frame, 50, 400), {127, 127, 255, 255}));
    // The next frame starts unclipped even though the scissor was left as it was.
    on->enable = true;
    off->enable = true;
    Image next = draw(root.get());
    EXPECT_TRUE(near(at(next, 900, 700), kRed));
}

TEST_F(GLTest, ExactFitOnAWideFrameStretchesEachAxis) {
    // The design size stays 1024 x 768, so x is stretched by 1280/1024 = 1.25 and y shrunk by
    // 720/768 = 0.9375.
    open(1280, 720);
    // A skip inside open does not end this test, and without a context there is no renderer to
    // draw with.
    if (IsSkipped()) return;
    RefPtr<Node> root = Node::create();
    root->addChild(LayerColor::create({255, 255, 255, 255}, 512, 384));  // the bottom-left quarter
    auto* clip = new ScissorNode();
    clip->box = Rect(512, 384, 256, 192);
    root->addChild(clip);
    clip->release();
    root->addChild(LayerColor::create({0, 255, 0, 255}, 1024, 768));
    Image frame = draw(root.get());
    ASSERT_EQ(frame.width, 1280);
    // Takes real pixels counted from the bottom, because at() applies no scale and so fits only a
    // frame where one design point is one pixel.
    auto px = [&](int x, int yFromBottom) { return pixelAt(frame, x, frame.height - 1 - yFromBottom); };
    // The white quarter of 512 x 384 points becomes 640 x 360 pixels; the three probes lie 2
    // pixels either side of that corner.
    EXPECT_TRUE(near(px(638, 358), kWhite));
    EXPECT_TRUE(near(px(642, 358), kBlack));
    EXPECT_TRUE(near(px(638, 362), kBlack));
    // The scissor box in points lands on 640..960 x 360..540 pixels.
    EXPECT_TRUE(near(px(641, 361), kGreen));
    // 768 x 1.25 = 960 and 576 x 0.9375 = 540 are the box's far edges, so this probe is just
    // inside and the next two are just outside.
    EXPECT_TRUE(near(px(958, 538), kGreen));
    EXPECT_TRUE(near(px(962, 450), kBlack));
    EXPECT_TRUE(near(px(800, 542), kBlack));
}

TEST_F(GLTest, AnUnusablePictureDrawsAVisiblePlaceholderAtItsListedSize) {
    const struct {
        const char* path;
        Size size;
        const char* reason;
    } cases[] = {
        {"gfx/missing.png", {200, 100}, "missing"},
        {"gfx/truncated.png", {120, 80}, "truncated"},
        {"gfx/garbage.png", {90, 60}, "not a PNG"},
        {"gfx/absurd_size.png", {60, 90}, "too large"},
        {"gfx/lying_size.png", {64, 64}, "promises more pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts capturing before the sprite is created, since loading the picture is what writes
        // the single line checked here.
        LogCapture logs;
        RefPtr<Sprite> s = Sprite::create(c.path);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(c.path), std::string::npos);
        EXPECT_NE(logs.lines()[0].find(c.reason), std::string::npos) << logs.lines()[0];
        EXPECT_TRUE(s->texture()->isPlaceholder());
        EXPECT_EQ(s->contentSize(), c.size);
        s->setPosition(512, 384);
        Image frame = draw(s.get());
        float left = 512 - c.size.width / 2, bottom = 384 - c.size.height / 2;
        // The outline probe falls in the placeholder's first pixel column and the other 4 points
        // in from its bottom-left corner. Only a colour other than black is required, so the
        // placeholder's look may change freely.
        Color4B outline = at(frame, left + 0.5f, 384), inside = at(frame, left + 4, bottom + 4);
        EXPECT_GT(outline.r + outline.g + outline.b, 0);
        EXPECT_GT(inside.r + inside.g + inside.b, 0);
        EXPECT_TRUE(near(at(frame, left - 2, 384), kBlack));
        EXPECT_TRUE(near(at(frame, 512 + c.size.width / 2 + 1, 384), kBlack));
    }
}

// A scene with every kind of quad: background, sprites, an additive one, a bar, a placeholder.
Node* buildScene() {
    // The root comes from create without an owner, so callers take it into a RefPtr at once.
    Node* root = Node::create();
    root->addChild(LayerColor::create({30, 60, 90, 255}, 1024, 768));
    for (int i = 0; i < 5; ++i) {
        Sprite* s = quadSprite();
        // The five sprites step through angles from 0 to 120 degrees and scales from 1 to 3, which
        // brings slanted and enlarged edges into the exact frame comparisons.
        s->setPosition(100 + 150 * i, 500);
        s->setRotation(30 * i);
        s->setScale(1 + i * 0.5f);
        root->addChild(s);
    }
    Sprite* glow = quadSprite();
    glow->setPosition(300, 300);
    glow->setBlend(Blend::Additive);
    glow->setOpacity(180);
    root->addChild(glow);
    ProgressBar* bar = ProgressBar::create(quadSprite());
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    // 37 percent of 32 texels is 11.84, so the cut falls inside a texel instead of on a colour
    // boundary.
    bar->setPercentage(37);
    bar->setPosition(600, 200);
    bar->setScale(4);
    root->addChild(bar);
    Sprite* stand = Sprite::create("gfx/missing.png");
    stand->setPosition(850, 150);
    root->addChild(stand);
    return root;
}

// The loss is played twice: first the renderer lives on and is repaired by the reload steps, then
// a new renderer is built before the same steps run. Both frames must match the first one byte for
// byte, with no tolerance.
TEST_F(GLTest, AfterAContextLossTheReloadStepsGiveBackTheSameFrame) {
    RefPtr<Node> scene = buildScene();
    Image before = draw(scene.get());
    Texture* quad = TextureCache::instance().find("gfx/quad32.png");
    ASSERT_NE(quad, nullptr);
    EXPECT_FALSE(quad->hasPixels());  // the GPU has it; a reload reads the file again
    EXPECT_EQ(quad->heldPixelBytes(), 0u);

    ASSERT_TRUE(context->recreate());  // every GL object of the old context is gone
    // Something else makes a texture first, so new names no longer line up with the old ones.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    // The state cache still describes the lost context, and the direct bind above went past it as
    // well. It is cleared first so that the later steps do not leave out a GL call on the strength
    // of stale values.
    gl::invalidateStateCache();
    gl::reloadDefaultShaders();
    gl::reinitDrawingPrimitives();
    gl::reloadAllTextures();
    EXPECT_NE(quad->glName(), 0u);
    EXPECT_TRUE(glIsTexture(quad->glName()));
    gl::resetDefaults();
    Image after = draw(scene.get());
    EXPECT_TRUE(after.rgba == before.rgba);

    // A host that makes a new renderer on the new context, then runs the same steps: they keep
    // what that renderer made (renewed in place, nothing forgotten).
    renderer->abandonContext();
    // The old renderer is gone before the context is replaced, so its destructor cannot run
    // against names that belong to the new one.
    renderer.reset();
    ASSERT_TRUE(context->recreate());
    renderer = std::make_unique<GLRenderer>(view);
    // Read after the new renderer exists, so the check below compares the name from before the
    // reload steps with the one after them.
    unsigned name = quad->glName();
    gl::invalidateStateCache();
    gl::reloadDefaultShaders();
    gl::reinitDrawingPrimitives();
    gl::reloadAllTextures();
    gl::resetDefaults();
    EXPECT_EQ(quad->glName(), name);
    Image again = draw(scene.get());
    EXPECT_TRUE(again.rgba == before.rgba);
}

// The outline is taken while the upload still has the pixels: a large opaque picture's middle is
// drawn on its own without blending (a draw call more) though the texture has let its pixels go.
TEST_F(GLTest, ACachedPictureKeepsItsOutlineAfterItsPixelsAreGone) {
    // Left half transparent, right half opaque yellow.
    std::filesystem::copy_file(std::filesystem::path(SINGALONG_TEST_FIXTURES) / "png" / "palette_trns.png",
                               root / "gfx" / "half.png");
    RefPtr<Node> tree = Node::create();
    Sprite* big = Sprite::create("gfx/half.png");
    big->setPosition(512, 384);
    // Enlarged a hundredfold, the picture's opaque half covers a large area, which makes drawing
    // it apart worth an extra call.
    big->setScale(100);
    tree->addChild(big);
    EXPECT_FALSE(big->texture()->hasPixels());
    EXPECT_EQ(big->texture()->heldPixelBytes(), 0u);
    draw(tree.get());
    // Kept before the savings are switched off. The same tree is then drawn again, so a difference
    // in calls can come only from that switch.
    const std::size_t split = renderer->drawCallsLastFrame();
    renderer->setFragmentSavings(false);
    draw(tree.get());
    EXPECT_GT(split, renderer->drawCallsLastFrame());
}

TEST_F(GLTest, QuadsBatchUntilTheTextureTheBlendingOrTheScissorChanges) {
    Texture* a = TextureCache::instance().addImage("gfx/quad32.png");
    // The missing picture yields a placeholder, which serves as a second texture distinct from a.
    Texture* b = TextureCache::instance().addImage("gfx/missing.png");
    // All quads are zeroed and cover no area, because this test counts draw calls and looks at no
    // pixels.
    Quad q{};
    struct Step {
        Texture* texture;
        Blend blend;
        // Applied before the step's quad. Setting the same scissor again must not split a batch:
        // on, on after a plain quad gives 2 calls, while on, off, on gives 3.
        int scissor;  // 0 leave, 1 on, 2 off
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::size_t calls;
    } cases[] = {
        {"one texture", {{a, Blend::Normal, 0}, {a, Blend::Normal, 0}, {a, Blend::Normal, 0}}, 1},
        {"alternating", {{a, Blend::Normal, 0}, {b, Blend::Normal, 0}, {a, Blend::Normal, 0}}, 3},
        {"solid then textured", {{nullptr, Blend::Normal, 0}, {nullptr, Blend::Normal, 0}, {a, Blend::Normal, 0}}, 2},
        {"blend change", {{a, Blend::Normal, 0}, {a, Blend::Additive, 0}, {a, Blend::Additive, 0}}, 2},
        {"scissor change", {{a, Blend::Normal, 0}, {a, Blend::Normal, 1}, {a, Blend::Normal, 1}}, 2},
        {"scissor off and on", {{a, Blend::Normal, 1}, {a, Blend::Normal, 2}, {a, Blend::Normal, 1}}, 3},
    };
    for (const auto& c : cases) {
        renderer->beginFrame();
        for (const Step& s : c.steps) {
            if (s.scissor) renderer->setScissor(s.scissor == 1, Rect(0, 0, 100, 100));
            renderer->drawQuad(s.texture, q, s.blend);
        }
        renderer->endFrame();
        // The counter is read after endFrame, which has to send the last open batch before the
        // number is complete.
        EXPECT_EQ(renderer->drawCallsLastFrame(), c.calls) << c.name;
    }
    // More quads than one buffer holds still draw them all.
    std::vector<Quad> many(10000, q);
    // Three calls for 10000 quads fit a buffer that holds between 3334 and 4999 of them; changing
    // its capacity beyond that range changes the count expected below.
    renderer->beginFrame();
    renderer->drawQuads(a, many.data(), many.size(), Blend::Normal);
    renderer->endFrame();
    EXPECT_EQ(renderer->quadsLastFrame(), many.size());
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3u);
}

TEST_F(GLTest, ATextureWithNoPixelsIsLoggedOnceAndSkipped) {
    RefPtr<Node> root = Node::create();
    Sprite* empty = Sprite::createWithTexture(Texture::create("made/empty", Image{}, false));
    // The size is set by hand so that the sprite would cover the probe at (100, 100) if it were
    // drawn.
    empty->setContentSize({100, 100});
    empty->setPosition(100, 100);
    root->addChild(empty);
    Sprite* fine = quadSprite();
    fine->setPosition(300, 300);
    root->addChild(fine);
    LogCapture logs;
    // Drawn twice under one capture: a message repeated per frame would be counted as 2.
    draw(root.get());
    Image frame = draw(root.get());
    EXPECT_EQ(logs.count("made/empty"), 1);
    EXPECT_TRUE(near(at(frame, 100, 100), kBlack));
    // The sprite after the skipped one must still appear; this point lies in its red quarter.
    EXPECT_TRUE(near(at(frame, 292, 308), kRed));
}

TEST_F(GLTest, AFrameWrittenAsPngReadsBackTheSame) {
    RefPtr<Node> scene = buildScene();
    Image frame = draw(scene.get());
    std::string file = (root / "frame.png").string();
    // When the variable is set, a copy goes to that path as well, because TearDown deletes
    // everything under root.
    if (const char* keep = std::getenv("RENDER_TEST_SHOT")) context->writePng(keep);
    ASSERT_TRUE(context->writePng(file));
    Image back;
    std::string why;
    ASSERT_TRUE(decodePngFile(file, back, why)) << why;
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.height, 768);
    EXPECT_TRUE(back.rgba == frame.rgba);
    LogCapture logs;
    // The parent folder does not exist, so opening the file fails and, with no string passed for
    // the reason, the failure is logged.
    EXPECT_FALSE(writePng((root / "no/such/dir/x.png").string(), frame));
    EXPECT_EQ(logs.count("cannot write the file (No such file or directory)"), 1);
    std::string full;
    // On Linux this device opens normally and refuses the data with ENOSPC, so the failure comes
    // from writing and not from opening.
    EXPECT_FALSE(writePng("/dev/full", frame, &full));  // the reason to the caller, nothing logged
    EXPECT_EQ(full, "No space left on device");
    EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
}  // namespace eng
