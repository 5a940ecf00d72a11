#pragma once
#include "engine/routine/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Bitmap;
}

namespace game {

// Sharing a picture on the desktop, which has no share sheet: the picture is written as PNG to
// "sharedImage.png" in the game's temporary cache folder, copied into the user's pictures folder
// (XDG_PICTURES_DIR, as the desktop names it, else ~/Pictures) under "Letterbloom", and shown
// with the desktop's opener (xdg-open, an argument vector, no shell). The text and subject go to
// the log: nothing posts them anywhere.
class ShareImageHelper {
public:
    static constexpr const char* kSharedImageName = "sharedImage.png";

    // The picture resource at `pathInResourcesFolder`; a frame later it is shared. `savedTo`
    // (optional) holds the file in the pictures folder, empty on failure.
    static engine::Routine LoadImageAndShare(std::string text, std::string subject, std::string pathInResourcesFolder,
                                             std::shared_ptr<std::string> savedTo = nullptr);
    // The current screen (the level being played), drawn offscreen at the display's size; a
    // frame later it is shared.
    static engine::Routine ShareCurrentScreen(std::string text, std::string subject, std::shared_ptr<std::string> savedTo = nullptr);
    // Writes, copies and opens; the file in the pictures folder, empty (with an error line) on failure.
    static std::string Share(const engine::Bitmap& picture, const std::string& text, const std::string& subject);
    // Where a desktop user finds pictures (created on first use).
    static std::string PicturesDir();
};

} // namespace game
