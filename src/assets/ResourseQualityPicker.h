#pragma once
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <string>

namespace engine {
class Image;
}

namespace game {

// Keeps its picture in the resolution class SpritesManager chooses for the screen: when its
// scene starts, and again after every ResolutionDidChange, so a window resized across a class
// boundary shows the copy of the new class. The picture is a single file of the built-in
// resources ("Res/<class>/<name>.png"), never an atlas sprite: the image names it by its
// small copy ("res:SD/background"), and the picker swaps it by name. Does nothing without a
// SpritesManager.
class ResourseQualityPicker : public engine::Behaviour {
public:
    bool isUIObject = true;

    // The address of a single picture's small copy, the one an image starts with.
    static std::string SmallCopy(const std::string& name);
    // Shows the single picture `name` ("Res/<class>/<name>.png") on `image` in the screen's
    // class from the first frame on: brings up the SpritesManager when none lives yet (a scene
    // opened on its own), then attaches a picker to the image's node.
    static ResourseQualityPicker& Show(engine::Image& image, const std::string& name);

    // Applies the choice now; true when it swapped the picture.
    bool Pick();

protected:
    void awake() override { Pick(); }  // the first frame already shows the right class
    void start() override;

private:
    engine::ScopedConnection resized_;
};

} // namespace game
