/*
 * Turns a font address into opened SDL_ttf faces in three steps: faces looks up the file names,
 * resolve finds each file on disk, and open creates the face. The results of resolve and open are
 * cached, failures included, so a bad font is logged once and not retried until reset. The library
 * owns the faces it hands out; callers must not close them.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

namespace engine {
namespace {

constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts/truetype/comfortaa", "/usr/share/fonts/truetype/dejavu"};

void registerBuiltIns(FontLibrary& lib) {
    lib.registerFont("game", "Comfortaa-Bold.ttf", "DejaVuSans-Bold.ttf");
    lib.registerFont("game-regular", "Comfortaa-Regular.ttf", "DejaVuSans.ttf");
    lib.registerFont("fallback", "DejaVuSans.ttf", "");
}

} // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary lib;
    return lib;
}

// The built-ins are registered through *this, because calling shared() here would re-enter the
// static that is still being constructed.
FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::error(std::string("Cannot start the font engine: ") + TTF_GetError());
    registerBuiltIns(*this);
}

// Faces must be closed before TTF_Quit. Null entries are failed opens and are skipped.
FontLibrary::~FontLibrary() {
    // Process exit: nothing else shuts the font engine down, so the faces can still be closed.
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// Registering an address again replaces its files for later lookups; faces already opened from the
// old files stay open.
void FontLibrary::registerFont(const std::string& address, const std::string& primaryFile,
                               const std::string& fallbackFile) {
    fonts_[address] = {primaryFile, fallbackFile};
}

void FontLibrary::reset() {
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
    resolved_.clear();
    warned_.clear();
    fonts_.clear();
    registerBuiltIns(*this);
}

// Returns the full path, or an empty string when nothing is found. An absolute path is tested as
// it stands and skips the folder search.
std::string FontLibrary::resolve(const std::string& file) {
    if (file.empty()) return {};
    if (auto it = resolved_.find(file); it != resolved_.end()) return it->second;
    std::string found;
    if (file.front() == '/') {
        if (Files::exists(file)) found = file;
    } else {
        std::string packaged = Files::join(Files::join(Files::packagedDataDir(), "fonts"), file);
        if (Files::exists(packaged)) {
            found = packaged;
        } else {
            for (const char* dir : kSystemFontDirs) {
                std::string p = Files::join(dir, file);
                if (Files::exists(p)) {
                    found = p;
                    break;
                }
            }
            if (!found.empty())
                Log::error("Font " + file + " is missing from the packaged data; using the system's copy");
        }
    }
    if (found.empty()) Log::error("Font file not found: " + file);
    resolved_[file] = found;
    return found;
}

_TTF_Font* FontLibrary::open(const std::string& file, int pixelSize, int outlinePx) {
    std::string path = resolve(file);
    if (path.empty()) return nullptr;
    // The outline is part of the key because SDL_ttf stores it in the face: sharing one face would
    // outline plain text too.
    auto key = std::make_tuple(path, pixelSize, outlinePx);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::error("Cannot open font " + path + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    }
    // A null face is stored as well, so the next request returns at once without another error
    // line.
    open_[key] = f;
    return f;
}

FontFaces FontLibrary::faces(const std::string& address, int pixelSize, int outlinePx) {
    auto it = fonts_.find(address);
    if (it == fonts_.end()) {
        if (!warned_[address]) {
            warned_[address] = true;
            Log::error("Unknown font address: " + address);
        }
        it = fonts_.find("game");
        if (it == fonts_.end()) return {};
    }
    // Sizes below 1 are raised to 1, so 0 and -5 share one cached face.
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    FontFaces out;
    out.primary = open(it->second.primary, pixelSize, outlinePx);
    if (!it->second.fallback.empty()) out.fallback = open(it->second.fallback, pixelSize, outlinePx);
    // Callers can test primary alone: when only the fallback opened, it moves up and the fallback
    // slot becomes null.
    if (!out.primary) {
        out.primary = out.fallback;
        out.fallback = nullptr;
    }
    return out;
}

} // namespace engine
