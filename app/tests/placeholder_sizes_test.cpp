// Every picture a scene loads, from its first frame to the end of its timeline, has a size of its
// own in assets/placeholders.txt. One that falls back to the default stands in as a small square,
// and the layout and touch areas built on it are wrong until the real picture arrives.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/scene_table.hpp"
#include "core/testing/app_test.hpp"
#include "engine/render/texture.hpp"
#include "songs/song_table.hpp"

namespace {

const std::string kManifest = std::string(SINGALONG_ASSET_ROOT) + "/placeholders.txt";

// The manifest's paths, "folder/*" lines included.
std::set<std::string> listedPaths() {
    std::set<std::string> paths;
    std::ifstream in(kManifest);
    std::string line, path;
    while (std::getline(in, line))
        if (std::istringstream(line) >> path && path[0] != '#') paths.insert(path);
    return paths;
}

bool listed(const std::set<std::string>& paths, const std::string& picture) {
    auto slash = picture.find_last_of('/');
    return paths.count(picture) || (slash != std::string::npos && paths.count(picture.substr(0, slash + 1) + "*"));
}

class PlaceholderSizesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // No picture exists there, so every one a scene loads is a placeholder and is reported.
        emptyRoot_ = std::filesystem::path(eng::testing::scratchDir()) / "no-pictures";
        std::filesystem::create_directories(emptyRoot_);
        cache().removeAllTextures();
        cache().setAssetRoot(emptyRoot_.string());
        cache().loadPlaceholderManifest(kManifest);
        cache().onMissing = [this](const std::string& path) { loaded_.insert(path); };
    }
    void TearDown() override {
        cache().onMissing = nullptr;
        AppTest::TearDown();
        cache().removeAllTextures();
        cache().setAssetRoot(SINGALONG_ASSET_ROOT);
    }
    static eng::TextureCache& cache() { return eng::TextureCache::instance(); }

    std::set<std::string> loaded_;

private:
    std::filesystem::path emptyRoot_;
};

TEST_F(PlaceholderSizesTest, EveryPictureEveryScenePlaysHasItsOwnSize) {
    const std::set<std::string> paths = listedPaths();
    ASSERT_GT(paths.size(), 100u) << kManifest;
    dt = 1.0 / 30;
    for (const std::string& name : sceneClassNames()) {
        SCOPED_TRACE(name);
        const SceneEntry* entry = findScene(name);
        ASSERT_NE(entry, nullptr);
        loaded_.clear();
        if (director().runningScene())
            director().replaceSceneNow(entry->make());
        else
            director().runWithScene(entry->make());
        restartClock();
        // A song to a few seconds past its end screen; the splash on into the menu it opens.
        runUntil(entry->song ? songInfo(entry->song).endScreenAt + 5 : 15);
        EXPECT_FALSE(loaded_.empty());
        std::string unlisted;
        for (const std::string& picture : loaded_)
            if (!listed(paths, picture)) unlisted += "\n  " + picture;
        EXPECT_EQ(unlisted, "") << "pictures with no line in " << kManifest << ":" << unlisted;
        cache().removeAllTextures();
    }
}

}  // namespace
