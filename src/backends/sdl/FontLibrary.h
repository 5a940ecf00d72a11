#pragma once
#include "engine/render/FontEngine.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace engine {

// The engine's fonts through SDL2_ttf: font addresses to font files, and the opened faces.
// Process-wide; main thread only. The backends install it (installSdlMedia).
// Built-in addresses: "game" (Comfortaa Bold, DejaVu Sans Bold behind it), "game-regular"
// (Comfortaa Regular, DejaVu Sans) and "fallback" (DejaVu Sans alone). Files are looked up in
// the packaged data folder's "fonts", then in the system's font folders.
class FontLibrary final : public FontEngine {
public:
    static FontLibrary& shared();

    void registerFont(const std::string& address, const std::string& primaryFile, const std::string& fallbackFile);
    bool has(const std::string& address) const { return fonts_.count(address) != 0; }
    // Faces at this size; an unknown address logs an error once and uses "game". Valid until
    // reset() (faces stay open for the whole run otherwise).
    FontFaces faces(const std::string& address, int pixelSize, int outlinePx = 0) override;
    bool provides(const FontFace* face, char32_t codePoint) const override;
    float width(const FontFace* face, const std::string& utf8) const override;
    FaceMetrics metrics(const FontFace* face) const override;
    Bitmap render(const FontFace* face, const std::string& utf8) const override;
    // Closes every face and forgets the registrations (tests, a change of data folder).
    void reset();
    std::size_t openFaceCount() const { return open_.size(); }

    ~FontLibrary() override;

private:
    FontLibrary();
    _TTF_Font* open(const std::string& file, int pixelSize, int outlinePx);
    std::string resolve(const std::string& file);

    struct Entry {
        std::string primary, fallback;
    };
    std::map<std::string, Entry> fonts_;
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> open_;
    std::map<std::string, std::string> resolved_;
    std::map<std::string, bool> warned_;
};

} // namespace engine
