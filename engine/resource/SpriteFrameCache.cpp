/*
 * Loads sprite sheets into a table of frames by name, each frame holding its sheet's texture. The
 * loader that gets only a plist finds the texture and passes it to the other loader, which reads
 * the sheet again, checks each frame against the texture's size and only then registers them. Two
 * maps are kept in step: one from frame name to frame and owning sheet, the other from sheet to
 * the names it owns. A sheet is dropped as a whole, by name or when a purge finds none of its
 * frames in use.
 */
#include "engine/resource/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/PlistValue.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

// The size in rect is the upright one even when rotated is set; the space taken in the texture
// then has width and height swapped.
SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

SpriteFrame::~SpriteFrame() = default;

namespace {

// Plain values of one frame, collected so that a sheet can be refused at its last frame without
// having changed the cache.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/" and
// "menu.plist" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Only "frame" is required. The other keys may be absent, but one that is present and malformed
// fails the frame, and with it the whole sheet.
bool parseFrame(const std::string& name, const PlistValue& v, ParsedFrame& out, std::string& error) {
    out.name = name;
    if (!v.isDict()) {
        error = "frame \"" + name + "\" is not a dict";
        return false;
    }
    const PlistValue* frame = v.find("frame");
    if (!frame) {
        error = "frame \"" + name + "\" has no \"frame\"";
        return false;
    }
    // A side of 0 passes; only negative sides are refused.
    if (!frame->isString() || !PlistValue::parseRect(frame->asString(), out.rect) || out.rect.size.width < 0 ||
        out.rect.size.height < 0) {
        error = "frame \"" + name + "\" has a bad rectangle";
        return false;
    }
    if (const PlistValue* offset = v.find("offset")) {
        if (!offset->isString() || !PlistValue::parseVec2(offset->asString(), out.offset)) {
            error = "frame \"" + name + "\" has a bad offset";
            return false;
        }
    }
    if (const PlistValue* rotated = v.find("rotated")) {
        if (!rotated->isBool()) {
            error = "frame \"" + name + "\" has a \"rotated\" that is not <true/> or <false/>";
            return false;
        }
        out.rotated = rotated->asBool();
    }
    // Without a sourceSize the frame counts as untrimmed, so its original size is that of its
    // rectangle.
    out.originalSize = out.rect.size;
    if (const PlistValue* source = v.find("sourceSize")) {
        Vec2 s;
        if (!source->isString() || !PlistValue::parseVec2(source->asString(), s) || s.x < 0 || s.y < 0) {
            error = "frame \"" + name + "\" has a bad sourceSize";
            return false;
        }
        out.originalSize = Size(s.x, s.y);
    }
    return true;
}

// The sheet's frames, checked but not yet registered; textureName is "" when the sheet names none.
bool readSheet(const std::string& plist, std::vector<ParsedFrame>& frames, std::string& textureName,
               std::string& error) {
    std::string text;
    if (!FileUtils::instance().readText(plist, text)) {
        error = "cannot read the file";
        return false;
    }
    PlistValue root;
    if (!PlistValue::parse(text, root, error)) return false;
    if (!root.isDict()) {
        error = "the top value is not a dict";
        return false;
    }
    const PlistValue* list = root.find("frames");
    if (!list || !list->isDict()) {
        error = list ? "\"frames\" is not a dict" : "no \"frames\"";
        return false;
    }
    for (const auto& [name, value] : list->entries()) {
        ParsedFrame f;
        if (!parseFrame(name, value, f, error)) return false;
        frames.push_back(std::move(f));
    }
    textureName.clear();
    if (const PlistValue* meta = root.find("metadata")) {
        if (!meta->isDict()) {
            error = "\"metadata\" is not a dict";
            return false;
        }
        if (const PlistValue* tex = meta->find("textureFileName")) {
            if (!tex->isString() || tex->asString().empty()) {
                error = "\"textureFileName\" is not a file name";
                return false;
            }
            // The name comes from the data file, so it must be relative and without ".." before it
            // is used to build a path.
            if (!FileUtils::isSafeDataFileName(tex->asString())) {
                error = "\"textureFileName\" \"" + tex->asString() + "\" leaves the asset folders";
                return false;
            }
            textureName = tex->asString();
        }
    }
    return true;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::SpriteFrameCache() {
    // The texture cache outlives us: our frames hold its textures.
    TextureCache::instance();
    // Frames go before textures: a texture still held by a cached frame has a second reference and
    // would survive the texture purge.
    Director::instance().addPurgeHook([this] {
        removeUnusedSpriteFrames();
        // Textures only our dropped frames held are free now.
        TextureCache::instance().removeUnusedTextures();
    });
}

SpriteFrameCache::~SpriteFrameCache() { removeAll(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Sheets are known by the exact string given, so two spellings of one path load as two sheets.
    if (isLoaded(plist)) return true;
    const FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(plist)) {
        log("SpriteFrameCache: sheet not found: %s", plist.c_str());
        return false;
    }
    std::vector<ParsedFrame> frames;
    std::string textureName;
    std::string error;
    if (!readSheet(plist, frames, textureName, error)) {
        log("SpriteFrameCache: bad sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    std::string texturePath;
    if (!textureName.empty()) {
        // Beside the sheet first, then as a name of its own.
        std::string beside = folderOf(plist) + textureName;
        // For "ui/menu.plist" naming "menu.png", this tries "ui/menu.png" and falls back to
        // "menu.png".
        texturePath = fu.isFileExist(beside) ? beside : textureName;
    } else {
        size_t dot = plist.rfind('.');
        size_t slash = plist.rfind('/');
        // A dot counts only after the last slash: "ui/menu.plist" becomes "ui/menu.png", while
        // "v1.2/menu" has no extension and becomes "v1.2/menu.png".
        bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        texturePath = (hasExt ? plist.substr(0, dot) : plist) + ".png";
    }
    if (!fu.isFileExist(texturePath)) {
        log("SpriteFrameCache: sheet %s: texture not found: %s", plist.c_str(), texturePath.c_str());
        return false;
    }
    // The texture cache logs its own line when the image cannot be read.
    Texture* texture = TextureCache::instance().addImage(texturePath);
    if (!texture) return false;
    return addSpriteFramesWithFile(plist, texture);
}

// The given texture is used whatever texture the sheet names; that name is still checked but not
// loaded. For a sheet already loaded this returns true and keeps the old texture.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    if (!texture) {
        log("SpriteFrameCache: sheet %s: no texture", plist.c_str());
        return false;
    }
    if (isLoaded(plist)) return true;
    // Keeps the texture alive while the sheet is read and checked, until the new frames hold it
    // themselves.
    RefPtr<Texture> hold(texture);
    std::vector<ParsedFrame> frames;
    std::string textureName;
    std::string error;
    if (!FileUtils::instance().isFileExist(plist)) {
        log("SpriteFrameCache: sheet not found: %s", plist.c_str());
        return false;
    }
    if (!readSheet(plist, frames, textureName, error)) {
        log("SpriteFrameCache: bad sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    for (const auto& f : frames) {
        // A rotated frame lies on its side in the texture.
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        // Touching the edge is allowed. A rotated 10x20 frame at x 50 reaches 50 + 20 = 70 and
        // fails in a texture 64 wide, though upright it would end at 60.
        if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + w > texW || f.rect.origin.y + h > texH) {
            log("SpriteFrameCache: bad sheet %s: frame \"%s\" lies outside its %gx%g texture", plist.c_str(),
                f.name.c_str(), texW, texH);
            return false;
        }
    }
    // Everything checked: register all at once.
    auto& names = sheets_[plist];
    // The sheet already has its entry here, so even one without frames counts as loaded.
    // References into a std::map survive insertions, so names stays valid through the loop.
    for (const auto& f : frames) {
        // adopt takes over the reference the new object starts with, so a frame used by nobody
        // else has a count of 1.
        auto frame = RefPtr<SpriteFrame>::adopt(new SpriteFrame(texture, f.rect, f.rotated, f.offset, f.originalSize));
        auto it = frames_.find(f.name);
        if (it != frames_.end()) {
            // The name moves from the list of its former sheet to this one, so removing the former
            // sheet later leaves the new frame alone. When one sheet gives a name twice, owner and
            // names are the same list, and the name ends up in it once.
            auto& owner = sheets_[it->second.sheet];
            std::erase(owner, f.name);
            it->second = Entry{std::move(frame), plist};
        } else {
            frames_.emplace(f.name, Entry{std::move(frame), plist});
        }
        names.push_back(f.name);
    }
    return true;
}

bool SpriteFrameCache::isLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    // Moved out first, because erasing the entry destroys the list.
    std::vector<std::string> names = std::move(it->second);
    sheets_.erase(it);
    for (const auto& name : names) {
        auto f = frames_.find(name);
        // A frame that now belongs to another sheet stays.
        if (f == frames_.end() || f->second.sheet != plist) continue;
        frames_.erase(f);
    }
}

// Both maps are empty before old releases the frames at the end of the call. Frames referenced
// elsewhere live on outside the cache.
void SpriteFrameCache::removeAll() {
    std::map<std::string, Entry> old;
    old.swap(frames_);
    sheets_.clear();
}

// The cache keeps its reference; a caller that needs the frame beyond its removal must take one of
// its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

// One frame in use keeps its whole sheet. The map's own reference accounts for a count of 1, so
// anything above that is an outside user. A sheet that owns no frames any more counts as unused.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    for (const auto& [sheet, names] : sheets_) {
        bool used = false;
        for (const auto& name : names) {
            auto f = frames_.find(name);
            if (f != frames_.end() && f->second.frame->referenceCount() > 1) used = true;
        }
        if (!used) unused.push_back(sheet);
    }
    // Removal changes sheets_, so it can't happen inside the loop over it. The copied names also
    // stay valid while their entries are erased.
    for (const auto& sheet : unused) removeSpriteFramesFromFile(sheet);
}

} // namespace engine
