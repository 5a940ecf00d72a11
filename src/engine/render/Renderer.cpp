/*
 * Builds 9-slice pictures and rounded rectangles from the drawTexture and fillRect primitives that
 * a backend supplies. Both split the target into pieces that share edges without overlapping, so a
 * translucent colour is not blended twice. The rounded corners come from one white disc texture,
 * made on first use and kept for the renderer's later calls.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales a pair of opposite borders down when they do not fit in `size`.
void fitBorders(float& a, float& b, float size) {
    // Borders of 30 and 10 in a size of 20 give k = 0.5 and become 15 and 5, which fill it
    // exactly.
    float sum = a + b;
    if (sum > size && sum > 0) {
        float k = size / sum;
        a *= k;
        b *= k;
    }
}

} // namespace

void Renderer::drawSliced(TextureId id, const Rect& src, const Borders& sb, const Rect& dst, const Borders& db0,
                          Color tint, float rotation, Vec2 pivot, bool drawCenter) {
    if (dst.width <= 0 || dst.height <= 0) return;
    Borders db = db0;
    fitBorders(db.left, db.right, dst.width);
    fitBorders(db.top, db.bottom, dst.height);
    // Columns and rows of source and destination (y down: top row first).
    const float sx[4] = {src.x, src.x + sb.left, src.xMax() - sb.right, src.xMax()};
    // Four cut lines per axis bound three pieces. With dst.x = 0, a width of 100 and side borders
    // of 20, dx is 0, 20, 80, 100.
    const float sy[4] = {src.y, src.y + sb.top, src.yMax() - sb.bottom, src.yMax()};
    const float dx[4] = {dst.x, dst.x + db.left, dst.xMax() - db.right, dst.xMax()};
    const float dy[4] = {dst.y, dst.y + db.top, dst.yMax() - db.bottom, dst.yMax()};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 1 && c == 1 && !drawCenter) continue;
            Rect s{sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]};
            Rect d{dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]};
            // Pieces without area are skipped, such as the edge of a zero border or a middle
            // squeezed out by its borders.
            if (s.width <= 0 || s.height <= 0 || d.width <= 0 || d.height <= 0) continue;
            // The nine pieces turn about the same screen point, so the picture rotates as a whole.
            drawTexture(id, s, d, tint, rotation, pivot);
        }
}

void Renderer::fillRoundedRect(const Rect& dst, float radius, Color c) {
    if (dst.width <= 0 || dst.height <= 0 || c.a <= 0) return;
    // Half the shorter side is the limit: a 100 x 40 rectangle with radius 50 gets 20 and becomes
    // a pill.
    radius = std::min({radius, dst.width * 0.5f, dst.height * 0.5f});
    if (radius < 0.75f) {
        fillRect(dst, c);
        return;
    }
    TextureId disc = discTexture();
    const float k = static_cast<float>(kDiscRadius);
    const float r = radius;
    // Four scaled quarter discs, then the cross between them as plain fills (cheaper than
    // stretching texture pixels over the middle).
    drawTexture(disc, {0, 0, k, k}, {dst.x, dst.y, r, r}, c);
    drawTexture(disc, {k, 0, k, k}, {dst.xMax() - r, dst.y, r, r}, c);
    drawTexture(disc, {0, k, k, k}, {dst.x, dst.yMax() - r, r, r}, c);
    drawTexture(disc, {k, k, k, k}, {dst.xMax() - r, dst.yMax() - r, r, r}, c);
    // At a width of exactly 2 * r the corner pieces already meet, leaving no room for bars between
    // them.
    if (dst.width > 2 * r) {
        fillRect({dst.x + r, dst.y, dst.width - 2 * r, r}, c);
        fillRect({dst.x + r, dst.yMax() - r, dst.width - 2 * r, r}, c);
    }
    fillRect({dst.x, dst.y + r, dst.width, dst.height - 2 * r}, c);
}

// Pixels are white with the coverage in alpha, so the tint alone sets the colour. If createTexture
// returns kNoTexture, the next call builds the disc again.
TextureId Renderer::discTexture() {
    if (disc_ != kNoTexture) return disc_;
    const int n = kDiscRadius * 2;
    Bitmap b(n, n, 0);
    // Coverage by 4 x 4 supersampling: a smooth edge at any scale down.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4 - kDiscRadius;
                    float py = y + (sy + 0.5f) / 4 - kDiscRadius;
                    if (px * px + py * py <= float(kDiscRadius * kDiscRadius)) ++inside;
                }
            // Of 16 samples, 8 inside give 8 * 255 / 16 = 127 and all 16 give 255.
            int a = inside * 255 / 16;
            b.set(x, y, packArgb(255, 255, 255, a));
        }
    disc_ = createTexture(b);
    return disc_;
}

} // namespace engine
