// A small raster canvas that paints anti-aliased shapes given as signed distance functions.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Image.h"
#include "engine/ui/UiColor.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace world {

/// Paints HUD art into an RGBA picture. Shapes are signed distance functions in "frame units": the
/// frame maps a unit square centred on the picture (x right, y up, -1..1 across the shorter side, less a
/// margin) onto pixels, so icons are written once and painted at any size.
class HudPainter {
public:
    /// Signed distance from a point to a shape's edge in frame units, negative inside.
    using Sdf = std::function<float(eng::Vector2)>;
    /// Colour of the paint at a point in frame units (gradients).
    using Shade = std::function<eng::UiColor(eng::Vector2)>;

    /// A transparent width x height picture; `margin` pixels stay clear around the frame.
    HudPainter(int width, int height, float margin = 2.0f);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    /// Pixels per frame unit.
    float UnitPixels() const { return mUnit; }
    /// Half the frame's extent in frame units along x and y (1 on the shorter side).
    eng::Vector2 HalfExtent() const { return mHalfExtent; }

    /// Blends a shape over the picture in one colour or a shade.
    void Fill(const Sdf& shape, eng::UiColor color);
    void Fill(const Sdf& shape, const Shade& shade);
    /// A soft shadow of a shape, `blur` frame units wide, shifted by `offset`.
    void Shadow(const Sdf& shape, eng::Vector2 offset, float blur, eng::UiColor color);
    /// Cuts a shape out of what is painted (alpha reduced by the shape's coverage).
    void Erase(const Sdf& shape);

    /// The picture, with the colour of see-through pixels bled in from their neighbours so that
    /// filtering never darkens the edges.
    eng::Image ToImage() const;

    /// Distance functions of the shapes the HUD art is made of (frame units).
    static float Circle(eng::Vector2 p, eng::Vector2 centre, float radius);
    static float Ring(eng::Vector2 p, eng::Vector2 centre, float radius, float thickness);
    static float RoundBox(eng::Vector2 p, eng::Vector2 centre, eng::Vector2 half, float radius);
    static float Segment(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b, float thickness);
    /// A closed polygon (either winding).
    static float Polygon(eng::Vector2 p, std::span<const eng::Vector2> points);
    static float Polygon(eng::Vector2 p, std::initializer_list<eng::Vector2> points) {
        return Polygon(p, std::span<const eng::Vector2>(points.begin(), points.size()));
    }
    /// A stroke along a circle from `fromDeg` to `toDeg` counter-clockwise, with round ends.
    static float Arc(eng::Vector2 p, eng::Vector2 centre, float radius, float fromDeg, float toDeg,
                     float thickness);

private:
    eng::Vector2 ToFrame(int x, int y) const;
    /// Calls `visit` with the index, frame point and distance of every pixel within `reach` pixels of
    /// the shape (and possibly some farther), skipping blocks that are clearly outside. Pixels of a block
    /// more than `reach` pixels inside get a distance that is only known to be that deep, so `visit` must
    /// treat every distance below -reach alike.
    template <typename Visit> void ForEachNear(const Sdf& shape, float reach, const Visit& visit);
    void Blend(int index, eng::UiColor color, float coverage);

    int mWidth;
    int mHeight;
    float mUnit;
    eng::Vector2 mHalfExtent;
    std::vector<eng::UiColor> mPixels;
};

} // namespace world
