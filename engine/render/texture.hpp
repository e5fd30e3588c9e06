#pragma once
// Pictures. A texture remembers the path it came from (below the asset root) so that it can
// be renewed in place after a graphics context loss. A picture that is missing or cannot be
// decoded becomes a placeholder of plausible size; a texture is never null.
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

    // The decoded pixels, kept so a lost context can re-upload without disk access.
    const Image& image() const { return image_; }

    static Texture* create(const std::string& path, Image image, bool placeholder);

private:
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
    std::function<void(Texture&)> upload;   // create or renew the GL texture from image()
    std::function<void(Texture&)> destroy;  // free the GL texture
};

class TextureCache {
public:
    static TextureCache& instance();

    // Keyed by path below the asset root; loads on first use.
    Texture* addImage(const std::string& path);
    Texture* find(const std::string& path) const;
    // Pictures held (soak checks).
    std::size_t size() const { return textures_.size(); }
    // Renews every GPU texture in place (after a context loss).
    void reloadAllTextures();
    void removeAllTextures();
    void removeUnusedTextures();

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
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    TextureBackend backend_;
};

// Decodes a PNG file; false (with a reason) when missing, corrupt or over 8192 px a side.
bool decodePngFile(const std::string& file, Image& out, std::string& why);
// A visible stand-in: translucent tint from the path, an outline and the base name.
Image makePlaceholderImage(const std::string& path, int width, int height);

}  // namespace eng
