/*
 * Drives the process-wide TextureCache against a throw-away folder, then the placeholder painter
 * directly. Setting the asset root reads the manifest of placeholder sizes; asking for a path then
 * yields the decoded file or a placeholder, which a backend may upload. A texture counts as in use
 * while a RefPtr or the autorelease pool holds it, so tests drain the pool to let go of what
 * addImage returned before they look at trimming or freeing. Because the cache outlives each test,
 * hooks, budget and textures are put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/tests/pixels.hpp"
#include "engine/render/texture.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = fs::path(SINGALONG_TEST_FIXTURES) / "png";

// A throw-away asset root: a manifest, one real picture and one broken one.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("render-cache-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "gfx");
        fs::copy_file(kFixtures / "quad32.png", root_ / "gfx/real.png", fs::copy_options::overwrite_existing);
        fs::copy_file(kFixtures / "truncated.png", root_ / "gfx/broken.png", fs::copy_options::overwrite_existing);
        // The manifest has to be on disk before setAssetRoot, which reads it. The 500 x 500 given
        // for the real picture is wrong on purpose: the file is 32 x 32, so a test can tell which
        // size was taken.
        writeManifest("# sizes\n"
                      "gfx/missing.png 200 100\n"
                      "gfx/real.png 500 500\n"
                      "gfx/broken.png 30 20\n"
                      "icons/* 160 160\n");
        cache().setAssetRoot(root_.string());
    }
    void TearDown() override {
        // The backend and the onMissing hook go before the textures do: tests install lambdas that
        // refer to locals of the test body, and those are gone by now. Removing textures with the
        // old backend in place could call into them.
        cache().setBackend({});
        cache().onMissing = nullptr;
        cache().setPixelsWithoutBackend(true);
        cache().setUnusedBudget(TextureCache::kDefaultUnusedBudget);
        cache().removeAllTextures();
        // Drops the references addImage left in the pool, so that no texture of this test lives on
        // into the next.
        AutoreleasePool::drain();
        fs::remove_all(root_);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next call can read it. Any earlier manifest is replaced, not appended to.
    void writeManifest(const std::string& text) { std::ofstream(root_ / "placeholders.txt") << text; }
    static TextureCache& cache() { return TextureCache::instance(); }

    fs::path root_;
};

TEST_F(TextureCacheTest, AMissingPictureBecomesOnePlaceholderAtItsListedSizeLoggedOnce) {
    LogCapture logs;
    std::vector<std::string> missing;
    cache().onMissing = [&](const std::string& path) { missing.push_back(path); };
    Texture* t = cache().addImage("gfx/missing.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->size(), Size(200, 100));
    EXPECT_EQ(t->path(), "gfx/missing.png");
    // The placeholder is cached like a real picture: a second request gives the same object and
    // neither logs nor calls the hook again.
    EXPECT_EQ(cache().addImage("gfx/missing.png"), t);
    EXPECT_EQ(logs.count("gfx/missing.png"), 1);
    EXPECT_EQ(missing, std::vector<std::string>{"gfx/missing.png"});
}

TEST_F(TextureCacheTest, PlaceholderSizeComesFromTheEntryTheFolderOrTheDefault) {
    EXPECT_EQ(cache().addImage("icons/com.example.app.png")->size(), Size(160, 160));
    EXPECT_EQ(cache().addImage("icons/sub/deeper.png")->size(), Size(64, 64));
    EXPECT_EQ(cache().addImage("gfx/unlisted.png")->size(), Size(64, 64));
    EXPECT_EQ(cache().addImage("")->size(), Size(64, 64));
}

TEST_F(TextureCacheTest, ARealPictureWinsOverItsListedPlaceholder) {
    Texture* t = cache().addImage("gfx/real.png");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->size(), Size(32, 32));
    EXPECT_EQ(pixelAt(t->image(), 0, 0), (Color4B{255, 0, 0, 255}));
}

TEST_F(TextureCacheTest, AnUndecodablePictureIsLoggedWithItsReason) {
    LogCapture logs;
    Texture* t = cache().addImage("gfx/broken.png");
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->size(), Size(30, 20));
    // Exactly one line: falling back to the placeholder must not add a second message to the
    // decoder's reason.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("gfx/broken.png: truncated PNG"), std::string::npos) << logs.lines()[0];
}

TEST_F(TextureCacheTest, BadManifestLinesAreSkippedAndReportedOnce) {
    writeManifest("a.png 10 20\n"
                  "b.png ten 20\n"
                  "c.png -5 5\n"
                  "d.png 99999 5\n"
                  "\n"
                  "   # indented comment\n"
                  "a.png 30 40\n");
    LogCapture logs;
    cache().setAssetRoot(root_.string());
    EXPECT_EQ(cache().placeholderSize("a.png"), Size(30, 40));  // later lines win
    EXPECT_EQ(cache().placeholderSize("b.png"), Size(64, 64));
    EXPECT_EQ(cache().placeholderSize("d.png"), Size(64, 64));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("3 bad line(s) ignored, first at line 2"), std::string::npos) << logs.lines()[0];
}

TEST_F(TextureCacheTest, AMissingOrUnreadableManifestIsLoggedWithWhyAndEverythingDefaults) {
    fs::remove(root_ / "placeholders.txt");
    LogCapture logs;
    cache().setAssetRoot(root_.string());
    EXPECT_EQ(logs.count("placeholder manifest"), 1);
    // Counted before addImage below, because the log line for gfx/missing.png would contain the
    // same word.
    EXPECT_EQ(logs.count("missing"), 1);
    EXPECT_EQ(cache().addImage("gfx/missing.png")->size(), Size(64, 64));

    fs::create_directories(root_ / "placeholders.txt");  // opens, but no read succeeds
    logs.clear();
    cache().setAssetRoot(root_.string());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find((root_ / "placeholders.txt").string() + ": cannot read (Is a directory)"),
              std::string::npos)
        << logs.lines()[0];
}

// The backend mirrors textures on the GPU; here it only records what the cache asks of it.
TEST_F(TextureCacheTest, TheBackendUploadsReloadsInPlaceAndFreesWithTheLastUser) {
    std::vector<const Texture*> uploads, destroys;
    Texture* before = cache().addImage("gfx/real.png");
    cache().setBackend({[&](Texture& t) { uploads.push_back(&t); }, [&](Texture& t) { destroys.push_back(&t); }});
    EXPECT_EQ(uploads, std::vector<const Texture*>{before});  // what the cache held already

    RefPtr<Texture> kept = cache().addImage("gfx/missing.png");
    RefPtr<Texture> shown = cache().addImage("gfx/real.png");
    EXPECT_EQ(shown.get(), before);
    // From here the cache and the two RefPtrs hold the textures, and the pool no longer does.
    // Without this the real picture would outlive shown.reset() and removeAllTextures() below.
    AutoreleasePool::drain();
    ASSERT_EQ(uploads.size(), 2u);
    uploads.clear();
    cache().reloadAllTextures();
    EXPECT_EQ(uploads.size(), 2u);
    // The same Texture object is uploaded again, so pointers held by its users stay valid across a
    // reload.
    EXPECT_NE(std::find(uploads.begin(), uploads.end(), kept.get()), uploads.end());

    shown.reset();
    cache().removeAllTextures();
    EXPECT_EQ(destroys, std::vector<const Texture*>{before});  // the kept one is still in use
    // Kept as an address to compare with; the object is gone after the reset. The cache has
    // already let go of this texture, so the destroy call comes from its last user.
    const Texture* last = kept.get();
    kept.reset();
    EXPECT_EQ(destroys.back(), last);
}

// Stands in for the GPU: takes each upload's first pixel and gives the texture a name.
struct FakeGpu {
    // A texture that arrives without pixels is recorded as a zero colour, which no expected upload
    // matches.
    std::vector<std::pair<std::string, Color4B>> uploads;
    unsigned names = 0;
    // The upload hook captures this, so the FakeGpu must stay where it is for as long as the cache
    // can upload. The destroy hook touches the texture alone and may run after the FakeGpu has
    // gone. Names start at 1, as 0 stands for no GL texture.
    TextureBackend backend() {
        return {[this](Texture& t) {
                    uploads.emplace_back(t.path(), t.hasPixels() ? pixelAt(t.image(), 0, 0) : Color4B{});
                    t.setGLName(++names);
                },
                [](Texture& t) { t.setGLName(0); }};
    }
};

TEST_F(TextureCacheTest, OnceTheGpuHasAPictureItsPixelsGoAndAReloadReadsThemAgain) {
    FakeGpu gpu;
    cache().setBackend(gpu.backend());
    RefPtr<Texture> real = cache().addImage("gfx/real.png");
    RefPtr<Texture> missing = cache().addImage("gfx/missing.png");
    const Color4B red{255, 0, 0, 255};
    ASSERT_EQ(gpu.uploads.size(), 2u);
    EXPECT_EQ(gpu.uploads[0], std::make_pair(std::string("gfx/real.png"), red));
    EXPECT_EQ(gpu.uploads[1].second.a, 255);  // the placeholder's outline
    for (Texture* t : {real.get(), missing.get()}) {
        EXPECT_FALSE(t->hasPixels()) << t->path();
        EXPECT_EQ(t->heldPixelBytes(), 0u) << t->path();  // freed, not only emptied
    }
    EXPECT_EQ(real->size(), Size(32, 32));
    EXPECT_EQ(missing->size(), Size(200, 100));
    EXPECT_EQ(cache().stats().pixelBytes, 0u);

    // A picture nothing shows any more is dropped at a lost context, not decoded again.
    fs::copy_file(kFixtures / "quad32.png", root_ / "gfx/unused.png");
    // No RefPtr takes the result, so after the drain the cache is its sole holder and the reload
    // may drop it.
    cache().addImage("gfx/unused.png");
    AutoreleasePool::drain();
    const std::size_t decodes = cache().stats().decodes;
    gpu.uploads.clear();
    cache().reloadAllTextures();  // a lost context: from the file again
    ASSERT_EQ(gpu.uploads.size(), 2u);
    EXPECT_NE(std::find(gpu.uploads.begin(), gpu.uploads.end(), std::make_pair(std::string("gfx/real.png"), red)),
              gpu.uploads.end());
    EXPECT_EQ(cache().find("gfx/unused.png"), nullptr);
    // The missing picture counts too: its file is tried again before the placeholder is made.
    EXPECT_EQ(cache().stats().decodes, decodes + 2);  // the two in use alone
    EXPECT_FALSE(real->hasPixels());
    EXPECT_EQ(cache().stats().pixelBytes, 0u);

    // The file changed under the app: the texture keeps its size and shows a placeholder.
    fs::copy_file(kFixtures / "rgb_orange.png", root_ / "gfx/real.png", fs::copy_options::overwrite_existing);
    // The new file is 4 x 4 where the texture is 32 x 32. Both textures in use are still uploaded,
    // the changed one as a placeholder of the old size.
    LogCapture logs;
    gpu.uploads.clear();
    cache().reloadAllTextures();
    EXPECT_EQ(logs.count("gfx/real.png: changed size since it was first loaded"), 1);
    EXPECT_EQ(real->size(), Size(32, 32));
    EXPECT_EQ(gpu.uploads.size(), 2u);
}

TEST_F(TextureCacheTest, WithoutABackendAndNoPixelsNeededOnlySizesAreKept) {
    // An interlaced file stores its rows in several passes, so reading it through without keeping
    // pixels takes a different path from the plain one.
    fs::copy_file(kFixtures / "quad32_interlaced.png", root_ / "gfx/interlaced.png");
    cache().setPixelsWithoutBackend(false);
    LogCapture logs;
    RefPtr<Texture> real = cache().addImage("gfx/real.png");
    RefPtr<Texture> interlaced = cache().addImage("gfx/interlaced.png");
    RefPtr<Texture> broken = cache().addImage("gfx/broken.png");  // still read through and found out
    RefPtr<Texture> missing = cache().addImage("gfx/missing.png");
    EXPECT_FALSE(real->isPlaceholder());
    EXPECT_FALSE(interlaced->isPlaceholder());
    EXPECT_TRUE(broken->isPlaceholder());
    EXPECT_EQ(logs.count("gfx/broken.png: truncated PNG"), 1);
    EXPECT_EQ(real->size(), Size(32, 32));
    EXPECT_EQ(interlaced->size(), Size(32, 32));
    EXPECT_EQ(broken->size(), Size(30, 20));
    EXPECT_EQ(missing->size(), Size(200, 100));
    EXPECT_EQ(cache().stats().pixelBytes, 0u);

    FakeGpu gpu;  // a GPU after all: the pixels are read for it
    cache().setBackend(gpu.backend());
    // The red first pixel proves that the file was decoded again for the backend, as the cache
    // held no pixels until then.
    EXPECT_NE(std::find(gpu.uploads.begin(), gpu.uploads.end(),
                        std::make_pair(std::string("gfx/real.png"), Color4B{255, 0, 0, 255})),
              gpu.uploads.end());
}

TEST_F(TextureCacheTest, PastTheBudgetUnusedPicturesGoLeastRecentlyAskedForFirst) {
    const std::size_t picture = 64 * 64 * 4;  // an unlisted placeholder
    // Room for three pictures of 16384 bytes each. The four unused ones come to 65536 bytes, one
    // too many; the kept one is in use and is not counted. Asking for a again makes b the oldest,
    // so b goes and 49152 bytes remain.
    cache().setUnusedBudget(3 * picture);
    RefPtr<Texture> kept = cache().addImage("p/kept.png");  // the oldest, but in use
    for (const char* name : {"p/a.png", "p/b.png", "p/c.png", "p/d.png"}) cache().addImage(name);
    AutoreleasePool::drain();
    cache().addImage("p/a.png");  // asked for again: now the most recent
    AutoreleasePool::drain();
    cache().trimToBudget();
    EXPECT_EQ(cache().find("p/b.png"), nullptr);
    for (const char* name : {"p/kept.png", "p/a.png", "p/c.png", "p/d.png"}) EXPECT_NE(cache().find(name), nullptr) << name;
    EXPECT_EQ(cache().stats().unusedBytes, 3 * picture);

    // An unused picture just asked for lives out the frame, whatever loads after it.
    cache().setUnusedBudget(0);
    // Lowering the budget trims at once, without a call to trimToBudget.
    EXPECT_EQ(cache().size(), 1u);
    cache().addImage("p/a.png");
    AutoreleasePool::drain();
    // The pool holds this reference until the next drain, so the trim set off by loading e must
    // pass over it even with a budget of 0. Once drained, both a and e go.
    Texture* again = cache().addImage("p/a.png");  // found unused, nothing trimmed it yet
    cache().addImage("p/e.png");                   // a load trims
    EXPECT_EQ(cache().find("p/a.png"), again);
    AutoreleasePool::drain();
    cache().trimToBudget();
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(cache().find("p/kept.png"), kept.get());
}

// There is nothing to compare: the test passes when each step returns with neither hooks nor a
// backend installed.
TEST(GLState, EveryContextStepIsHarmlessWithoutABackend) {
    gl::installContextHooks({});
    TextureCache::instance().setBackend({});
    gl::invalidateStateCache();
    gl::reloadDefaultShaders();
    gl::reinitDrawingPrimitives();
    gl::reloadAllTextures();
    gl::resetDefaults();
}

// The shipped manifest: every line parses, and the sizes follow the picture kinds.
TEST(PlaceholderManifest, ShippedSizesFollowThePictureKinds) {
    LogCapture logs;
    TextureCache& cache = TextureCache::instance();
    // Points the shared cache at the shipped assets and leaves it there; the fixture above sets
    // its own root before each of its tests. The sizes are looked up in the manifest without
    // loading a picture.
    cache.setAssetRoot(SINGALONG_ASSET_ROOT);
    EXPECT_EQ(logs.count("placeholder manifest"), 0) << (logs.lines().empty() ? "" : logs.lines()[0]);
    const struct {
        const char* path;
        Size size;
    } cases[] = {
        {"gfx/Lagu1AlphabethSong/Scene1Background.png", {1024, 768}},
        {"gfx/Background.png", {1024, 768}},
        {"gfx/Lagu1AlphabethSong/Scene1LirikA1.png", {800, 50}},
        {"gfx/Lagu8OldMacDonaldHadAFarm/Scene2LirikB10.png", {800, 50}},
        {"gfx/Lagu5HeadShouldersKnessAndToes/Scene2LIrikB2.png", {800, 50}},
        {"gfx/TextLagu10.png", {700, 150}},
        {"gfx/ButtonHome1.png", {100, 100}},
        {"gfx/SceneResult/ButtonReplay2.png", {100, 100}},
        {"gfx/ButtonLaguA7.png", {150, 210}},
        {"gfx/ButtonLaguB10.png", {150, 210}},
        {"collections/education/com.example.anything.png", {160, 160}},
        {"gfx/SceneSplash/Awan.png", {137, 151}},
        {"gfx/Lagu5HeadShouldersKnessAndToes/CipratanAirAni.png", {168, 102}},
        {"gfx/Lagu7OhWhereOhWhereHasMyLittleDogGone/AnimasiDog.png", {300, 220}},
        {"gfx/Lagu7OhWhereOhWhereHasMyLittleDogGone/Scene2AnimasiKupu3.png", {154, 154}},
        {"gfx/Lagu1AlphabethSong/NotLoadedByAnyScene.png", {64, 64}},  // unlisted: the default
    };
    for (const auto& c : cases) EXPECT_EQ(cache.placeholderSize(c.path), c.size) << c.path;
}

TEST(Placeholder, IsATranslucentTintWithAnOpaqueOutlineAndALabel) {
    Image a = makePlaceholderImage("gfx/Scene1Awan.png", 120, 60);
    ASSERT_EQ(a.width, 120);
    ASSERT_EQ(a.height, 60);
    EXPECT_EQ(pixelAt(a, 0, 0).a, 255);
    EXPECT_EQ(pixelAt(a, 119, 59).a, 255);
    EXPECT_EQ(pixelAt(a, 5, 5).a, 120);
    int label = 0;
    // White at full alpha can come from the text alone: the inside has alpha 120, the outline's
    // channels are halved to at most 127, and the text's shadow is black.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (pixelAt(a, x, y) == (Color4B{255, 255, 255, 255})) ++label;
    EXPECT_GT(label, 40);  // "Scene1Awan" in 5 x 7 glyphs

    Image b = makePlaceholderImage("gfx/Scene1Rakun.png", 120, 60);
    EXPECT_NE(pixelAt(a, 5, 5), pixelAt(b, 5, 5));
    // The tint depends on the path and not on the size. At 10 x 10 the margins leave 2 pixels, too
    // few for a glyph, so no label can cover the pixel compared.
    EXPECT_EQ(pixelAt(a, 5, 5), pixelAt(makePlaceholderImage("gfx/Scene1Awan.png", 10, 10), 5, 5));
}

TEST(Placeholder, SizesOutsideReasonAreTamed) {
    Image zero = makePlaceholderImage("x.png", 0, -3);
    EXPECT_EQ(zero.width, 64);
    EXPECT_EQ(zero.height, 64);
    // The width is cut to 4096 before anything is allocated, so the buffer takes 4096 * 2 * 4 =
    // 32768 bytes instead of 8 GB.
    Image huge = makePlaceholderImage("x.png", 1 << 30, 2);
    EXPECT_LE(huge.width, 4096);
    EXPECT_EQ(huge.rgba.size(), std::size_t(huge.width) * huge.height * 4);
    Image tiny = makePlaceholderImage("a-very-long-name-that-cannot-fit.png", 3, 3);  // no room for text
    // 3 * 3 * 4 bytes. The 2-pixel outline covers the whole picture, and the room for text comes
    // out negative (3 - 8), which makes drawLabel return before it divides or wraps anything.
    EXPECT_EQ(tiny.rgba.size(), 36u);
}

}  // namespace
}  // namespace eng
