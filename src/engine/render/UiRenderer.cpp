/*
 * Draws the world's UI tree with one renderer, canvas by canvas and parents before children,
 * passing alpha, rotation and clip down by value. Before drawing, a first walk looks for an opaque
 * panel that fills the screen; while such a cover has yet to be reached, the same drawing calls
 * only prepare pages, pieces and text. Images find their sprite in the shared registry and their
 * texture in the texture cache, while labels are laid out unscaled and drawn run by run from the
 * text cache. The frame number and the "still preparing" flag sit in file-level variables, so
 * static queries can answer without an instance. Each draw() has to be followed by endFrame(),
 * which renderFrame() does after presenting.
 */
#include "engine/render/UiRenderer.h"

#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/core/Files.h"
#include "engine/render/Appearance.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales only the alpha and leaves r, g and b as they are, so the result is not premultiplied.
Color tinted(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The largest rectangle of the sprite's proportions inside `r`, centred.
Rect fitAspect(const Rect& r, Vec2 spriteSize) {
    // An empty sprite or rectangle gives `r` back unchanged, which also keeps the divisions below
    // from dividing by zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The tighter axis decides. A 200 x 100 sprite in a 300 x 300 rectangle gets k = min(1.5, 3) =
    // 1.5, so it becomes 300 x 150 and sits 75 below the top.
    float k = std::min(r.width / spriteSize.x, r.height / spriteSize.y);
    float w = spriteSize.x * k, h = spriteSize.y * k;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Horizontal and vertical position of a text block inside its rectangle.
float alignX(TextAlign a, float left, float width, float lineWidth) {
    // A line wider than the box is not clamped: centred, a 140 wide line in a box of 100 starts at
    // -20 and sticks out equally on both sides.
    switch (a) {
    case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: return left;
    case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: return left + width - lineWidth;
    default: return left + (width - lineWidth) * 0.5f;
    }
}
float alignY(TextAlign a, float top, float height, float blockHeight) {
    switch (a) {
    case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: return top;
    case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: return top + height - blockHeight;
    default: return top + (height - blockHeight) * 0.5f;
    }
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Pixels of prepared pieces a frame may make under a cover (half a screen at 1080 x 1920; a
// larger piece still goes, alone): a scene's first pictures are spread over a few frames.
constexpr long kPreparePixelsPerFrame = 1'000'000;

// Of the last frame drawn, for the faders.
std::int64_t lastDrawnFrame = -2;
// Set at the end of draw(): there was a cover and something beneath it was not ready.
bool preparingHidden = false;
// Addresses asked for by wantPicturesSoon, not yet found in the catalogue.
std::vector<std::string> wantedSoon;

} // namespace

// Frame 10 drawn gives true during frames 10 and 11 and false from 12 on. The starting value of -2
// makes the answer false even at frame 0, where -1 would already pass.
bool UiRenderer::drawing() { return World::exists() && lastDrawnFrame >= World::current().time().frameCount() - 1; }
bool UiRenderer::preparingUnderCover() { return drawing() && preparingHidden; }

// Only collects the addresses, duplicates included; the registry is asked at the end of the next
// draw().
void UiRenderer::wantPicturesSoon(const std::vector<std::string>& addresses) {
    wantedSoon.insert(wantedSoon.end(), addresses.begin(), addresses.end());
}

void UiRenderer::requestWantedSoon() {
    // Queued after the pages of what this frame shows; the texture cache asks once per page.
    auto& registry = SpriteRegistry::shared();
    // A pending address stays in the list and is asked for again after the next frame. One that is
    // settled leaves it, whether it led to a sprite or not, so an unknown address is not retried.
    std::erase_if(wantedSoon, [&](const std::string& address) {
        auto found = registry.find(address);
        if (found.state == SpriteRegistry::State::Pending) return false;
        if (found.sprite) textures_->prefetch(*found.sprite);
        return true;
    });
}

Rect UiRenderer::visibleArea(const std::optional<Rect>& clip) const {
    Rect screen{0, 0, static_cast<float>(renderer_.outputWidth()), static_cast<float>(renderer_.outputHeight())};
    if (!clip) return screen;
    const float x0 = std::max(screen.x, clip->x), y0 = std::max(screen.y, clip->y);
    const float x1 = std::min(screen.xMax(), clip->xMax()), y1 = std::min(screen.yMax(), clip->yMax());
    // When clip and screen do not meet, the differences are negative and become a size of zero
    // instead of an inside-out rectangle.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiRenderer::UiRenderer(Renderer& renderer)
    : renderer_(renderer), textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<TextCache>(renderer)) {
    installLayoutMeasures();
    // With a catalogue already loaded, neither it nor the resolution class is touched here, so a
    // second renderer of another size keeps the first one's class.
    if (SpriteRegistry::shared().atlasesDir().empty()) prepareSprites(renderer.outputWidth(), renderer.outputHeight());
}

void UiRenderer::prepareSprites(int screenWidth, int screenHeight) {
    SpriteRegistry& r = SpriteRegistry::shared();
    r.loadCatalog(Files::join(Files::packagedDataDir(), "atlases"));
    r.setResolution(resolutionClassForScreen(screenWidth, screenHeight));
}

UiRenderer::~UiRenderer() {
    // These variables outlive the object. Resetting them makes drawing() and preparingUnderCover()
    // false, so nobody keeps waiting for pictures that no renderer is making, and drops requests
    // left by the old scenes.
    lastDrawnFrame = -2;
    preparingHidden = false;
    wantedSoon.clear();
}

void UiRenderer::installLayoutMeasures() {
    LayoutMeasures m;
    // Neither function captures anything of a renderer, so the installed measures stay usable
    // after the renderer that installed them is gone.
    m.textSize = [](const Label& label, float maxWidth) { return labelPreferredSize(label, maxWidth); };
    m.spriteSize = [](const std::string& address) -> Vec2 {
        auto found = SpriteRegistry::shared().find(address);
        // Pending and unknown sprites both measure 0 x 0.
        return found.sprite ? found.sprite->size() : Vec2{0, 0};
    };
    setLayoutMeasures(std::move(m));
}

void UiRenderer::renderFrame(World& world) {
    // Layout has to run before draw(), which reads the nodes' world rectangles and changes none of
    // them.
    runLayout(world, {static_cast<float>(renderer_.outputWidth()), static_cast<float>(renderer_.outputHeight())});
    renderer_.clear(Appearance::current().apply(clearColor, Appearance::Paint::Clear));
    draw(world);
    renderer_.present();
    endFrame();
}

void UiRenderer::endFrame() {
    text_->endFrame();
    textures_->collect();
}

void UiRenderer::draw(World& world) {
    drawn_ = 0;
    labels_.clear();
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(world);
    // What an opaque screen-wide panel (a closed fader) hides is not drawn but made ready: its
    // pages decoded aside, its pieces and text prepared within a budget, so that the frames
    // which uncover it draw at their usual cost.
    const Node* cover = nullptr;
    // All canvases are searched before any is drawn, since the cover may lie in the last one. The
    // walk follows drawing order and overwrites `cover` at each match, so the last match is the
    // one kept.
    for (Canvas* canvas : canvases) findCover(canvas->node(), *canvas, 1.0f, 0.0f, cover);
    hiddenUntil_ = cover;
    // Starts true and can only turn false: an image under the cover that is not ready clears it,
    // and so does endPreparing() returning false.
    preparedAll_ = true;
    if (cover) renderer_.beginPreparing(kPreparePixelsPerFrame);
    for (Canvas* canvas : canvases) {
        const Node& top = canvas->node();
        drawNode(top, *canvas, 1.0f, 0.0f, std::nullopt);
    }
    // drawNode() normally ends the preparing when it meets the cover. This closes it if the walk
    // went by without doing so, so that the focus ring below is really drawn.
    if (renderer_.preparing()) renderer_.endPreparing();
    hiddenUntil_ = nullptr;
    if (!wantedSoon.empty()) requestWantedSoon();
    // The ring belongs to no canvas and must not be cut by a mask.
    renderer_.setClip(std::nullopt);
    drawFocusRing();
    lastDrawnFrame = world.time().frameCount();
    preparingHidden = cover && !preparedAll_;
}

void UiRenderer::findCover(const Node& node, const Canvas& canvas, float alpha, float rotation, const Node*& cover) const {
    // The same visibility rules as drawNode; masked subtrees are left out (a mask may cut a cover).
    if (!node.activeSelf() || node.destroyRequested()) return;
    const Image* image = nullptr;
    for (auto& c : node.components()) {
        if (c->destroyRequested()) continue;
        Component* comp = c.get();
        if (dynamic_cast<RectMask2D*>(comp)) return;
        // `alpha` is this call's own copy, so a group affects its node and the subtree but not its
        // siblings.
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        else if (auto* im = dynamic_cast<Image*>(comp); im && !image) image = im;
    }
    if (!node.isSpaceRoot()) rotation += node.rectValue().localRotation;
    if (alpha <= 0.0f) return;
    // Only a plain, square-cornered, upright panel counts. A sprite may have see-through parts,
    // and rounded corners or a turn would leave bits of the screen open.
    if (image && image->enabled && !image->hasSprite() && image->cornerRadius <= 0 && rotation == 0.0f) {
        const Rect px = canvas.toScreenPixels(node.worldRect());
        const Color color = tinted(Appearance::current().apply(image->drawColor(), Appearance::Paint::Panel), alpha);
        // 254.5 / 255 is the point from which alpha rounds to 255 in eight bits, so a fader that
        // is a hair short of 1 through float error still counts as closed.
        if (color.a >= 254.5f / 255.0f && px.x <= 0 && px.y <= 0 && px.xMax() >= static_cast<float>(renderer_.outputWidth()) &&
            px.yMax() >= static_cast<float>(renderer_.outputHeight()))
            cover = &node;
    }
    for (auto& child : node.children()) findCover(*child, canvas, alpha, rotation, cover);
}

void UiRenderer::drawFocusRing() {
    FocusManager* focus = FocusManager::current();
    const std::optional<Rect> ring = focus ? focus->ringRect() : std::nullopt;
    if (!ring) return;
    const float shortSide = static_cast<float>(std::min(renderer_.outputWidth(), renderer_.outputHeight()));
    // On a 1080 pixel short side the band is round(8.1) = 8 and the halo 4; on 200 pixels the band
    // is held at 3 and the halo is 2.
    const float band = std::max(3.0f, std::round(shortSide * 0.0075f));
    const float halo = std::max(1.0f, std::round(band * 0.5f));
    auto frame = [this](const Rect& r, float t, Color c) {
        renderer_.fillRect({r.x, r.y, r.width, t}, c);
        renderer_.fillRect({r.x, r.yMax() - t, r.width, t}, c);
        // The side strips fit between the top and bottom ones, so no corner is painted twice,
        // which would show with a translucent colour.
        renderer_.fillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
        renderer_.fillRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, c);
    };
    const Appearance& look = Appearance::current();
    // The halo is painted first at full thickness, 4 + 8 + 4 = 16 in the example above, and the
    // band then goes over its middle, leaving 4 pixels of halo on either side.
    frame(*ring, 2 * halo + band, look.focusHalo);
    frame({ring->x + halo, ring->y + halo, ring->width - 2 * halo, ring->height - 2 * halo}, band, look.focusRing);
}

void UiRenderer::drawNode(const Node& node, const Canvas& canvas, float alpha, float rotation,
                          const std::optional<Rect>& parentClip) {
    // These visibility rules must stay in step with findCover(): a node taken for the cover there
    // has to be reached here, or the whole frame would only be prepared.
    if (!node.activeSelf() || node.destroyRequested()) return;
    const Image* image = nullptr;
    const Label* label = nullptr;
    bool masks = false;
    for (auto& c : node.components()) {
        if (c->destroyRequested()) continue;
        Component* comp = c.get();
        if (dynamic_cast<RectMask2D*>(comp)) {
            masks = true;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        } else if (auto* im = dynamic_cast<Image*>(comp)) {
            // A node shows at most one image and one label, the first of each; further ones are
            // ignored even if the first is disabled.
            if (!image) image = im;
        } else if (auto* l = dynamic_cast<Label*>(comp)) {
            if (!label) label = l;
        }
    }
    if (!node.isSpaceRoot()) rotation += node.rectValue().localRotation;
    // Returning here also hides a nested group that ignores its parents, since the walk never gets
    // to it.
    if (alpha <= 0.0f) return;  // a fully transparent group hides its whole subtree
    if (&node == hiddenUntil_) {
        // The cover: it and all after it show.
        preparedAll_ = renderer_.endPreparing() && preparedAll_;
        hiddenUntil_ = nullptr;
        // What was only prepared does not count as drawn, so lastDrawCount() starts from the
        // cover.
        drawn_ = 0;
    }
    // The node's own graphics come before its children and get the parent's clip, because a mask
    // limits only what lies below its node.
    if (image && image->enabled) drawImage(*image, node, canvas, alpha, rotation, parentClip);
    if (label && label->enabled) drawLabel(*label, node, canvas, alpha, rotation);
    if (node.children().empty()) return;
    std::optional<Rect> clip = parentClip;
    if (masks) {
        // The subtree is limited to this node's rectangle, inside any mask above it.
        Rect r = canvas.toScreenPixels(node.worldRect());
        if (clip) {
            float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
            float x1 = std::min(r.xMax(), clip->xMax()), y1 = std::min(r.yMax(), clip->yMax());
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        // Leaves before setClip(), so there is nothing to restore.
        if (r.width <= 0 || r.height <= 0) return;
        clip = r;
        renderer_.setClip(clip);
    }
    for (auto& child : node.children()) drawNode(*child, canvas, alpha, rotation, clip);
    // The renderer holds one clip at a time, so the outer one must be put back for the siblings
    // that follow.
    if (masks) renderer_.setClip(parentClip);
}

Appearance::Paint UiRenderer::paintOf(const Image& image, const Rect& px) const {
    if (!image.hasSprite()) return Appearance::Paint::Panel;
    const float screen = static_cast<float>(renderer_.outputWidth()) * static_cast<float>(renderer_.outputHeight());
    // Size is tested before type, so a sliced panel can be a backdrop too. On 1080 x 1920 the
    // limit is 1,036,800 pixels, which a 1080 x 960 image just meets. The whole rectangle counts,
    // even parts that are off screen.
    if (px.width * px.height >= 0.5f * screen) return Appearance::Paint::Backdrop;
    return image.type == Image::Type::Sliced ? Appearance::Paint::Surface : Appearance::Paint::Picture;
}

void UiRenderer::coverLabels(const Rect& px, float alpha) {
    // Only labels already drawn this frame are in the list, so one drawn later on top of the image
    // stays uncovered. The image must contain the label's whole text rectangle; two images that
    // each hide half of it do not count.
    if (alpha < 0.5f) return;
    for (DrawnLabel& l : labels_)
        if (!l.covered && px.x <= l.rect.x && px.y <= l.rect.y && px.xMax() >= l.rect.xMax() && px.yMax() >= l.rect.yMax())
            l.covered = true;
}

void UiRenderer::drawPlaceholder(const Rect& px) {
    // Loud on purpose: a missing picture must be seen, not silently blank.
    renderer_.fillRect(px, Color::rgba8(255, 0, 200, 220));
    // The first fill stays visible as an edge: 4 pixels wide for a 100 x 50 picture, and never
    // under 2.
    float t = std::max(2.0f, std::min(px.width, px.height) * 0.08f);
    renderer_.fillRect({px.x + t, px.y + t, px.width - 2 * t, px.height - 2 * t}, Color::rgba8(60, 0, 50, 200));
    ++drawn_;
}

void UiRenderer::drawImage(const Image& image, const Node& node, const Canvas& canvas, float alpha, float rotation,
                           const std::optional<Rect>& clip) {
    const float scale = canvas.scaleFactor();
    Rect px = canvas.toScreenPixels(node.worldRect());
    if (px.width <= 0 || px.height <= 0) return;
    const Color own = image.drawColor();
    const Color color = tinted(image.colourAsIs ? own : Appearance::current().apply(own, paintOf(image, px)), alpha);
    // An invisible image stops before the registry is asked, so it neither fetches a page nor
    // shows a placeholder.
    if (color.a <= 0.0f) return;
    // Screen rotation is clockwise, the UI's counter-clockwise; turn about the pivot.
    const float screenRot = -rotation;
    Vec2 pivot = canvas.canvasToScreen(node.worldPosition());
    if (recordLabels) coverLabels(px, color.a);

    if (!image.hasSprite()) {
        // Plain panels are drawn upright: nothing in the game turns one.
        if (image.cornerRadius > 0) renderer_.fillRoundedRect(px, image.cornerRadius * scale, color);
        else renderer_.fillRect(px, color);
        ++drawn_;
        return;
    }
    auto found = SpriteRegistry::shared().find(image.sprite);
    if (found.state == SpriteRegistry::State::Pending) {
        // The lookup has not settled, so the fader should keep waiting. In the open, the image is
        // simply left out this frame, without a placeholder.
        if (hiddenUntil_) preparedAll_ = false;
        return;
    }
    if (!found.sprite) {
        drawPlaceholder(px);
        return;
    }
    const Sprite& sp = *found.sprite;
    // `px` is the upright rectangle. A turned image may reach beyond it, so it is never skipped by
    // this test.
    if (screenRot == 0.0f && !overlaps(px, visibleArea(clip))) {
        // Nothing of it shows this frame (scrolled away, under a mask): no drawing, and its
        // page, if not here yet, is decoded in the background for when it comes into view.
        textures_->prefetch(sp);
        return;
    }
    // forSprite() below may wait or decode on this thread, which is just the stall the cover is
    // there to hide, so a hidden image gets that far only once its page is at hand.
    if (hiddenUntil_ && !textures_->ready(sp)) {
        // Hidden this frame: its page is decoded aside (ahead of pages wanted later), not here.
        textures_->prefetchFirst(sp);
        preparedAll_ = false;
        return;
    }
    TextureId tex = textures_->forSprite(sp);
    if (tex == kNoTexture) {
        drawPlaceholder(px);
        return;
    }
    ++drawn_;
    switch (image.type) {
    case Image::Type::Sliced:
        if (sp.borders.any()) {
            // Only the borders on screen are scaled; those in the texture stay in its own pixels.
            // A border of 20 with scale 3, pixelsPerUnit 2 and borderScale 1 is drawn 30 pixels
            // wide.
            float k = scale / sp.pixelsPerUnit * image.borderScale;
            Borders db{sp.borders.left * k, sp.borders.bottom * k, sp.borders.right * k, sp.borders.top * k};
            renderer_.drawSliced(tex, sp.rect, sp.borders, px, db, color, screenRot, pivot, image.fillCenter);
            return;
        }
        renderer_.drawTexture(tex, sp.rect, px, color, screenRot, pivot);
        return;
    case Image::Type::Filled: {
        // The fit comes before the cut, so the picture keeps its place while the fill amount
        // changes.
        Rect dst = image.preserveAspect ? fitAspect(px, sp.size()) : px;
        float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        Rect src = sp.rect;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            // Source and target lose the same share, so the picture is uncovered rather than
            // squeezed. At f = 0.25, a source 200 wide and a target 100 wide lose 150 and 75,
            // which leaves 50 drawn onto 25; filling from the end moves both starts by the amounts
            // cut.
            float cutSrc = src.width * (1 - f), cutDst = dst.width * (1 - f);
            if (image.fillFromEnd) src.x += cutSrc, dst.x += cutDst;
            src.width -= cutSrc;
            dst.width -= cutDst;
        } else {
            // Vertical fills grow upwards from the bottom (y down on screen and in the texture).
            float cutSrc = src.height * (1 - f), cutDst = dst.height * (1 - f);
            if (!image.fillFromEnd) src.y += cutSrc, dst.y += cutDst;
            src.height -= cutSrc;
            dst.height -= cutDst;
        }
        renderer_.drawTexture(tex, src, dst, color, screenRot, pivot);
        return;
    }
    case Image::Type::Simple:
        break;
    }
    Rect dst = image.preserveAspect ? fitAspect(px, sp.size()) : px;
    renderer_.drawTexture(tex, sp.rect, dst, color, screenRot, pivot);
}

void UiRenderer::drawLabel(const Label& label, const Node& node, const Canvas& canvas, float alpha, float rotation) {
    const Appearance& look = Appearance::current();
    Color color = tinted(look.apply(label.drawColor(), Appearance::Paint::Text), alpha);
    if (color.a <= 0.0f || label.text().empty()) return;
    // Text is laid out in the node's own, unscaled rectangle and then drawn scaled, so a label
    // that a tween grows or squashes keeps its line breaks instead of re-wrapping every frame.
    const Vec2 ws = node.worldScale();
    const float sx = std::fabs(ws.x), sy = std::fabs(ws.y);
    // Both scales are divisors below, so a label squashed to almost nothing is dropped.
    if (sx < 1e-3f || sy < 1e-3f) return;
    const bool unit = std::fabs(sx - 1.0f) < 1e-4f && std::fabs(sy - 1.0f) < 1e-4f;
    const float scale = canvas.scaleFactor();
    Rect rectCanvas = node.worldRect();
    Rect px = canvas.toScreenPixels(rectCanvas);
    // Dividing by the world scale gives back the unscaled size: a 300 wide label shrunk to 0.5 has
    // a world width of 150, and 150 / 0.5 = 300 wraps as before.
    const TextLayout& layout = labelLayout(label, {rectCanvas.width / sx, rectCanvas.height / sy}, scale);
    if (layout.lines.empty()) return;
    ++drawn_;
    const float screenRot = -rotation;
    Vec2 pivot = canvas.canvasToScreen(node.worldPosition());
    // A wanted outline never rounds away: 0.25 at scale 1.5 is 0.375, which rounds to 0 and is
    // raised to 1.
    const int outline = label.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(label.outlineWidth * scale))) : 0;
    const bool shadow = (label.shadowOffset.x != 0 || label.shadowOffset.y != 0) && label.shadowColor.a > 0;
    // The offset's y points up in the UI and down on screen, hence the minus.
    const Vec2 shadowPx{label.shadowOffset.x * scale, -label.shadowOffset.y * scale};
    const Color outlineColor = tinted(look.apply(label.outlineColor, Appearance::Paint::TextOutline), alpha);
    const Color shadowColor = tinted(look.apply(label.shadowColor, Appearance::Paint::TextOutline), alpha);
    // From here on, positions inside the box are worked out in unscaled pixels and multiplied by
    // sx and sy only when placed.
    const float boxW = px.width / sx, boxH = px.height / sy;
    // Unscaled labels snap to whole pixels as before; scaled ones move smoothly.
    const float topLocal = alignY(label.align, 0.0f, boxH, layout.height);
    const float top = unit ? std::round(px.y + topLocal) : px.y + topLocal * sy;
    // The edges start swapped, left at the box's right and right at its left, so that the lines
    // pull them apart to the real extent of the text.
    float textLeft = px.x + boxW * sx, textRight = px.x;
    for (const TextLine& line : layout.lines) {
        const float l = px.x + alignX(label.align, 0.0f, boxW, line.width) * sx;
        textLeft = std::min(textLeft, l);
        textRight = std::max(textRight, l + line.width * sx);
    }
    const Rect textRect{textLeft, top, std::max(0.0f, textRight - textLeft), layout.height * sy};
    // The plate is an upright fill and would not match turned text, so it is left out there.
    if (look.textPlate.a > 0 && screenRot == 0.0f) {
        const float pad = std::max(2.0f, layout.pixelSize * 0.15f);
        renderer_.fillRect({textRect.x - pad, textRect.y - pad, textRect.width + 2 * pad, textRect.height + 2 * pad},
                           tinted(look.textPlate, alpha));
    }
    if (recordLabels) labels_.push_back({label.text(), textRect, color});
    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        const float leftLocal = alignX(label.align, 0.0f, boxW, line.width);
        const float left = unit ? std::round(px.x + leftLocal) : px.x + leftLocal * sx;
        const float step = layout.lineStep * static_cast<float>(li);
        // The whole distance is rounded, not each step, so errors do not add up: with a step of
        // 30.4 the lines start at 0, 30 and 61.
        const float lineTop = top + (unit ? std::round(step) : step * sy);
        for (const TextRun& run : line.runs) {
            float ascent = run.face == 1 ? layout.fallbackAscent : layout.ascent;
            float x = left + run.x * sx;
            // Puts both faces on one baseline: with ascents of 30 and 34 the fallback run starts 4
            // pixels higher.
            float y = lineTop + (layout.ascent - ascent) * sy;
            auto drawRun = [&](int outlinePx, Vec2 offset, Color c) {
                TextCache::Entry e = text_->get(layout.font, run.face, layout.pixelSize, outlinePx, run.text);
                if (e.texture == kNoTexture) return;
                Rect src{0, 0, static_cast<float>(e.width), static_cast<float>(e.height)};
                // The outlined picture is placed outlinePx further left and up, so that its glyphs
                // land exactly under those of the plain one.
                Rect dst{x + (offset.x - outlinePx) * sx, y + (offset.y - outlinePx) * sy, src.width * sx, src.height * sy};
                renderer_.drawTexture(e.texture, src, dst, c, screenRot, pivot);
            };
            // Back to front: shadow, outline, then the text itself. The shadow is made from the
            // outlined shape, so it is as wide as what casts it.
            if (shadow) drawRun(outline, shadowPx, shadowColor);
            if (outline > 0) drawRun(outline, {0, 0}, outlineColor);
            drawRun(0, {0, 0}, color);
        }
    }
}

} // namespace engine
