/*
 * Gives each GL pixel test its own surroundings: a per-process temporary folder of pictures that
 * the shared texture cache reads from, and a headless context with a renderer on it. SetUp fills
 * the folder and then calls open, which a test may call again for another frame size. Both open
 * and TearDown drain the autorelease pool and drop the renderer before the context, because GL
 * objects need their context to be freed in.
 */
#include "engine/platform/gl/tests/gl_fixture.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/texture.hpp"

namespace eng {

namespace fs = std::filesystem;

void GLTest::SetUp() {
    root = fs::temp_directory_path() / ("render-gl-" + std::to_string(::getpid()));
    fs::create_directories(root / "gfx");
    for (const char* name : {"quad32.png", "truncated.png", "garbage.png", "absurd_size.png", "lying_size.png"})
        fs::copy_file(fs::path(SINGALONG_TEST_FIXTURES) / "png" / name, root / "gfx" / name,
                      fs::copy_options::overwrite_existing);
    // lying_size.png has no entry here although it is copied above; the placeholder test expects
    // 64 x 64 for it.
    std::ofstream(root / "placeholders.txt") << "gfx/missing.png 200 100\n"
                                                "gfx/truncated.png 120 80\n"
                                                "gfx/garbage.png 90 60\n"
                                                "gfx/absurd_size.png 60 90\n";
    TextureCache::instance().setAssetRoot(root.string());
    open(1024, 768);
}

void GLTest::open(int width, int height) {
    AutoreleasePool::drain();
    renderer.reset();
    context.reset();
    context = std::make_unique<HeadlessContext>(width, height);
    // GTEST_SKIP returns from open only and leaves renderer null, so a test that calls open itself
    // has to check IsSkipped before it draws.
    if (!context->ok()) GTEST_SKIP() << "no headless GLES2 context: " << context->error();
    view.setFrameSize(float(width), float(height));
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    renderer = std::make_unique<GLRenderer>(view);
    ASSERT_TRUE(renderer->isReady());
}

void GLTest::TearDown() {
    AutoreleasePool::drain();
    TextureCache::instance().removeAllTextures();  // freed while the context is still current
    renderer.reset();
    context.reset();
    fs::remove_all(root);
}

Image GLTest::draw(Node* node) {
    renderer->beginFrame();
    node->visit(*renderer, Affine());
    renderer->endFrame();
    return context->readPixels();
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    // The worst of the four channels decides: with a tolerance of 2, 228 against 226 passes and
    // 229 against 226 fails.
    int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                      std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "got " << ::testing::PrintToString(actual) << ", expected " << ::testing::PrintToString(expected);
    return failure;
}

}  // namespace eng
