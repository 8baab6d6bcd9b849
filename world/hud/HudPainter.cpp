/*
 * Paints shapes into a buffer of float RGBA pixels and turns the result into a byte image. Fill,
 * Shadow and Erase all walk the picture through ForEachNear, which hands them a pixel's index,
 * frame point and distance to the shape; they turn that distance into a coverage and change
 * mPixels with it. Call order is therefore paint order: a later shape lies over earlier ones, and
 * Erase cuts just what is already there. ToImage works on a copy, so painting may go on after it.
 * The static distance functions hold no state and can be combined freely by the caller's lambdas.
 */
#include "world/hud/HudPainter.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace world {

using eng::Mathf;
using eng::UiColor;
using eng::Vector2;

namespace {

/// How much of a pixel a shape covers, from the distance of the pixel's centre to its edge.
float Coverage(float distancePixels) {
    // A ramp one pixel wide, centred on the edge: a centre on the edge gives 0.5, half a pixel
    // inside gives 1, half a pixel outside gives 0.
    return Mathf::Clamp01(0.5f - distancePixels);
}

// Clamping comes first so that the cast stays within a byte; 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) {
    // Rounds half away from zero as lround does; the sum is exact in double, so truncation is the floor.
    return static_cast<uint8_t>(static_cast<double>(Mathf::Clamp01(v) * 255.0f) + 0.5);
}

} // namespace

// For 128 x 64 with a margin of 2 the unit is 32 - 2 = 30 pixels and the half extent is (62 / 30,
// 1). The floor of 1 keeps the divisor positive when the margin eats up a tiny picture.
// mHalfExtent divides by mUnit, so mUnit must stay declared before it.
HudPainter::HudPainter(int width, int height, float margin)
    : mWidth(width), mHeight(height),
      mUnit(std::max(1.0f, static_cast<float>(std::min(width, height)) * 0.5f - margin)),
      mHalfExtent((static_cast<float>(width) * 0.5f - margin) / mUnit,
                  (static_cast<float>(height) * 0.5f - margin) / mUnit),
      mPixels(static_cast<size_t>(width) * static_cast<size_t>(height), UiColor::Clear()) {}

// Samples the pixel's centre, hence the half, and flips y because row 0 is the top of the picture
// while frame y points up.
Vector2 HudPainter::ToFrame(int x, int y) const {
    const float px = static_cast<float>(x) + 0.5f - static_cast<float>(mWidth) * 0.5f;
    const float py = static_cast<float>(mHeight) * 0.5f - (static_cast<float>(y) + 0.5f);
    return {px / mUnit, py / mUnit};
}

// Source-over with colour not premultiplied by alpha, which is why the sums are divided by the new
// alpha. The early return also guards that division, as outA is at least sa. Over a clear pixel
// `keep` is 0, so the paint's colour arrives undiluted by whatever the pixel held.
void HudPainter::Blend(int index, UiColor color, float coverage) {
    const float sa = color.a * coverage;
    if (sa <= 0.0f) {
        return;
    }
    UiColor& d = mPixels[static_cast<size_t>(index)];
    const float outA = sa + d.a * (1.0f - sa);
    const float keep = d.a * (1.0f - sa);
    d.r = (color.r * sa + d.r * keep) / outA;
    d.g = (color.g * sa + d.g * keep) / outA;
    d.b = (color.b * sa + d.b * keep) / outA;
    d.a = outA;
}

void HudPainter::Fill(const Sdf& shape, UiColor color) {
    Fill(shape, [color](Vector2) { return color; });
}

template <typename Visit> void HudPainter::ForEachNear(const Sdf& shape, float reach, const Visit& visit) {
    // The distance functions never overstate the distance to the edge, so a block whose centre lies
    // farther out than the block's half diagonal plus the reach holds no pixel the shape touches.
    constexpr int cBlock = 8;
    // Slightly more than half the square root of two, so rounding errs towards visiting a block.
    // With a reach of 1, blocks are skipped once their centre is over about 6.66 pixels outside.
    const float halfDiagonal = static_cast<float>(cBlock) * 0.7072f;
    for (int by = 0; by < mHeight; by += cBlock) {
        for (int bx = 0; bx < mWidth; bx += cBlock) {
            // Blocks at the right and bottom edges are cut short; their centre moves with them and
            // their true half diagonal is smaller, so the bound still holds.
            const int ex = std::min(bx + cBlock, mWidth);
            const int ey = std::min(by + cBlock, mHeight);
            const Vector2 centre(
                (static_cast<float>(bx + ex) * 0.5f - static_cast<float>(mWidth) * 0.5f) / mUnit,
                (static_cast<float>(mHeight) * 0.5f - static_cast<float>(by + ey) * 0.5f) / mUnit);
            const float away = shape(centre) * mUnit;
            if (away > halfDiagonal + reach) {
                continue;
            }
            // One distance serves the whole block here, sparing a shape call per pixel. A centre
            // 10 pixels inside yields 10 - 5.66 = 4.34 pixels deep, still beyond the reach.
            if (away < -(halfDiagonal + reach)) {
                // Deep inside, as far from the edge as the centre less the half diagonal, at least.
                const float deep = (away + halfDiagonal) / mUnit;
                for (int y = by; y < ey; ++y) {
                    for (int x = bx; x < ex; ++x) {
                        visit(y * mWidth + x, ToFrame(x, y), deep);
                    }
                }
                continue;
            }
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const Vector2 p = ToFrame(x, y);
                    visit(y * mWidth + x, p, shape(p));
                }
            }
        }
    }
}

