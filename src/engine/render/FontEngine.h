#pragma once
#include <string>

namespace engine {

class Bitmap;

// One face of a font opened at one pixel size and outline. Made and owned by the installed
// FontEngine; the engine only passes it back.
class FontFace;

// The faces behind a font address at one size: the main face and the fallback face that draws
// any glyph the main one lacks. Either may be null when no file could be opened.
struct FontFaces {
    const FontFace* primary = nullptr;
    const FontFace* fallback = nullptr;
};

// Vertical measures of a face, pixels.
struct FaceMetrics {
    float height = 0;    // one line of glyphs
    float ascent = 0;    // baseline below the line's top
    float lineSkip = 0;  // from one line's top to the next
};

// The backend's font engine as text layout and the text cache see it: font addresses to
// faces, glyph coverage, run widths and rendered runs. Main thread only. A face stays valid
// until the implementation resets (a change of data folder, a test).
class FontEngine {
public:
    virtual ~FontEngine() = default;

    // The installed fonts; before a backend installs any, a set with no faces (text has no
    // size and draws nothing).
    static FontEngine& shared();
    // The backend's fonts from now on (null: none). Not owned; keep it alive while installed.
    static void install(FontEngine* fonts);

    // An unknown address falls back to the implementation's default font.
    virtual FontFaces faces(const std::string& address, int pixelSize, int outlinePx = 0) = 0;
    virtual bool provides(const FontFace* face, char32_t codePoint) const = 0;
    // Advance width of a UTF-8 run, pixels; 0 for an empty run or a null face.
    virtual float width(const FontFace* face, const std::string& utf8) const = 0;
    virtual FaceMetrics metrics(const FontFace* face) const = 0;
    // The run in white on transparent (straight alpha); empty when it cannot be drawn.
    virtual Bitmap render(const FontFace* face, const std::string& utf8) const = 0;
};

} // namespace engine
