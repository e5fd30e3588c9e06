/*
 * Serves pictures by path, loading each on first request and sharing it through reference counts.
 * A request runs in addImage from the PNG decoder, or the placeholder maker when that fails, to a
 * new texture, its cache entry, the upload and a trim. A count of 1 means that the cache alone
 * holds a picture; removal, trimming and the statistics all go by that. bytes_ must change with
 * every insertion and removal, as trimToBudget relies on it to skip its scan.
 */
#include <algorithm>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/base/read_file.hpp"
#include "engine/render/texture.hpp"

namespace eng {
namespace {
// Also keeps the casts to int in addImage within range.
constexpr float kMaxManifestSide = 8192;
constexpr std::size_t kMaxManifestBytes = 16u << 20;  // a line per picture: far more than any product has

// Paths already reported as missing, so each is logged once until the cache is emptied.
std::unordered_set<std::string>& reportedPaths() {
    static std::unordered_set<std::string> paths;
    return paths;
}
}  // namespace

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

Texture::~Texture() {
    // destroy is called even for a texture that never got a GL name, so a backend has to accept a
    // glName of 0.
    const TextureBackend& backend = TextureCache::instance().backend();
    if (backend.destroy) backend.destroy(*this);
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
    setAssetRoot(SINGALONG_DEFAULT_ASSET_ROOT);
#endif
}

TextureCache::~TextureCache() {
    // Textures dying now must not call into a backend whose GL context is already gone.
    backend_ = {};
    textures_.clear();
}

void TextureCache::setAssetRoot(const std::string& dir) {
    assetRoot_ = dir;
    // Loading a manifest adds to what is there, so the old root's sizes must go first. Pictures
    // already held stay, and from now on their pixels are read again below the new root.
    manifest_.clear();
    loadPlaceholderManifest((dir.empty() ? std::string(".") : dir) + "/placeholders.txt");
}

void TextureCache::loadPlaceholderManifest(const std::string& file) {
    FileRead read = readWholeFile(file, kMaxManifestBytes);
    if (!read.ok) {
        if (read.missing)
            log("placeholder manifest %s: missing; unlisted pictures stand in at 64 x 64", file.c_str());
        else
            log("placeholder manifest %s: cannot read (%s); unlisted pictures stand in at 64 x 64", file.c_str(),
                read.error.c_str());
        return;
    }
    std::istringstream in(read.text);
    std::string line;
    int number = 0, bad = 0, firstBad = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string path;
        float w = 0, h = 0;
        // Blank lines and comments are passed over without counting as bad.
        if (!(fields >> path) || path[0] == '#') continue;
        // "ui/a.png 128 96" is stored as 128 x 96; "ui/a.png 128" lacks a field and "ui/a.png 9000
        // 96" is over the limit, so both count as bad.
        if (fields >> w >> h && w > 0 && h > 0 && w <= kMaxManifestSide && h <= kMaxManifestSide) {
            manifest_[path] = Size(w, h);
        } else if (bad++ == 0) {
            firstBad = number;
        }
    }
    if (bad > 0) log("placeholder manifest %s: %d bad line(s) ignored, first at line %d", file.c_str(), bad, firstBad);
}

Size TextureCache::placeholderSize(const std::string& path) const {
    auto it = manifest_.find(path);
    if (it == manifest_.end()) {
        // "folder/*" stands for every unlisted picture of that folder (the app icons).
        auto slash = path.find_last_of('/');
        it = manifest_.find(slash == std::string::npos ? std::string("*") : path.substr(0, slash + 1) + "*");
    }
    return it != manifest_.end() ? it->second : Size(64, 64);
}

void TextureCache::setBackend(TextureBackend backend) {
    backend_ = std::move(backend);
    reloadAllTextures();
}

Texture* TextureCache::find(const std::string& path) const {
    // Unlike addImage, this neither renews lastUse nor holds the picture for the frame, so a later
    // trim may release it unless the caller retains it.
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& [path, entry] : textures_) out.push_back(path);
    return out;
}