void HudPainter::Fill(const Sdf& shape, const Shade& shade) {
    // A reach of one pixel is enough, since Coverage is already 0 or 1 half a pixel from the edge.
    ForEachNear(shape, 1.0f, [&](int index, Vector2 p, float d) {
        const float cover = Coverage(d * mUnit);
        if (cover > 0.0f) {
            Blend(index, shade(p), cover);
        }
    });
}

void HudPainter::Shadow(const Sdf& shape, Vector2 offset, float blur, UiColor color) {
    // Moving the sample point back by the offset moves the shape forward by it.
    const Sdf shifted = [&shape, offset](Vector2 p) { return shape(p - offset); };
    ForEachNear(shifted, blur * mUnit, [&](int index, Vector2, float d) {
        // Cover falls smoothly from 1 at half a blur inside the edge, through 0.5 on it, to 0 at
        // half a blur outside. Both ends lie within the reach, so deep blocks get full cover.
        // `blur` divides, so it must be above zero.
        const float cover = 1.0f - Mathf::SmoothStep(0.0f, 1.0f, (d + blur * 0.5f) / blur);
        if (cover > 0.0f) {
            Blend(index, color, cover);
        }
    });
}

void HudPainter::Erase(const Sdf& shape) {
    ForEachNear(shape, 1.0f, [&](int index, Vector2, float d) {
        // Only alpha shrinks; the colour stays, so a pixel cut fully clear can still lend its
        // colour in ToImage.
        mPixels[static_cast<size_t>(index)].a *= 1.0f - Coverage(d * mUnit);
    });
}

eng::Image HudPainter::ToImage() const {
    std::vector<UiColor> bled = mPixels;
    const size_t count = bled.size();
    // Whether a pixel lends colour to its clear neighbours, and whether any pixel of its 3 x 3 does.
    std::vector<uint8_t> lends(count);
    std::vector<uint8_t> across(count);
    std::vector<uint8_t> near(count);
    struct Change {
        size_t index;
        UiColor color;
    };
    std::vector<Change> changes;
    // A few rounds of spreading colour into clear pixels cover the reach of bilinear filtering. Each round
    // reads the colours of the round before; only clear pixels next to a lending one can change.
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < count; ++i) {
            const UiColor& n = bled[i];
            // A clear pixel that was given colour in one round lends in the next, so colour
            // travels one pixel per round, three in all.
            lends[i] = n.a > 0.0f || n.r + n.g + n.b > 0.0f ? 1 : 0;
        }
        for (int y = 0; y < mHeight; ++y) {
            const size_t row = static_cast<size_t>(y * mWidth);
            for (int x = 0; x < mWidth; ++x) {
                const size_t i = row + static_cast<size_t>(x);
                // Spreading along rows and then columns marks the full 3 x 3 neighbourhood, so the
                // costly average below runs just where there is colour to find.
                across[i] = lends[i] | (x > 0 ? lends[i - 1] : 0) | (x + 1 < mWidth ? lends[i + 1] : 0);
            }
        }
        for (int y = 0; y < mHeight; ++y) {
            const size_t row = static_cast<size_t>(y * mWidth);
            for (int x = 0; x < mWidth; ++x) {
                const size_t i = row + static_cast<size_t>(x);
                near[i] = across[i] | (y > 0 ? across[i - static_cast<size_t>(mWidth)] : 0) |
                          (y + 1 < mHeight ? across[i + static_cast<size_t>(mWidth)] : 0);
            }
        }
        changes.clear();
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) {
                const size_t index = static_cast<size_t>(y * mWidth + x);
                if (bled[index].a > 0.0f || near[index] == 0) {
                    continue;
                }
                float r = 0.0f;
                float g = 0.0f;
                float b = 0.0f;
                float w = 0.0f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= mWidth || ny >= mHeight) {
                            continue;
                        }
                        const UiColor& n = bled[static_cast<size_t>(ny * mWidth + nx)];
                        // Painted neighbours weigh twice as much as filled-in ones: red 1 painted
                        // and red 0.4 filled in average to (1 + 0.2) / 1.5 = 0.8.
                        const float weight = n.a > 0.0f ? 1.0f : (n.r + n.g + n.b > 0.0f ? 0.5f : 0.0f);
                        r += n.r * weight;
                        g += n.g * weight;
                        b += n.b * weight;
                        w += weight;
                    }
                }
                if (w > 0.0f) {
                    changes.push_back({index, {r / w, g / w, b / w, 0.0f}});
                }
            }
        }
        // Written after the scan; changing pixels during it would smear colour right and down
        // within a single round. Alpha stays 0, so the shape does not grow.
        for (const Change& change : changes) {
            bled[change.index] = change.color;
        }
    }
    eng::Image image(mWidth, mHeight);
    std::vector<uint8_t>& bytes = image.Pixels();
    for (size_t i = 0; i < bled.size(); ++i) {
        bytes[i * 4 + 0] = ToByte(bled[i].r);
        bytes[i * 4 + 1] = ToByte(bled[i].g);
        bytes[i * 4 + 2] = ToByte(bled[i].b);
        bytes[i * 4 + 3] = ToByte(bled[i].a);
    }
    return image;
}

