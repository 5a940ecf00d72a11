#pragma once
#include "core/SingletonComponent.h"

#include <string>
#include <vector>

namespace game {

// The share button's service: one of `shareImages` (addresses of pictures under
// `pathInResourcesFolder`) chosen at random, or, with none set, the current screen (the level
// being played) drawn offscreen; shared through ShareImageHelper.
class ShareImageManager final : public SingletonComponent<ShareImageManager> {
public:
    std::vector<std::string> shareImages;  // picture names (editor values)
    std::string text;
    std::string subject;
    std::string pathInResourcesFolder = "images/share/";

    void ShareRandomImage();
};

} // namespace game
