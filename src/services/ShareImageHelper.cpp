/*
 * Turns a picture resource or the current screen into a bitmap and hands it to Share(), which
 * writes a PNG to the cache, copies it under a fresh name into the pictures folder and opens that
 * copy. The two routines differ only in where the pixels come from. Both wait one frame before
 * Share() and then report through `savedTo`, where an empty string means failure.
 */
#include "services/ShareImageHelper.h"

#include "assets/AssetsLoader.h"
#include "backends/headless/OffscreenRenderer.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

namespace game {
namespace {

// An unset variable and an empty one both come back as "", so callers test only for empty.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the desktop's user-dirs.dirs, with $HOME expanded.
std::string userDirsPictures(const std::string& home) {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    auto text = engine::Files::readText(config + "/user-dirs.dirs");
    if (!text) return {};
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The prefix test comes first, so back() is not reached on an empty line.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME" is five characters: with home "/home/player", "$HOME/Pictures" becomes
        // "/home/player" + "/Pictures". A result that is not an absolute path is passed over and
        // the search goes on.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (!v.empty() && v.front() == '/') return v;
    }
    return {};
}

// The sprite's pixels: its rectangle of its page or of its in-memory picture.
std::optional<engine::Bitmap> pixelsOf(const engine::Sprite& s) {
    std::optional<engine::Bitmap> page;
    // An in-memory picture wins over the texture path; with neither, or when the page fails to
    // load, there are no pixels.
    if (s.bitmap) page = *s.bitmap;
    else if (!s.texturePath.empty()) page = engine::Bitmap::load(s.texturePath);
    if (!page) return std::nullopt;
    const int x0 = int(s.rect.x), y0 = int(s.rect.y), w = int(s.rect.width), h = int(s.rect.height);
    // The rectangle must lie wholly inside the page, or the copy below would read past it: x0 = 60
    // and w = 50 on a page 100 wide ends at 110 and is refused.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > page->width() || y0 + h > page->height()) return std::nullopt;
    engine::Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.set(x, y, page->at(x0 + x, y0 + y));
    return out;
}

// Local time down to the second, so two shares within one second get the same stamp; Share()
// settles that with a counter.
std::string stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

std::string ShareImageHelper::PicturesDir() {
    std::string home = env("HOME");
    std::string dir = env("XDG_PICTURES_DIR");
    // The environment wins over user-dirs.dirs, but only with an absolute path. Without a home
    // folder, the last fallback is the temporary folder's "Pictures".
    if (dir.empty() || dir.front() != '/') dir = userDirsPictures(home);
    if (dir.empty()) dir = (home.empty() ? engine::Files::temporaryDir() : home) + "/Pictures";
    dir = engine::Files::join(dir, "Letterbloom");
    engine::Files::createDirectories(dir);
    return dir;
}

std::string ShareImageHelper::Share(const engine::Bitmap& picture, const std::string& text, const std::string& subject) {
    const std::string cache = engine::Files::join(engine::Files::temporaryDir(), "letterbloom");
    engine::Files::createDirectories(cache);
    // The cache name is fixed, so each share overwrites the picture of the one before; only the
    // copy in the pictures folder is kept apart.
    const std::string cached = engine::Files::join(cache, kSharedImageName);
    if (picture.empty() || !picture.savePng(cached)) {
        engine::Log::error("Share: the picture could not be written");
        return {};
    }
    std::string saved = engine::Files::join(PicturesDir(), "letterbloom-" + stamp() + ".png");
    // A taken name gets a suffix counted from 2: "-2", then "-3", until one is free. The stamp is
    // taken anew on each pass.
    for (int n = 2; engine::Files::exists(saved); ++n)
        saved = engine::Files::join(PicturesDir(), "letterbloom-" + stamp() + "-" + std::to_string(n) + ".png");
    if (!engine::Files::copyFile(cached, saved)) {
        engine::Log::error("Share: the picture could not be saved in " + PicturesDir());
        return {};
    }
    engine::Log::message("Share: saved " + saved + " (" + subject + ": " + text + ")");
    // Success means saved: the path is returned whatever becomes of the opening.
    engine::LinkOpener::openFile(saved);
    return saved;
}

// The strings are taken by value because the routine outlives the call: references could dangle
// after the co_await. `savedTo` is shared for the same reason, and is written last, also on
// failure.
engine::Routine ShareImageHelper::LoadImageAndShare(std::string text, std::string subject, std::string pathInResourcesFolder,
                                                    std::shared_ptr<std::string> savedTo) {
    auto sprite = AssetsLoader::LoadSpriteFromResources(pathInResourcesFolder);
    co_await engine::nextFrame();
    std::optional<engine::Bitmap> pixels;
    if (sprite) pixels = pixelsOf(*sprite);
    std::string saved;
    if (!pixels) engine::Log::error("Share: no picture at " + pathInResourcesFolder);
    else saved = Share(*pixels, text, subject);
    if (savedTo) *savedTo = saved;
}

engine::Routine ShareImageHelper::ShareCurrentScreen(std::string text, std::string subject, std::shared_ptr<std::string> savedTo) {
    engine::Bitmap picture;
    {
        // At the display's own size, so the layout the player sees is the one drawn.
        engine::OffscreenRenderer offscreen(engine::World::current(), std::max(1, engine::Display::width()),
                                            std::max(1, engine::Display::height()));
        offscreen.setDrawEachFrame(false);
        offscreen.renderNow();
        picture = offscreen.capture();
    }
    // Where nothing opaque was drawn the capture is see-through: a shared picture is flat, on white.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t p = picture.at(x, y);
            const std::uint32_t a = p >> 24;
            if (a == 0xff) continue;
            // Blends one channel over white, with 127 added to round to nearest: c = 100 at a = 51
            // gives (5100 + 52020 + 127) / 255 = 224, and a = 0 gives 255 for any c. The result
            // never exceeds 255, so the shifted channels below cannot spill into each other.
            auto over = [a](std::uint32_t c) { return (c * a + 0xff * (0xff - a) + 127) / 0xff; };
            picture.set(x, y, 0xff000000u | over((p >> 16) & 0xff) << 16 | over((p >> 8) & 0xff) << 8 | over(p & 0xff));
        }
    co_await engine::nextFrame();
    const std::string saved = Share(picture, text, subject);
    if (savedTo) *savedTo = saved;
}

} // namespace game