float HudPainter::Circle(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).Magnitude() - radius;
}

// Folding the circle's distance around its edge makes a band: radius 0.5, thickness 0.1 and a
// point 0.52 out give 0.02 - 0.05 = -0.03, inside.
float HudPainter::Ring(Vector2 p, Vector2 centre, float radius, float thickness) {
    return Mathf::Abs(Circle(p, centre, radius)) - thickness * 0.5f;
}

// Measures to a box shrunk by the radius, then grows it back, which rounds the corners. The radius
// should not exceed the smaller half side. With half (1, 0.5) and radius 0.2, the point (1.1, 0)
// gives 0.3 - 0.2 = 0.1.
float HudPainter::RoundBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 d = p - centre;
    const Vector2 q(Mathf::Abs(d.x) - half.x + radius, Mathf::Abs(d.y) - half.y + radius);
    const Vector2 outside(Mathf::Max(q.x, 0.0f), Mathf::Max(q.y, 0.0f));
    return outside.Magnitude() + Mathf::Min(Mathf::Max(q.x, q.y), 0.0f) - radius;
}

float HudPainter::Segment(Vector2 p, Vector2 a, Vector2 b, float thickness) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float len2 = Vector2::Dot(ba, ba);
    // Clamping the projection to the two ends gives round caps; a segment of no length becomes a
    // dot.
    const float h = len2 > 0.0f ? Mathf::Clamp01(Vector2::Dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * h).Magnitude() - thickness * 0.5f;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. Needs at least one
// point, as v[0] is read before the loop.
float HudPainter::Polygon(Vector2 p, std::span<const Vector2> v) {
    const size_t n = v.size();
    float d = Vector2::Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const float len2 = Vector2::Dot(e, e);
        const float h = len2 > 0.0f ? Mathf::Clamp01(Vector2::Dot(w, e) / len2) : 0.0f;
        const Vector2 b = w - e * h;
        d = Mathf::Min(d, Vector2::Dot(b, b));
        // Counts edges crossed by a ray to the right. The half-open height test gives a vertex
        // shared by two edges to just one of them, so passing through it does not flip the parity
        // twice.
        const bool up = p.y >= v[i].y;
        const bool down = p.y < v[j].y;
        const bool cross = e.x * w.y > e.y * w.x;
        if ((up && down && cross) || (!up && !down && !cross)) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * Mathf::Sqrt(d);
}

float HudPainter::Arc(Vector2 p, Vector2 centre, float radius, float fromDeg, float toDeg, float thickness) {
    const Vector2 d = p - centre;
    const float angle = Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Angles are wrapped relative to the start, so an arc may pass 0: from 300 to 60 spans 120,
    // and a point at 10 sits 70 along. A sweep of 360 wraps to 0; use Ring for a whole circle.
    const float span = Mathf::Repeat(toDeg - fromDeg, 360.0f);
    if (Mathf::Repeat(angle - fromDeg, 360.0f) <= span) {
        return Mathf::Abs(d.Magnitude() - radius) - thickness * 0.5f;
    }
    const auto end = [&](float deg) {
        const float rad = deg * Mathf::Deg2Rad;
        return centre + Vector2(Mathf::Cos(rad), Mathf::Sin(rad)) * radius;
    };
    // Beyond the sweep the nearer end point decides, which rounds the ends.
    const float a = (p - end(fromDeg)).Magnitude();
    const float b = (p - end(toDeg)).Magnitude();
    return Mathf::Min(a, b) - thickness * 0.5f;
}

} // namespace world
