#pragma once
#include "engine/core/Math.h"
#include "engine/render/Appearance.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Image;
class Label;
class Node;
class Renderer;
class TextCache;
class TextureCache;
class World;

// Draws the world's user interface with one renderer: canvases in draw order, the nodes of
// each in tree order, reading Image and Label data. Inactive nodes are skipped with their
// subtrees, disabled graphics alone; CanvasGroup alphas multiply down the tree unless a group
// ignores its parents. The renderer must outlive this object.
class UiRenderer {
public:
    explicit UiRenderer(Renderer& renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // One frame: layout at the renderer's size, clear, draw, present, and a little cache trimming.
    void renderFrame(World& world);
    // Just the drawing, over whatever is on the target.
    void draw(World& world);
    // After presenting: trims the text cache a little, frees pictures nobody holds.
    void endFrame();

    Renderer& renderer() { return renderer_; }
    TextCache& textCache() { return *text_; }
    TextureCache& textures() { return *textures_; }

    // Behind everything: the colour of a screen with nothing on it.
    Color clearColor{0.99f, 0.95f, 0.90f, 1.0f};
    // Graphics drawn in the last frame (images, labels, placeholders).
    int lastDrawCount() const { return drawn_; }
    // The labels of the last frame drawn, in drawing order, while recordLabels is on.
    const std::vector<DrawnLabel>& lastLabels() const { return labels_; }
    bool recordLabels = false;

    // A frame was drawn in the last frame or this one: pictures are being made at all (false in
    // runs that only lay out).
    static bool drawing();
    // The last frame drawn had an opaque screen-wide panel (a closed fader) over pictures or
    // text that were not ready yet: their pages are on their way and their pieces are being
    // prepared, a budget a frame. A fader about to open waits for this to clear (a few frames at
    // most), so that the frames of the fade do not stall on first use.
    static bool preparingUnderCover();
    // Pictures a scene shows only later (its popups, tutorial marks, effects): their pages are
    // decoded on the worker from the next frame drawn, behind what that frame shows, so the
    // frame that first shows one does not decode a page. Asked once per scene.
    static void wantPicturesSoon(const std::vector<std::string>& addresses);

    // Hands the layout pass the renderer's text measure and the sprites' native sizes.
    static void installLayoutMeasures();
    // The sprite catalogue of the packaged data and the resolution class for this screen; done
    // by the constructor when no catalogue is loaded yet.
    static void prepareSprites(int screenWidth, int screenHeight);

private:
    void drawNode(const Node& node, const Canvas& canvas, float alpha, float rotation,
                  const std::optional<Rect>& clip);
    // The last node in drawing order that is an opaque panel covering the whole screen, outside
    // any mask; what is drawn before it cannot be seen.
    void findCover(const Node& node, const Canvas& canvas, float alpha, float rotation, const Node*& cover) const;
    // Images wholly outside the visible area (the target within `clip`) are not drawn.
    void drawImage(const Image& image, const Node& node, const Canvas& canvas, float alpha, float rotation,
                   const std::optional<Rect>& clip);
    Rect visibleArea(const std::optional<Rect>& clip) const;
    void drawLabel(const Label& label, const Node& node, const Canvas& canvas, float alpha, float rotation);
    void drawPlaceholder(const Rect& px);
    // Last, over everything: the keyboard focus ring, when shown.
    void drawFocusRing();
    void coverLabels(const Rect& px, float alpha);
    void requestWantedSoon();
    Appearance::Paint paintOf(const Image& image, const Rect& px) const;

    Renderer& renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> text_;
    int drawn_ = 0;
    // Until this node is reached the frame is hidden under it: made ready, not drawn.
    const Node* hiddenUntil_ = nullptr;
    bool preparedAll_ = true;
    std::vector<DrawnLabel> labels_;
};

} // namespace engine
