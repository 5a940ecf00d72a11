#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace engine {

// The faces behind a font address, opened per pixel size: the main face and the fallback face
// that draws any glyph the main one lacks. Both may be null when no file could be opened.
struct FontFaces {
    _TTF_Font* primary = nullptr;
    _TTF_Font* fallback = nullptr;
};

// Font addresses to font files, and the opened faces. Process-wide; main thread only.
// Built-in addresses: "game" (Comfortaa Bold, DejaVu Sans Bold behind it), "game-regular"
// (Comfortaa Regular, DejaVu Sans) and "fallback" (DejaVu Sans alone). Files are looked up in
// the packaged data folder's "fonts", then in the system's font folders.
class FontLibrary {
public:
    static FontLibrary& shared();

    void registerFont(const std::string& address, const std::string& primaryFile, const std::string& fallbackFile);
    bool has(const std::string& address) const { return fonts_.count(address) != 0; }
    // Faces at this size; an unknown address logs an error once and uses "game". Valid until
    // reset() (faces stay open for the whole run otherwise).
    FontFaces faces(const std::string& address, int pixelSize, int outlinePx = 0);
    // Closes every face and forgets the registrations (tests, a change of data folder).
    void reset();
    std::size_t openFaceCount() const { return open_.size(); }

    ~FontLibrary();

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
