// lb_atlas: packs the rasterised pictures of one resolution class into atlas pages and writes
// the index the game's sprite loader reads.
//
//   lb_atlas --manifest atlases.json [--manifest more.json ...] --input DIR --class SD|MD|HD|SHD
//            --scale S --suffix SUFFIX --out DIR [--catalog]
//
// A manifest maps each atlas tag to its sprites: address → {"file": "x.svg", "border":
// [left, bottom, right, top]} with files relative to the art folder and borders in reference
// pixels (the SHD scale). Several manifests (one per art sub-folder) are merged; a tag may
// appear in one only. DIR holds one PNG per SVG at the same relative path. Writes
// <tag><suffix>.png (further pages <tag><suffix>_<n>.png) and <tag><suffix>.json; with --catalog
// also sprites.json (address → tag). Pages are at most kMaxPage square and no larger than their
// pictures need (any width and height: see AtlasPacking.h). Exit 0 on success, 1 on bad input
// (with a line on stderr).
#include "AtlasPacking.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr int kPadding = 2;   // empty pixels between pictures
constexpr int kExtrude = 1;   // edge pixels repeated outward, so smooth scaling never bleeds
constexpr int kMaxPage = 2048;  // the largest texture every phone GPU we target takes

struct Item {
    std::string address;
    SDL_Surface* pixels = nullptr;
    int border[4] = {0, 0, 0, 0};
    int page = 0, x = 0, y = 0;  // the picture's top-left corner on its page
};

int fail(const std::string& why) {
    std::fprintf(stderr, "lb_atlas: %s\n", why.c_str());
    return 1;
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

void blit(SDL_Surface* page, const Item& it) {
    SDL_Surface* src = it.pixels;
    auto* dst = static_cast<Uint32*>(page->pixels);
    const int stride = page->pitch / 4;
    for (int y = -kExtrude; y < src->h + kExtrude; ++y)
        for (int x = -kExtrude; x < src->w + kExtrude; ++x) {
            int sx = std::clamp(x, 0, src->w - 1), sy = std::clamp(y, 0, src->h - 1);
            dst[(it.y + y) * stride + it.x + x] = pixelAt(src, sx, sy);
        }
}

// Written next to the target, then renamed over it: a killed build never leaves half a file.
bool writeText(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f || !(f << text) || !f.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    putU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start))));
}

// PNG filter types: what each row stores in place of its bytes.
enum Filter : unsigned char { None = 0, Sub = 1, Up = 2 };

// The page's rows (8-bit RGBA, straight alpha), every one with the same filter, deflated at
// a zlib level.
std::string deflateRows(SDL_Surface* s, Filter filter, int level) {
    const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
    std::vector<unsigned char> raw(static_cast<std::size_t>(s->h) * (rowBytes + 1));
    std::vector<unsigned char> row(rowBytes), above(rowBytes, 0);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const Uint32 argb = pixelAt(s, x, y);
            row[x * 4 + 0] = (argb >> 16) & 0xff;
            row[x * 4 + 1] = (argb >> 8) & 0xff;
            row[x * 4 + 2] = argb & 0xff;
            row[x * 4 + 3] = argb >> 24;
        }
        unsigned char* out = raw.data() + y * (rowBytes + 1);
        out[0] = filter;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const unsigned char base = filter == Sub ? (i >= 4 ? row[i - 4] : 0) : filter == Up ? above[i] : 0;
            out[1 + i] = static_cast<unsigned char>(row[i] - base);
        }
        std::swap(row, above);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

// Written by hand rather than through SDL_image, to choose the rows' filter. A page is decoded
// whole the first time one of its pictures is drawn, and libpng's usual choice for our art
// (mostly Paeth) decodes at about half the speed of unfiltered rows, which flat vector art
// compresses about as well. So: no filter, unless sub or up makes the file an eighth smaller
// (soft gradients), then the smaller of those two.
std::string encodePng(SDL_Surface* s) {
    // Chosen by quick trials; the one kept is packed harder (level 9 would take several times
    // as long for another two percent).
    const std::size_t none = deflateRows(s, None, 1).size(), sub = deflateRows(s, Sub, 1).size(),
                      up = deflateRows(s, Up, 1).size();
    const Filter filtered = up < sub ? Up : Sub;
    const std::string best = deflateRows(s, std::min(up, sub) * 8 < none * 7 ? filtered : None, 6);
    if (best.empty()) return {};
    std::string header;
    putU32(header, static_cast<std::uint32_t>(s->w));
    putU32(header, static_cast<std::uint32_t>(s->h));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", best);
    putChunk(png, "IEND", {});
    return png;
}

