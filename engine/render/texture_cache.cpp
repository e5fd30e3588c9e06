#include <fstream>
#include <sstream>

#include "engine/base/log.hpp"
#include "engine/render/texture.hpp"

namespace eng {

Texture* Texture::create(const std::string& path, Image image, bool placeholder) {
    auto* t = new Texture();
    t->path_ = path;
    t->width_ = image.width;
    t->height_ = image.height;
    t->placeholder_ = placeholder;
    t->image_ = std::move(image);
    t->autorelease();
    return t;
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& file, Rect rect) {
    return create(TextureCache::instance().addImage(file), rect);
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
#ifdef SINGALONG_DEFAULT_ASSET_ROOT
    assetRoot_ = SINGALONG_DEFAULT_ASSET_ROOT;
#endif
}

void TextureCache::setAssetRoot(const std::string& dir) {
    assetRoot_ = dir;
    manifest_.clear();
    loadPlaceholderManifest(dir + "/placeholders.txt");
}

void TextureCache::loadPlaceholderManifest(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        float w = 0, h = 0;
        if (fields >> path >> w >> h && w > 0 && h > 0) manifest_[path] = Size(w, h);
    }
}

Size TextureCache::placeholderSize(const std::string& path) const {
    auto it = manifest_.find(path);
    return it != manifest_.end() ? it->second : Size(64, 64);
}

void TextureCache::setBackend(TextureBackend backend) {
    backend_ = std::move(backend);
    if (backend_.upload)
        for (auto& [path, texture] : textures_) backend_.upload(*texture);
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* t = find(path)) return t;
    Image image;
    std::string why;
    bool placeholder = false;
    std::string file = assetRoot_.empty() ? path : assetRoot_ + "/" + path;
    if (!decodePngFile(file, image, why)) {
        log("picture %s: %s; drawing a placeholder", path.c_str(), why.c_str());
        Size s = placeholderSize(path);
        image = makePlaceholderImage(path, int(s.width), int(s.height));
        placeholder = true;
        if (onMissing) onMissing(path);
    }
    Texture* t = Texture::create(path, std::move(image), placeholder);
    textures_[path] = t;
    if (backend_.upload) backend_.upload(*t);
    return t;
}

void TextureCache::reloadAllTextures() {
    if (!backend_.upload) return;
    for (auto& [path, texture] : textures_) backend_.upload(*texture);
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_)
        if (backend_.destroy) backend_.destroy(*texture);
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->refCount() == 1) {
            if (backend_.destroy) backend_.destroy(*it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
