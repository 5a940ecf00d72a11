/*
 * Turns font addresses into opened SDL_ttf faces, and measures and renders text with them. A
 * request goes from the address to its file names, from each name to a path on disk, and from
 * there to a face opened once per path, size and outline. Callers hold the faces as opaque
 * pointers, which the measuring and rendering methods cast back. Paths, missing files and failed
 * opens are remembered until reset(), so repeated requests neither search the disk nor log again.
 */
#include "backends/sdl/FontLibrary.h"

#include "backends/sdl/SdlMedia.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {
namespace {

// A face handed to the engine is the TTF_Font itself, under the engine's opaque name.
const FontFace* wrap(TTF_Font* f) { return reinterpret_cast<const FontFace*>(f); }
TTF_Font* ttf(const FontFace* f) { return reinterpret_cast<TTF_Font*>(const_cast<FontFace*>(f)); }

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

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::error(std::string("Cannot start the font engine: ") + TTF_GetError());
    registerBuiltIns(*this);
}

FontLibrary::~FontLibrary() {
    // Process exit: nothing else shuts the font engine down, so the faces can still be closed.
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
    // Comes after the faces are closed, since closing one needs the FreeType library that this
    // shuts down.
    if (TTF_WasInit()) TTF_Quit();
}

void FontLibrary::registerFont(const std::string& address, const std::string& primaryFile,
                               const std::string& fallbackFile) {
    // Registering an address again replaces its files; faces opened from the old ones stay open.
    fonts_[address] = {primaryFile, fallbackFile};
}

void FontLibrary::reset() {
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
    resolved_.clear();
    warned_.clear();
    fonts_.clear();
    // The built-ins return at once because faces() falls back to "game" for unknown addresses.
    registerBuiltIns(*this);
}

// An absolute path is only checked for existence; other names are tried in the packaged fonts
// first, then in the system folders in order. A miss is cached as an empty string, so a file added
// later is not noticed before reset().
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
    // The key holds the resolved path, so addresses that share a file share its faces: "fallback"
    // and the second font of "game-regular" are one face at equal size and outline. The outline
    // belongs to the key because it is set on the face itself.
    auto key = std::make_tuple(path, pixelSize, outlinePx);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::error("Cannot open font " + path + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    }
    // A failed open is stored as null, so it is tried and logged once; the loops that close faces
    // skip nulls for this reason.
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
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    TTF_Font* primary = open(it->second.primary, pixelSize, outlinePx);
    TTF_Font* fallback = it->second.fallback.empty() ? nullptr : open(it->second.fallback, pixelSize, outlinePx);
    // With the primary missing, the fallback moves up, so the first face is null only when neither
    // opened.
    if (!primary) std::swap(primary, fallback);
    return {wrap(primary), wrap(fallback)};
}

bool FontLibrary::provides(const FontFace* face, char32_t codePoint) const {
    return face && TTF_GlyphIsProvided32(ttf(face), codePoint);
}

float FontLibrary::width(const FontFace* face, const std::string& utf8) const {
    int w = 0, h = 0;
    if (!face || utf8.empty() || TTF_SizeUTF8(ttf(face), utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

FaceMetrics FontLibrary::metrics(const FontFace* face) const {
    if (!face) return {};
    TTF_Font* f = ttf(face);
    return {static_cast<float>(TTF_FontHeight(f)), static_cast<float>(TTF_FontAscent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

Bitmap FontLibrary::render(const FontFace* face, const std::string& utf8) const {
    if (!face || utf8.empty()) return {};
    // Opaque white keeps the glyph shapes in the alpha channel and lets a colour multiplied in at
    // drawing time come out unchanged.
    SDL_Surface* s = TTF_RenderUTF8_Blended(ttf(face), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::error(std::string("Cannot render text: ") + TTF_GetError());
        return {};
    }
    // The surface is freed in there, also when the conversion fails.
    auto b = bitmapFromSurface(s);
    return b ? std::move(*b) : Bitmap{};
}

} // namespace engine
