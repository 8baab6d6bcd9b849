/*
 * Paints the city's wall and ground patterns into one texture at first use and records where each
 * lies. The constructor draws every pattern on a Canvas, turns its pixel area into texture
 * coordinates with Rect, then uploads the image. A copy of the pixels stays behind so that
 * FromAfar can average an area into one colour, which it remembers for later calls. The painters
 * use only fixed numbers and Noise, so each run gives the same image.
 */
#include "world/city/CityAtlas.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace world {

namespace {

// Four facades of four 32-pixel cells fill the width of 512 exactly, so a further style would need
// a new layout.
constexpr int cSize = 512;
constexpr int cCell = 32;

struct Rgb {
    int r, g, b;
};

// Four bytes per pixel, opaque white to begin with, with row 0 at the top of the image.
class Canvas {
public:
    Canvas() : mPixels(static_cast<size_t>(cSize * cSize * 4), 255) {}

    // Colours are clamped because painters can overshoot: grass can reach 225 + 31 + 15 = 271. The
    // position is not clamped and must lie within 0 to cSize - 1.
    void Put(int x, int y, Rgb c) {
        uint8_t* p = &mPixels[static_cast<size_t>((y * cSize + x) * 4)];
        p[0] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
        p[3] = 255;
    }
    // The end column and row are left out, so neighbouring areas can share an edge value without
    // overlapping.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Put(x, y, c);
            }
        }
    }
    const uint8_t* Data() const { return mPixels.data(); }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }

private:
    std::vector<uint8_t> mPixels;
};

/// A cheap hash for speckles and lit windows, the same on every run.
int Noise(int x, int y, int salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xff);
}

/// Glass that reflects the sky: lighter at the top, a few panes lit warm from inside.
Rgb Glass(int row, int height, bool lit, Rgb tint) {
    // Runs from 0 on the top row to 60 on the bottom one; a pane one row high would otherwise
    // divide by zero. The office tint {20, 40, 70} goes from {80, 110, 150} down to {20, 50, 90}.
    const int t = height > 1 ? row * 60 / (height - 1) : 0;
    if (lit) {
        return {235 - t / 2, 200 - t / 2, 130 - t / 3};
    }
    return {tint.r + 60 - t, tint.g + 70 - t, tint.b + 80 - t};
}

// mullionX is a canvas column, not an offset into the window; 0 means no bar.
void Window(Canvas& c, int x0, int y0, int x1, int y1, bool lit, Rgb tint, int mullionX) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            c.Put(x, y, Glass(y - y0, y1 - y0, lit, tint));
        }
    }
    if (mullionX > 0) {
        c.Fill(mullionX, y0, mullionX + 1, y1, {70, 75, 80});
    }
}

/// One facade style over a 4 x 4 grid of cells whose top-left pixel is (ox, oy).
void PaintFacade(Canvas& c, int ox, int oy, int style) {
    for (int cy = 0; cy < 4; ++cy) {
        for (int cx = 0; cx < 4; ++cx) {
            const int x = ox + cx * cCell;
            const int y = oy + cy * cCell;
            // Decided per cell, so a window is lit or dark as a whole and the pattern repeats with
            // every tile of the facade.
            const bool lit = Noise(cx, cy, style) < 40;
            switch (style) {
            case 0: // offices: wide windows between concrete bands
                c.Fill(x, y, x + cCell, y + cCell, {236, 234, 228});
                c.Fill(x, y + cCell - 4, x + cCell, y + cCell, {205, 203, 198});
                Window(c, x + 3, y + 7, x + cCell - 3, y + cCell - 7, lit, {20, 40, 70}, x + 16);
                break;
            case 1: // flats: narrow windows with sills
                c.Fill(x, y, x + cCell, y + cCell, {240, 236, 228});
                Window(c, x + 9, y + 6, x + cCell - 9, y + cCell - 8, lit, {25, 35, 55}, 0);
                c.Fill(x + 7, y + cCell - 8, x + cCell - 7, y + cCell - 6, {255, 255, 255});
                c.Fill(x + 7, y + 4, x + 9, y + cCell - 8, {170, 165, 160});
                c.Fill(x + cCell - 9, y + 4, x + cCell - 7, y + cCell - 8, {170, 165, 160});
                break;
            case 2: // a glass tower: floor-high panes, thin frames
                c.Fill(x, y, x + cCell, y + cCell, {200, 205, 210});
                Window(c, x + 1, y + 3, x + cCell - 1, y + cCell - 2, lit && cx % 2 == 0, {30, 60, 80},
                       x + 16);
                break;
            default: // brick: tall windows with dark frames
                for (int py = y; py < y + cCell; ++py) {
                    for (int px = x; px < x + cCell; ++px) {
                        // Every sixth row is a mortar bed, and each course shifts its joints by 5
                        // pixels in a brick 12 long: in the first course joints fall where px is a
                        // multiple of 12, in the next where px + 5 is. Because px is the canvas
                        // column, joints run on across neighbouring cells.
                        const int mortar = ((py - y) % 6 == 0) || ((px + ((py - y) / 6) * 5) % 12 == 0);
                        const int n = Noise(px, py, 7) / 16;
                        c.Put(px, py, mortar ? Rgb{225, 220, 210} : Rgb{245 - n, 240 - n, 232 - n});
                    }
                }
                c.Fill(x + 9, y + 4, x + cCell - 9, y + cCell - 4, {60, 55, 50});
                Window(c, x + 10, y + 5, x + cCell - 10, y + cCell - 5, lit, {25, 35, 50}, 0);
                break;
            }
        }
    }
}

