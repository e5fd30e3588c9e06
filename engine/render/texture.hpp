#pragma once
// Pictures. A texture remembers the path it came from (below the asset root) so that it can
// be renewed in place after a graphics context loss: once the GPU holds a picture, its decoded
// pixels are let go and read again from the file when needed. A picture that is missing or cannot
// be decoded becomes a placeholder of plausible size; a texture is never null.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.hpp"
#include "engine/base/ref.hpp"

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight (not premultiplied) alpha, top row first
};

class Texture : public Ref {
public:
    const std::string& path() const { return path_; }
    // Size in points (one point per pixel of the picture).
    Size size() const { return Size(float(width_), float(height_)); }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    bool isPlaceholder() const { return placeholder_; }

    // GPU side, owned by the renderer backend (0 when none).
    unsigned glName() const { return glName_; }
    void setGLName(unsigned name) { glName_ = name; }

    // The decoded pixels while there are any: from the load until the GPU has them (kept all along
    // without a GPU backend, unless the cache was told no pixels are needed). The size is always set.
    const Image& image() const { return image_; }
    bool hasPixels() const { return !image_.rgba.empty(); }
    // The memory the decoded pixels hold now (what was allocated, not what is in use).
    std::size_t heldPixelBytes() const { return image_.rgba.capacity(); }
    // Decoded bytes of the picture (4 a pixel), whether or not they are held now.
    std::size_t bytes() const { return std::size_t(width_) * std::size_t(height_) * 4; }

    static Texture* create(const std::string& path, Image image, bool placeholder);

private:
    friend class TextureCache;  // lets go of the pixels and gives them back
    Texture() = default;
    ~Texture() override;  // frees the GPU side through the installed backend
    std::string path_;
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
    unsigned glName_ = 0;
    Image image_;
};

// A rectangle of a texture, in pixels with the origin at the picture's top-left corner.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, Rect rect);
    static SpriteFrame* create(const std::string& file, Rect rect);
    Texture* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
};

// Hooks a GPU backend installs to mirror textures on the GPU.
struct TextureBackend {
    std::function<void(Texture&)> upload;   // create or renew the GL texture from image() (with pixels)
    std::function<void(Texture&)> destroy;  // free the GL texture
};

// Pictures by path. Those that nothing but the cache holds any more are kept for a later use up to
// a budget of decoded bytes; past it the least recently asked for go first.
class TextureCache {
public:
    static TextureCache& instance();

    // Keyed by path below the asset root; loads on first use. A picture found unused is held for
    // the rest of the frame, so that loading another one cannot release it before its caller keeps it.
    Texture* addImage(const std::string& path);
    Texture* find(const std::string& path) const;
    // Pictures held (soak checks), and their paths in no order.
    std::size_t size() const { return textures_.size(); }
    std::vector<std::string> paths() const;
    // Renews every GPU texture in place (after a context loss), reading pixels again as needed.
    // Pictures nothing uses are dropped first: their GPU side is gone, and decoding them again
    // would be for nothing shown.
    void reloadAllTextures();
    void removeAllTextures();
    void removeUnusedTextures();

    // Releases unused pictures, least recently asked for first, until their decoded bytes are
    // within the budget. Runs after each new load; the director runs it at the end of a frame
    // that let a scene go, and at the end of every 60th frame besides.
    void trimToBudget();
    static constexpr std::size_t kDefaultUnusedBudget = std::size_t(64) << 20;
    void setUnusedBudget(std::size_t bytes);
    std::size_t unusedBudget() const { return unusedBudget_; }
    struct Stats {
        std::size_t pictures = 0, unused = 0;      // held, and held by nothing but the cache
        std::size_t bytes = 0, unusedBytes = 0;    // decoded size (as on the GPU)
        std::size_t pixelBytes = 0;                // memory held by decoded pixels now
        std::size_t decodes = 0;                   // pictures given pixels so far: decoded, or drawn as placeholders
    };
    Stats stats() const;

    // Without a GPU backend nothing looks at pixels unless told so: false decodes only what sizes
    // need (the PNG is still read through, so a broken file is still found out). Default true.
    void setPixelsWithoutBackend(bool needed) { pixelsWithoutBackend_ = needed; }
    // Uploads through the backend, reading the pixels again first if they were let go, and lets
    // them go once the GPU has them.
    void upload(Texture& texture);

    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }
    // Reads "path width height" lines; later lines win; "folder/*" covers a folder's unlisted
    // pictures; '#' starts a comment line.
    void loadPlaceholderManifest(const std::string& file);
    Size placeholderSize(const std::string& path) const;
    void setBackend(TextureBackend backend);
    const TextureBackend& backend() const { return backend_; }

    // Called once per missing or undecodable picture (the headless trace listens).
    std::function<void(const std::string& path)> onMissing;

private:
    TextureCache();
    ~TextureCache();
    std::string assetRoot_;
    std::unordered_map<std::string, Size> manifest_;
    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastUse = 0;  // addImage's count when last asked for
    };
    std::string fileFor(const std::string& path) const;
    void restorePixels(Texture& texture);
    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t uses_ = 0;
    std::size_t bytes_ = 0;  // decoded bytes of every picture held
    std::size_t decodes_ = 0;
    std::size_t unusedBudget_ = kDefaultUnusedBudget;
    bool pixelsWithoutBackend_ = true;
    TextureBackend backend_;
};

// Decodes a PNG file; false (with a reason) when missing, corrupt or over 8192 px a side. With
// `pixels` false the whole file is still read and checked, but only the size is kept (rgba empty).
bool decodePngFile(const std::string& file, Image& out, std::string& why, bool pixels = true);
// A visible stand-in: translucent tint from the path, an outline and the base name (with `pixels`
// false only its size).
Image makePlaceholderImage(const std::string& path, int width, int height, bool pixels = true);

}  // namespace eng