bool writePng(const fs::path& path, SDL_Surface* s) {
    const std::string png = encodePng(s);
    return !png.empty() && writeText(path, png);
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    std::vector<std::string> manifests;
    bool catalog = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--catalog") {
            catalog = true;
        } else if (a == "--manifest" && i + 1 < argc) {
            manifests.push_back(argv[++i]);
            opt["manifest"] = manifests.back();
        } else if (a.rfind("--", 0) == 0 && i + 1 < argc) {
            opt[a.substr(2)] = argv[++i];
        } else {
            return fail("unexpected argument '" + a + "'");
        }
    }
    for (const char* need : {"manifest", "input", "class", "scale", "out"})
        if (!opt.count(need)) return fail(std::string("missing --") + need);
    const std::string suffix = opt.count("suffix") ? opt["suffix"] : "";
    const std::string cls = opt["class"];
    if (cls != "SD" && cls != "MD" && cls != "HD" && cls != "SHD") return fail("--class must be SD, MD, HD or SHD");
    double scale = 0;
    try {
        scale = std::stod(opt["scale"]);
    } catch (...) {
    }
    if (!(scale > 0)) return fail("--scale must be a positive number");

    ordered_json manifest = ordered_json::object();
    for (const std::string& path : manifests) {
        std::ifstream mf(path);
        std::stringstream ss;
        ss << mf.rdbuf();
        ordered_json one = ordered_json::parse(ss.str(), nullptr, false);
        if (!mf || one.is_discarded() || !one.is_object()) return fail("cannot read manifest " + path);
        for (auto& [tag, sprites] : one.items()) {
            if (manifest.contains(tag)) return fail("atlas '" + tag + "' is named by two manifests");
            manifest[tag] = sprites;
        }
    }

    if (IMG_Init(IMG_INIT_PNG) == 0) return fail("SDL_image cannot handle PNG");
    fs::create_directories(opt["out"]);
    ordered_json cat = ordered_json::object();

    for (auto& [tag, sprites] : manifest.items()) {
        if (!sprites.is_object()) return fail("atlas '" + tag + "' must map addresses to sprites");
        std::vector<Item> items;
        for (auto& [address, e] : sprites.items()) {
            if (!e.is_object() || !e.contains("file") || !e["file"].is_string())
                return fail("sprite '" + address + "' needs a file");
            fs::path png = fs::path(opt["input"]) / fs::path(e["file"].get<std::string>()).replace_extension(".png");
            SDL_Surface* raw = IMG_Load(png.string().c_str());
            if (!raw) return fail("cannot load " + png.string() + ": " + IMG_GetError());
            Item it;
            it.address = address;
            it.pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
            if (!it.pixels) return fail("cannot convert " + png.string());
            if (e.contains("border")) {
                auto& b = e["border"];
                if (!b.is_array() || b.size() != 4) return fail("sprite '" + address + "': border needs four numbers");
                for (int k = 0; k < 4; ++k) {
                    if (!b[k].is_number() || b[k].get<double>() < 0) return fail("sprite '" + address + "': bad border");
                    it.border[k] = static_cast<int>(std::lround(b[k].get<double>() * scale));
                }
            }
            items.push_back(it);
            cat[address] = tag;
        }
        std::vector<atlas::Box> boxes;
        constexpr int kEdges = 2 * (kPadding + kExtrude);
        for (auto& it : items) boxes.push_back({it.pixels->w + kEdges, it.pixels->h + kEdges});
        auto packing = atlas::pack(boxes, kMaxPage);
        if (!packing) return fail("a picture of atlas '" + tag + "' is larger than a page");
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].page = packing->spots[i].page;
            items[i].x = packing->spots[i].x + kPadding + kExtrude;
            items[i].y = packing->spots[i].y + kPadding + kExtrude;
        }
        const int pages = static_cast<int>(packing->pages.size());

        ordered_json index;
        const std::string name = tag + suffix;
        index["atlas"] = tag;
        index["name"] = name;
        index["class"] = cls;
        index["scale"] = scale;
        index["pages"] = ordered_json::array();
        for (int p = 0; p < pages; ++p) {
            const atlas::Box& pageSize = packing->pages[p];
            SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pageSize.w, pageSize.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(page, nullptr, 0);
            for (auto& it : items)
                if (it.page == p) blit(page, it);
            std::string file = p == 0 ? name + ".png" : name + "_" + std::to_string(p) + ".png";
            if (!writePng(fs::path(opt["out"]) / file, page)) return fail("cannot write " + file);
            SDL_FreeSurface(page);
            index["pages"].push_back(file);
        }
        // Pages a larger packing of this atlas left behind would ship as dead weight.
        for (int p = pages;; ++p) {
            std::error_code ec;
            if (!fs::remove(fs::path(opt["out"]) / (name + "_" + std::to_string(p) + ".png"), ec)) break;
        }
        index["sprites"] = ordered_json::object();
        for (auto& it : items) {
            ordered_json s;
            s["page"] = it.page;
            s["x"] = it.x;
            s["y"] = it.y;
            s["w"] = it.pixels->w;
            s["h"] = it.pixels->h;
            if (it.border[0] || it.border[1] || it.border[2] || it.border[3])
                s["border"] = {it.border[0], it.border[1], it.border[2], it.border[3]};
            index["sprites"][it.address] = s;
            SDL_FreeSurface(it.pixels);
        }
        if (!writeText(fs::path(opt["out"]) / (name + ".json"), index.dump(1) + "\n")) return fail("cannot write " + name + ".json");
    }
    if (catalog && !writeText(fs::path(opt["out"]) / "sprites.json", cat.dump(1) + "\n"))
        return fail("cannot write sprites.json");
    IMG_Quit();
    return 0;
}
