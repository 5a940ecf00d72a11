/*
 * Hands out the installed font engine, or an empty one when there is none, so callers need no null
 * check.
 */
#include "engine/render/FontEngine.h"

#include "engine/render/Bitmap.h"

namespace engine {
namespace {

class NoFontEngine final : public FontEngine {
public:
    FontFaces faces(const std::string&, int, int) override { return {}; }
    bool provides(const FontFace*, char32_t) const override { return false; }
    float width(const FontFace*, const std::string&) const override { return 0; }
    FaceMetrics metrics(const FontFace*) const override { return {}; }
    Bitmap render(const FontFace*, const std::string&) const override { return {}; }
};

NoFontEngine g_none;
FontEngine* g_installed = nullptr;

} // namespace

// Looked up on every call: a reference kept across install() still leads to the earlier engine.
FontEngine& FontEngine::shared() { return g_installed ? *g_installed : g_none; }

void FontEngine::install(FontEngine* fonts) { g_installed = fonts; }

} // namespace engine