/// Shop windows with an awning band, four bays; one bay holds a door.
void PaintShopFront(Canvas& c, int ox, int oy, int style) {
    const Rgb band[] = {{120, 40, 40}, {40, 90, 110}, {60, 100, 50}, {160, 110, 40}};
    c.Fill(ox, oy, ox + 4 * cCell, oy + cCell, {225, 222, 215});
    c.Fill(ox, oy, ox + 4 * cCell, oy + 6, band[style]);
    for (int bay = 0; bay < 4; ++bay) {
        const int x = ox + bay * cCell;
        // Styles 0 and 2 have their door in bay 1, styles 1 and 3 in bay 2.
        if (bay == 1 + style % 2) {
            c.Fill(x + 10, oy + 9, x + 22, oy + cCell, {70, 50, 35});
            c.Fill(x + 12, oy + 11, x + 20, oy + 22, {90, 110, 130});
        } else {
            Window(c, x + 3, oy + 9, x + cCell - 3, oy + cCell - 3, Noise(bay, style, 3) < 90, {20, 35, 50},
                   0);
        }
    }
}

void PaintPaving(Canvas& c, int ox, int oy) {
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Grooves lie only on the first row and column of each 32-pixel slab, so repeated
            // tiles meet with a single groove.
            const bool groove = x % 32 == 0 || y % 32 == 0;
            const int n = Noise(x, y, 11) / 20;
            c.Put(ox + x, oy + y, groove ? Rgb{175, 172, 168} : Rgb{238 - n, 235 - n, 230 - n});
        }
    }
}

/// Smooth value noise over an 8 x 8 lattice that wraps every 64 pixels, 0 to 255.
int Clumps(int x, int y, int salt) {
    const int cx = x / 8;
    const int cy = y / 8;
    const int fx = x % 8;
    const int fy = y % 8;
    // The lattice index wraps at 8, which makes the tile seamless: at x = 60 the value is halfway
    // between lattice columns 7 and 0.
    const auto at = [salt](int i, int j) { return Noise(i % 8, j % 8, salt); };
    const int top = at(cx, cy) * (8 - fx) + at(cx + 1, cy) * fx;
    const int bottom = at(cx, cy + 1) * (8 - fx) + at(cx + 1, cy + 1) * fx;
    // The weights add up to 8 on each axis, 64 together, so the result stays within the range of
    // Noise.
    return (top * (8 - fy) + bottom * fy) / 64;
}

/// Grass that tiles: light and dark clumps, fine speckle and a scatter of short dark blades. Near white,
/// so that the lawn's vertex colour gives its green.
void PaintGrass(Canvas& c, int ox, int oy) {
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int clump = (Clumps(x, y, 21) - 128) / 4;
            const int speckle = (Noise(x, y, 23) - 128) / 8;
            const int v = 225 + clump + speckle;
            c.Put(ox + x, oy + y, {v - 8, v, v - 14});
        }
    }
    for (int blade = 0; blade < 90; ++blade) {
        const int x = Noise(blade, 1, 25) % 64;
        const int y = Noise(blade, 2, 25) % 64;
        const int length = 2 + Noise(blade, 3, 25) % 4;
        const int lean = Noise(blade, 4, 25) % 3 - 1;
        for (int k = 0; k < length; ++k) {
            // A lean to the left can go below 0, and adding 64 first keeps the remainder positive:
            // x = 0 with lean -1 at k = 4 gives 62. Blades that cross an edge continue on the
            // opposite one, so the tile still repeats.
            const int px = (x + lean * k / 2 + 64) % 64;
            const int py = (y + k) % 64;
            c.Put(ox + px, oy + py, {150, 165, 135});
        }
    }
}

