/*
 * Resolves a font name to an SDL_ttf face through two caches: file contents per registered font,
 * and open faces per (name, size, bold). Fonts::get looks for the face first and only on a miss
 * starts SDL_ttf, loads the bytes and opens the face over them. An open face keeps reading from
 * those bytes, so faces are closed before the contents are replaced or dropped.
 */
#include "engine/display/Fonts.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/assets/Resources.h"

namespace eng {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct FontFile {
    std::string path, boldPath;
    std::shared_ptr<Bytes> regular, bold;  // file contents, read on first use
};

using FaceKey = std::tuple<std::string, int, bool>;

struct Registry {
    std::map<std::string, FontFile> files;
    std::map<FaceKey, TTF_Font*> faces;  // nullptr: could not be opened (not retried)
    bool ttfStarted = false;
    bool ttfFailed = false;

    // SDL_ttf may already be shut down when statics are destroyed, and faces must not be closed
    // after that. The body runs before the members go, so the bytes still exist here.
    ~Registry() {
        if (!TTF_WasInit()) return;
        for (auto& [key, font] : faces)
            if (font) TTF_CloseFont(font);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

void closeFaces(const std::string& name) {
    auto& faces = registry().faces;
    for (auto it = faces.begin(); it != faces.end();) {
        // An empty name matches every face.
        if (name.empty() || std::get<0>(it->first) == name) {
            if (it->second && TTF_WasInit()) TTF_CloseFont(it->second);
            it = faces.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<Bytes> readFile(const std::string& path) {
    std::size_t size = 0;
    SDL_RWops* rw = Resources::open(path);
    // The 1 makes SDL close rw. An empty file gives an empty vector rather than nullptr, which
    // get() turns into a null face.
    void* data = rw ? SDL_LoadFile_RW(rw, &size, 1) : nullptr;
    if (!data) {
        SDL_Log("fonts: cannot read %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    auto bytes = std::make_shared<Bytes>(static_cast<const std::uint8_t*>(data),
                                         static_cast<const std::uint8_t*>(data) + size);
    SDL_free(data);
    return bytes;
}

bool startTtf() {
    Registry& r = registry();
    if (r.ttfStarted && TTF_WasInit()) return true;
    if (r.ttfFailed) return false;
    // A library started elsewhere is reused. A failed start is remembered, so it is logged once
    // and not tried again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        SDL_Log("fonts: SDL_ttf could not start: %s", TTF_GetError());
        r.ttfFailed = true;
        return false;
    }
    r.ttfStarted = true;
    return true;
}

void ensureDefault() {
    auto& files = registry().files;
    // An earlier registration under the default name is kept.
    if (files.count(Fonts::DEFAULT_FONT)) return;
    const std::string path = Resources::path("fonts/Kodomo.ttf");
    files[Fonts::DEFAULT_FONT] = FontFile{path, path, nullptr, nullptr};
}

}  // namespace

void Fonts::registerFont(const std::string& name, const std::string& path, const std::string& boldPath) {
    closeFaces(name);
    registry().files[name] = FontFile{path, boldPath, nullptr, nullptr};
}

bool Fonts::isRegistered(const std::string& name) {
    ensureDefault();
    return registry().files.count(name) > 0;
}

TTF_Font* Fonts::get(const std::string& name, int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    ensureDefault();
    Registry& r = registry();
    auto fileIt = r.files.find(name);
    if (fileIt == r.files.end()) fileIt = r.files.find(DEFAULT_FONT);
    // The name that was found, not the one asked for: an unregistered name at 12 px shares the
    // face stored as ("Kodomo", 12, bold).
    const std::string& key = fileIt->first;

    FaceKey faceKey{key, pixelSize, bold};
    if (auto it = r.faces.find(faceKey); it != r.faces.end()) return it->second;
    if (!startTtf()) return nullptr;

    FontFile& file = fileIt->second;
    // Bold text has three cases: no bold file uses the regular bytes with synthetic bold, a bold
    // file equal to the regular one uses the same bytes unstyled, and a different one loads its
    // own bytes.
    const bool ownBoldFile = bold && !file.boldPath.empty();
    const bool useBoldBytes = ownBoldFile && file.boldPath != file.path;
    std::shared_ptr<Bytes>& bytes = useBoldBytes ? file.bold : file.regular;
    if (!bytes) bytes = readFile(useBoldBytes ? file.boldPath : file.path);

    TTF_Font* font = nullptr;
    if (bytes && !bytes->empty()) {
        // The bytes stay alive in the registry as long as the face does.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (!font) SDL_Log("fonts: cannot open %s at %d px: %s", key.c_str(), pixelSize, TTF_GetError());
    }
    if (font) {
        TTF_SetFontStyle(font, bold && !ownBoldFile ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        // Light hinting keeps advances close to linear in the size, so a text
        // measures alike at every scale it is drawn at.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null face is stored too, so a failure is not repeated for this key until closeFaces erases
    // it.
    r.faces[faceKey] = font;
    return font;
}

void Fonts::releaseAll() {
    // Faces go first because they read from the bytes. Pointers handed out by get() are invalid
    // afterwards.
    closeFaces("");
    for (auto& [name, file] : registry().files) file.regular = file.bold = nullptr;
}

}  // namespace eng
