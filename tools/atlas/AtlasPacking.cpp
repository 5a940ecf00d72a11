#include "AtlasPacking.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

namespace atlas {
namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
};

bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.right() <= a.right() && b.bottom() <= a.bottom();
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// How a bin picks among the free spots that hold a box.
enum class Rule {
    TightestFit,  // least leftover on the shorter side: fills pages well when sorting boxes onto them
    LowestTop,    // the spot whose box ends highest, then leftmost: keeps a page short
};

// Maximal free rectangles: every free spot is kept as the largest rectangles it belongs to, so
// a box can use any of them; they overlap one another.
class Bin {
public:
    Bin(int w, int h) : free_{{0, 0, w, h}} {}

    bool find(const Box& b, Rule rule, Rect& at) const {
        bool found = false;
        std::pair<std::int64_t, std::int64_t> best{};
        for (const Rect& f : free_) {
            if (f.w < b.w || f.h < b.h) continue;
            std::pair<std::int64_t, std::int64_t> score;
            if (rule == Rule::TightestFit) {
                const int dw = f.w - b.w, dh = f.h - b.h;
                score = {std::min(dw, dh), std::max(dw, dh)};
            } else {
                score = {f.y + b.h, f.x};
            }
            if (!found || score < best) {
                found = true;
                best = score;
                at = {f.x, f.y, b.w, b.h};
            }
        }
        return found;
    }

    void place(const Rect& r) {
        std::vector<Rect> next;
        next.reserve(free_.size() + 4);
        for (const Rect& f : free_) {
            if (!overlaps(f, r)) {
                next.push_back(f);
                continue;
            }
            // What is left of f on each side of r.
            if (r.x > f.x) next.push_back({f.x, f.y, r.x - f.x, f.h});
            if (r.right() < f.right()) next.push_back({r.right(), f.y, f.right() - r.right(), f.h});
            if (r.y > f.y) next.push_back({f.x, f.y, f.w, r.y - f.y});
            if (r.bottom() < f.bottom()) next.push_back({f.x, r.bottom(), f.w, f.bottom() - r.bottom()});
        }
        // Drop rectangles inside others (of two equal ones, the later).
        free_.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < next.size() && !inside; ++j)
                if (i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i)) inside = true;
            if (!inside) free_.push_back(next[i]);
        }
    }

private:
    std::vector<Rect> free_;
};

struct Layout {
    std::vector<Rect> at;  // per box of the page, in the page's order
    int w = 0, h = 0;
    std::int64_t area() const { return std::int64_t(w) * h; }
    // Smaller area first, then the squarer, then the narrower: one fixed order, so ties
    // always fall the same way.
    bool betterThan(const Layout& o) const {
        return std::make_tuple(area(), std::max(w, h), w) < std::make_tuple(o.area(), std::max(o.w, o.h), o.w);
    }
};

Layout bounded(std::vector<Rect> at) {
    Layout l;
    for (const Rect& r : at) {
        l.w = std::max(l.w, r.right());
        l.h = std::max(l.h, r.bottom());
    }
    l.at = std::move(at);
    return l;
}

// The boxes in `order` packed lowest-top-first into a bin `width` wide; nothing when they do
// not all fit within maxSide high.
std::optional<Layout> packInto(const std::vector<Box>& boxes, const std::vector<int>& order, int width, int maxSide) {
    Bin bin(width, maxSide);
    std::vector<Rect> at(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (!bin.find(boxes[order[k]], Rule::LowestTop, at[k])) return std::nullopt;
        bin.place(at[k]);
    }
    return bounded(std::move(at));
}

} // namespace

std::optional<Packing> pack(const std::vector<Box>& boxes, int maxSide) {
    for (const Box& b : boxes)
        if (b.w <= 0 || b.h <= 0 || b.w > maxSide || b.h > maxSide) return std::nullopt;

    // Large boxes first: they decide how many pages there are; small ones fill the gaps.
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    auto bySide = [&](int a, int b) {
        const Box &p = boxes[a], &q = boxes[b];
        return std::make_tuple(-std::max(p.w, p.h), -std::int64_t(p.w) * p.h, a) <
               std::make_tuple(-std::max(q.w, q.h), -std::int64_t(q.w) * q.h, b);
    };
    std::sort(order.begin(), order.end(), bySide);

    // Which page each box goes on: the first page with room, in full-size pages.
    std::vector<Bin> bins;
    std::vector<std::vector<int>> members;     // boxes of each page, in packing order
    std::vector<std::vector<Rect>> firstFit;   // where they went there
    for (int i : order) {
        Rect at;
        std::size_t p = 0;
        while (p < bins.size() && !bins[p].find(boxes[i], Rule::TightestFit, at)) ++p;
        if (p == bins.size()) {
            bins.emplace_back(maxSide, maxSide);
            members.emplace_back();
            firstFit.emplace_back();
            bins[p].find(boxes[i], Rule::TightestFit, at);
        }
        bins[p].place(at);
        members[p].push_back(i);
        firstFit[p].push_back(at);
    }

    // Then each page as small as its own boxes allow: packed again into strips of many widths,
    // keeping the smallest rectangle (the full-size packing's own bounds if nothing beats it).
    Packing out;
    out.spots.resize(boxes.size());
    for (std::size_t p = 0; p < members.size(); ++p) {
        const std::vector<int>& mine = members[p];
        Layout best = bounded(firstFit[p]);
        std::vector<int> tallFirst = mine;
        std::stable_sort(tallFirst.begin(), tallFirst.end(), [&](int a, int b) { return boxes[a].h > boxes[b].h; });
        int widest = 0;
        for (int i : mine) widest = std::max(widest, boxes[i].w);
        const int step = std::max(1, (maxSide - widest) / 256);
        for (const std::vector<int>* o : {&mine, static_cast<const std::vector<int>*>(&tallFirst)}) {
            for (int width = widest; width <= maxSide; width += step) {
                auto l = packInto(boxes, *o, width, maxSide);
                if (!l || !l->betterThan(best)) continue;
                best = std::move(*l);
                // Rects of the layout follow *o; bring them back to `mine`'s order.
                if (o != &mine) {
                    std::vector<Rect> byMine(mine.size());
                    for (std::size_t k = 0; k < o->size(); ++k)
                        byMine[std::find(mine.begin(), mine.end(), (*o)[k]) - mine.begin()] = best.at[k];
                    best.at = std::move(byMine);
                }
            }
        }
        for (std::size_t k = 0; k < mine.size(); ++k) out.spots[mine[k]] = {static_cast<int>(p), best.at[k].x, best.at[k].y};
        out.pages.push_back({best.w, best.h});
    }
    return out;
}

} // namespace atlas