std::string TextureCache::fileFor(const std::string& path) const {
    return assetRoot_.empty() ? path : assetRoot_ + "/" + path;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        it->second.lastUse = ++uses_;
        Texture* t = it->second.texture.get();
        // The retain lifts the count above 1, which hides the picture from trimming until the
        // matching autorelease takes effect.
        if (t->refCount() == 1) {
            t->retain();
            t->autorelease();
        }
        return t;
    }
    const bool pixels = backend_.upload || pixelsWithoutBackend_;
    Image image;
    std::string why;
    bool placeholder = false;
    decodes_ += pixels;
    if (path.empty() || !decodePngFile(fileFor(path), image, why, pixels)) {
        if (path.empty()) why = "empty name";
        Size s = placeholderSize(path);
        image = makePlaceholderImage(path, int(s.width), int(s.height), pixels);
        placeholder = true;
        // Reported paths outlive their textures: a missing picture that was trimmed and is asked
        // for again gets a new placeholder but no second report.
        if (reportedPaths().insert(path).second) {
            log("picture %s: %s; drawing a %d x %d placeholder", path.c_str(), why.c_str(), image.width,
                image.height);
            if (onMissing) onMissing(path);
        }
    }
    Texture* t = Texture::create(path, std::move(image), placeholder);
    textures_[path] = Entry{t, ++uses_};
    // Counted from the size and not from the pixels held, so the same amount can be taken off
    // later: 256 x 128 adds 131072 bytes even once its pixels are gone.
    bytes_ += t->bytes();
    upload(*t);
    // The new texture still has its pending autorelease besides the cache's reference, so this
    // trim cannot drop it.
    trimToBudget();
    return t;
}

void TextureCache::upload(Texture& t) {
    if (!backend_.upload) return;
    if (!t.hasPixels()) restorePixels(t);
    // If the texture has no GL name after this, its pixels stay held.
    backend_.upload(t);
    // The GPU has it: the file is the copy. Swapped out, as clearing keeps the memory.
    if (t.glName() != 0) std::vector<uint8_t>().swap(t.image_.rgba);
}

void TextureCache::restorePixels(Texture& t) {
    Image image;
    // This reason stands when the file decodes well but its dimensions differ from the first load.
    std::string why = "changed size";
    ++decodes_;
    bool decoded = !t.isPlaceholder() && decodePngFile(fileFor(t.path()), image, why) &&
                   image.width == t.pixelsWide() && image.height == t.pixelsHigh();
    if (!decoded) {
        if (!t.isPlaceholder())
            log("picture %s: %s since it was first loaded; drawing a placeholder", t.path().c_str(), why.c_str());
        // Made at the old size, since sizes already handed out and bytes_ depend on it. The
        // texture's placeholder flag is not changed here, so a picture whose file failed is tried
        // from the file again next time.
        image = makePlaceholderImage(t.path(), t.pixelsWide(), t.pixelsHigh());
    }
    t.image_ = std::move(image);
}

void TextureCache::reloadAllTextures() {
    if (!backend_.upload) return;
    removeUnusedTextures();
    // One picture at a time: where the backend gives a name, its pixels are freed before the next
    // file is read.
    for (auto& [path, entry] : textures_) upload(*entry.texture);
}

void TextureCache::removeAllTextures() {
    // A texture still shown keeps its GPU side until its last user lets go (see ~Texture).
    textures_.clear();
    // Pictures still used elsewhere are no longer counted, and asking for such a path again loads
    // a separate texture.
    bytes_ = 0;
    reportedPaths().clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->refCount() == 1) {
            // Must come before the erase, which may destroy the texture.
            bytes_ -= it->second.texture->bytes();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::setUnusedBudget(std::size_t bytes) {
    unusedBudget_ = bytes;
    trimToBudget();
}

void TextureCache::trimToBudget() {
    // bytes_ covers used and unused pictures, so if it is within the budget the unused ones are
    // too.
    if (bytes_ <= unusedBudget_) return;
    // Most frames end within the budget: sum first, and gather and sort only when over it.
    std::size_t bytes = 0;
    for (const auto& [path, entry] : textures_)
        if (entry.texture->refCount() == 1) bytes += entry.texture->bytes();
    if (bytes <= unusedBudget_) return;
    // The pointers refer to the map's own keys, which stay valid while other entries are erased.
    std::vector<std::pair<std::uint64_t, const std::string*>> unused;
    for (const auto& [path, entry] : textures_)
        if (entry.texture->refCount() == 1) unused.emplace_back(entry.lastUse, &path);
    // Each entry's lastUse is a distinct count, so the order is settled by it and never by the
    // pointers.
    std::sort(unused.begin(), unused.end());
    for (const auto& [lastUse, path] : unused) {
        // With a budget of 64 MB and unused pictures of 40, 20 and 10 MB, oldest first, the sum of
        // 70 is over; dropping the first leaves 30 and the loop stops.
        if (bytes <= unusedBudget_) break;
        auto it = textures_.find(*path);
        bytes -= it->second.texture->bytes();
        bytes_ -= it->second.texture->bytes();
        textures_.erase(it);
    }
}

TextureCache::Stats TextureCache::stats() const {
    Stats s;
    for (const auto& [path, entry] : textures_) {
        const Texture& t = *entry.texture;
        bool unused = t.refCount() == 1;
        ++s.pictures;
        s.unused += unused;
        s.bytes += t.bytes();
        s.unusedBytes += unused ? t.bytes() : 0;
        s.pixelBytes += t.heldPixelBytes();
    }
    s.decodes = decodes_;
    return s;
}

}  // namespace eng