void PaintRollerDoor(Canvas& c, int ox, int oy) {
    for (int y = 0; y < 64; ++y) {
        // One dark line every 4 rows gives 16 slats, a whole number, so the pattern repeats
        // without a jump.
        const int shade = y % 4 == 0 ? 150 : 200;
        c.Fill(ox, oy + y, ox + 64, oy + y + 1, {shade, shade + 4, shade + 8});
    }
}

// Flips the rows, since v grows upwards while canvas rows grow downwards, and pulls each edge in
// by half a pixel so that filtering does not mix in the neighbouring pattern. Rect(0, 192, 64, 64)
// spans u from 0.5/512 to 63.5/512 and v from 1 - 255.5/512 to 1 - 192.5/512.
UvRect Rect(int x, int y, int w, int h) {
    const float s = 1.0f / static_cast<float>(cSize);
    const float inset = 0.5f;
    return {(static_cast<float>(x) + inset) * s, 1.0f - (static_cast<float>(y + h) - inset) * s,
            (static_cast<float>(x + w) - inset) * s, 1.0f - (static_cast<float>(y) + inset) * s};
}

} // namespace

const CityAtlas& CityAtlas::Get() {
    static const CityAtlas atlas;
    return atlas;
}

CityAtlas::CityAtlas() {
    Canvas canvas;
    for (int style = 0; style < cStyles; ++style) {
        PaintFacade(canvas, style * 128, 0, style);
        mFacades[style] = Rect(style * 128, 0, 128, 128);
        PaintShopFront(canvas, style * 128, 128, style);
        mShops[style] = Rect(style * 128, 128, 128, 32);
    }
    canvas.Fill(0, 160, 16, 176, {255, 255, 255});
    // Takes the middle 8 pixels of the 16-pixel white patch, leaving a white margin of 4 all
    // round.
    mPlain = Rect(4, 164, 8, 8);
    PaintPaving(canvas, 0, 192);
    mPaving = Rect(0, 192, 64, 64);
    PaintRollerDoor(canvas, 64, 192);
    mRollerDoor = Rect(64, 192, 64, 64);
    PaintGrass(canvas, 128, 192);
    mGrass = Rect(128, 192, 64, 64);
    mTexture = eng::Texture::FromPixels(cSize, cSize, canvas.Data());
    mPixels = canvas.Pixels();
}

eng::Color CityAtlas::FromAfar(const UvRect& area) const {
    for (const auto& [known, colour] : mFromAfar) {
        // Exact comparison works because callers can pass the stored areas unchanged; a rectangle
        // that differs at all is averaged and remembered as its own entry.
        if (known.u0 == area.u0 && known.v0 == area.v0 && known.u1 == area.u1 && known.v1 == area.v1) {
            return colour;
        }
    }
    // Rounding down lands on the first and last pixels of an area made by Rect, thanks to its
    // half-pixel inset: 0.5 becomes 0 and 63.5 becomes 63. Both loops therefore include their end.
    const auto column = [](float u) { return std::clamp(static_cast<int>(u * cSize), 0, cSize - 1); };
    const auto row = [](float v) { return std::clamp(static_cast<int>((1.0f - v) * cSize), 0, cSize - 1); };
    double sum[3] = {0.0, 0.0, 0.0};
    int count = 0;
    for (int y = row(area.v1); y <= row(area.v0); ++y) {
        for (int x = column(area.u0); x <= column(area.u1); ++x) {
            const uint8_t* p = &mPixels[static_cast<size_t>((y * cSize + x) * 4)];
            for (int k = 0; k < 3; ++k) {
                const double t = p[k] / 255.0;
                // Averaging squares and taking the root comes close to averaging light rather than
                // stored values: half black and half white gives about 0.71, not 0.5.
                sum[k] += t * t;
            }
            ++count;
        }
    }
    const auto channel = [&](int k) { return static_cast<float>(std::sqrt(sum[k] / std::max(count, 1))); };
    mFromAfar.emplace_back(area, eng::Color(channel(0), channel(1), channel(2)));
    return mFromAfar.back().second;
}

} // namespace world
