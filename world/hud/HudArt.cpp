/*
 * Paints the HUD's pictures in code and packs them into one texture atlas. Shapes are signed
 * distance functions, negative inside, which small helpers combine and HudPainter fills in layers,
 * later fills lying over earlier ones. RecipeFor gives a picture size and a paint function for a
 * sprite. The HudArt constructor runs the recipe of each value below Count, places the results on
 * shelves in an atlas image, uploads that image, and stores a texture rectangle per sprite. The
 * two settings-choice faces are painted apart, as textures of their own. All of this happens once,
 * on the first call to Shared.
 */
#include "world/hud/HudArt.h"

#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"
#include "world/hud/HudPainter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

namespace world {

using eng::Mathf;
using eng::UiColor;
using eng::Vector2;
using P = HudPainter;

namespace {

constexpr UiColor cIcon{0.97f, 0.97f, 0.97f, 1.0f};
constexpr UiColor cShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr UiColor cAmber{1.0f, 0.74f, 0.2f, 1.0f};

// Turns a point counter-clockwise about the origin, with y pointing up. The shape helpers pass
// sample points through it with the angle negated: turning the sample back by an angle makes the
// drawn shape appear turned forward by it.
Vector2 Rotate(Vector2 p, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = Mathf::Cos(r);
    const float s = Mathf::Sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

/// Union and difference of distance functions.
float Union(float a, float b) {
    // Negative means inside, so the smaller distance is inside as soon as either shape is.
    return Mathf::Min(a, b);
}
float Minus(float a, float b) {
    // Negating b swaps its inside and outside, and the larger value is negative only where the
    // point is inside a and outside b. The order of arguments therefore matters, unlike in Union.
    return Mathf::Max(a, -b);
}

// Builds a shade that blends from top to bottom across the span from +halfHeight to -halfHeight.
// Pass the half height of the shape being filled, or the blend will finish outside it or stop
// short of its edges. The returned function captures by value, so it stays valid after this call
// ends.
P::Shade Vertical(UiColor top, UiColor bottom, float halfHeight = 1.0f) {
    return [=](Vector2 p) {
        // With halfHeight 0.92, y = 0.92 gives t = 0 (top), y = 0 gives 0.5 and y = -0.92 gives 1
        // (bottom). The clamp holds the end colours beyond that span.
        const float t = Mathf::Clamp01(0.5f - p.y / (2.0f * halfHeight));
        // Alpha is blended along with the colour, which lets a shade fade out as well as change
        // hue.
        return UiColor(Mathf::Lerp(top.r, bottom.r, t), Mathf::Lerp(top.g, bottom.g, t),
                       Mathf::Lerp(top.b, bottom.b, t), Mathf::Lerp(top.a, bottom.a, t));
    };
}

/// An icon drawn in white with a soft shadow under it, so it reads on any background.
void Icon(P& p, const P::Sdf& shape) {
    // The shadow has to be painted first, since the white fill goes over it. It is dropped by
    // 0.04, so it shows mostly below the icon.
    p.Shadow(shape, {0.0f, -0.04f}, 0.08f, cShadow);
    p.Fill(shape, cIcon);
}

/// The round face every icon button sits on: a dark glassy disc with a light rim.
void RoundFace(P& p, UiColor top = {0.16f, 0.19f, 0.24f, 0.62f},
               UiColor bottom = {0.04f, 0.05f, 0.07f, 0.72f}) {
    p.Shadow([](Vector2 q) { return P::Circle(q, {0, 0}, 0.9f); }, {0.0f, -0.03f}, 0.1f, cShadow);
    // The gradient's half height equals the disc's radius, so the two end colours land exactly on
    // its top and bottom.
    p.Fill([](Vector2 q) { return P::Circle(q, {0, 0}, 0.92f); }, Vertical(top, bottom, 0.92f));
    p.Fill([](Vector2 q) { return P::Ring(q, {0, 0}, 0.89f, 0.045f); }, UiColor(1, 1, 1, 0.55f));
}

// RoundFace with red glass in place of the dark default, at higher opacity; the rim and shadow are
// the same.
void RedFace(P& p) {
    RoundFace(p, {0.86f, 0.26f, 0.2f, 0.85f}, {0.55f, 0.1f, 0.08f, 0.9f});
}

/// A rounded box filling the frame, for faces and panels.
P::Sdf FrameBox(const P& p, float radius) {
    // The extent is copied into the returned function, which therefore does not depend on the
    // painter staying alive. Because the box edge is the frame's edge, outlines derived from this
    // shape have to be measured inward.
    const Vector2 half = p.HalfExtent();
    return [half, radius](Vector2 q) { return P::RoundBox(q, {0, 0}, half, radius); };
}

// Paints a capsule that fills the whole frame: a vertical gradient, then a rim line, then a faint
// highlight. The buttons, the slider's track and fill, the clock badge and the choice faces differ
// only in frame size and in the three colours passed here.
void Pill(P& p, UiColor top, UiColor bottom, UiColor rim) {
    const Vector2 half = p.HalfExtent();
    // Taking the shorter half extent as the corner radius turns the short ends into full half
    // circles, whatever the proportions of the frame.
    const float radius = Mathf::Min(half.x, half.y);
    const P::Sdf box = FrameBox(p, radius);
    p.Fill(box, Vertical(top, bottom, half.y));
    // The absolute value turns the solid box into an outline. It is negative where box(q) lies
    // between -0.07 and -0.01, a band 0.06 wide that starts 0.01 inside the edge, so the frame
    // does not cut the rim off.
    p.Fill([box](Vector2 q) { return Mathf::Abs(box(q) + 0.04f) - 0.03f; }, rim);
    // A soft sheen across the upper half.
    p.Fill(
        [half, radius](Vector2 q) {
            // Centred at 0.42 of the half height and reaching 0.36 either way, the sheen runs from
            // 0.06 to 0.78 of the half height and stays above the middle line.
            return P::RoundBox(q, {0, half.y * 0.42f}, {half.x - 0.14f, half.y * 0.36f}, radius * 0.5f);
        },
        UiColor(1, 1, 1, 0.08f));
}

// Paints the dark background shared by the dialog, pause and settings panels. Only the frame size
// differs between them; corner radius and line widths are fixed in frame units.
void Panel(P& p) {
    const Vector2 half = p.HalfExtent();
    const P::Sdf box = [half](Vector2 q) {
        // Unlike a pill, the box is inset by 0.04 on each side, which leaves room inside the
        // picture for part of the shadow around it.
        return P::RoundBox(q, {0, 0}, half - Vector2(0.04f, 0.04f), 0.09f);
    };
    p.Shadow(box, {0.0f, -0.02f}, 0.05f, UiColor(0, 0, 0, 0.5f));
    p.Fill(box, Vertical({0.12f, 0.15f, 0.2f, 0.9f}, {0.05f, 0.06f, 0.09f, 0.92f}, half.y));
    // The same outline method as in Pill, only finer: the line covers the band from 0.006 to 0.018
    // inside the box edge.
    p.Fill([box](Vector2 q) { return Mathf::Abs(box(q) + 0.012f) - 0.006f; }, UiColor(1, 1, 1, 0.16f));
}

float Arrow(Vector2 q, float degrees) {
    // An arrow pointing up, turned by `degrees` counter-clockwise.
    static const Vector2 shape[] = {{0.0f, 0.5f},    {-0.36f, 0.08f}, {-0.13f, 0.08f}, {-0.13f, -0.42f},
                                    {0.13f, -0.42f}, {0.13f, 0.08f},  {0.36f, 0.08f}};
    // The sample is turned by the opposite angle, which turns the arrow itself by +degrees.
    return P::Polygon(Rotate(q, -degrees), shape);
}

// A triangle pointing up at 0 degrees and turned counter-clockwise by `degrees`: 90 points left,
// -90 right and 180 down. Subtracting 0.04 moves the outline outward and rounds the corners. That
// growth is not scaled by size: at size 0.8 the tip lies at 0.4 and reaches 0.44.
float Triangle(Vector2 q, float degrees, float size) {
    return P::Polygon(Rotate(q, -degrees),
                      {{0.0f, 0.5f * size}, {-0.46f * size, -0.32f * size}, {0.46f * size, -0.32f * size}}) -
           0.04f;
}

/// A curved arrow around the centre, turning counter-clockwise when `ccw`.
float TurnArrow(Vector2 q, bool ccw) {
    // The clockwise arrow is the same drawing sampled at a mirrored x. Everything below must use
    // m, not q, or part of the shape would stay unmirrored.
    const Vector2 m = ccw ? q : Vector2(-q.x, q.y);
    const Vector2 centre(0.0f, -0.08f);
    // Counter-clockwise from 340 to 200 degrees passes through 0 and over the top, a sweep of 220
    // degrees that leaves the gap at the bottom.
    const float arc = P::Arc(m, centre, 0.36f, 340.0f, 200.0f, 0.12f);
    const float end = 200.0f * Mathf::Deg2Rad;
    const Vector2 normal(Mathf::Cos(end), Mathf::Sin(end));
    const Vector2 e = centre + normal * 0.36f;
    // The direction of counter-clockwise travel where the arc ends. At 200 degrees it is about
    // (0.34, -0.94), so the head points down on the left side.
    const Vector2 tangent(-Mathf::Sin(end), Mathf::Cos(end));
    // The head's base lies across the stroke, 0.18 to each side of the arc's end at about (-0.34,
    // -0.20), and its tip is 0.24 further along the tangent, at about (-0.26, -0.43). It is
    // derived from `end`, so changing the arc's second angle means changing `end` too.
    const float head = P::Polygon(m, {e + tangent * 0.24f, e + normal * 0.18f, e - normal * 0.18f});
    return Union(arc, head);
}

/// Two stacked chevrons pointing up (`direction` 1) or down (-1): "fly this way" on the flight buttons.
float DoubleChevron(Vector2 q, float direction) {
    // Multiplying y by -1 flips the drawing upside down. Only 1 and -1 keep the distances true;
    // another factor would also stretch the shape and its stroke.
    const Vector2 p{q.x, q.y * direction};
    const auto chevron = [&p](float tip) {
        return Union(P::Segment(p, {-0.34f, tip - 0.3f}, {0.0f, tip}, 0.1f),
                     P::Segment(p, {0.34f, tip - 0.3f}, {0.0f, tip}, 0.1f));
    };
    // The argument is the height of the tip, with both arms falling 0.3 below it. The upper
    // chevron spans 0.08 to 0.38 and the lower one -0.26 to 0.04, before stroke width.
    return Union(chevron(0.38f), chevron(0.04f));
}

// Side view with the muzzle towards +x. The slide runs from x = -0.8 to 1.3, off-centre and beyond
// 1, so the shape needs a wide frame and is scaled by its caller.
float Pistol(Vector2 q) {
    const float slide = P::RoundBox(q, {0.25f, 0.42f}, {1.05f, 0.2f}, 0.05f);
    const float grip = P::Polygon(q, {{-0.72f, 0.25f}, {-0.12f, 0.25f}, {-0.3f, -0.8f}, {-0.86f, -0.8f}});
    const float guard = P::Arc(q, {0.08f, 0.1f}, 0.22f, 180.0f, 360.0f, 0.08f);
    const float sight = P::RoundBox(q, {1.15f, 0.66f}, {0.05f, 0.06f}, 0.02f);
    return Union(Union(slide, grip), Union(guard, sight));
}

// Side view with the muzzle towards +x, from the stock at -1.85 to the barrel's end at 1.8. Body,
// barrel, fore-end and grip are common to both rifles; `ak` selects the stock, the magazine and
// the parts on top.
float Rifle(Vector2 q, bool ak) {
    float d = P::RoundBox(q, {-0.15f, 0.18f}, {0.75f, 0.2f}, 0.04f);
    d = Union(d, P::RoundBox(q, {1.15f, 0.24f}, {0.65f, 0.06f}, 0.03f));
    d = Union(d, P::RoundBox(q, {0.72f, 0.22f}, {0.32f, 0.13f}, 0.05f));
    d = Union(d, P::Polygon(q, {{-0.55f, 0.05f}, {-0.28f, 0.05f}, {-0.4f, -0.55f}, {-0.64f, -0.55f}}));
    if (ak) {
        d = Union(d, P::Polygon(q, {{-0.9f, 0.34f}, {-0.9f, 0.02f}, {-1.85f, -0.34f}, {-1.85f, 0.14f}}));
        // The curved magazine.
        d = Union(d, P::Polygon(q, {{0.0f, 0.02f},
                                    {0.3f, 0.02f},
                                    {0.42f, -0.3f},
                                    {0.64f, -0.6f},
                                    {0.38f, -0.74f},
                                    {0.14f, -0.36f}}));
        // A thin rod above the barrel, with a gap between the two: the barrel's top is at 0.30 and
        // the rod is centred on 0.36.
        d = Union(d, P::Segment(q, {1.3f, 0.36f}, {1.7f, 0.36f}, 0.06f));
    } else {
        d = Union(d, P::Polygon(q, {{-0.9f, 0.32f}, {-0.9f, 0.0f}, {-1.85f, -0.22f}, {-1.85f, 0.32f}}));
        d = Union(d, P::Polygon(q, {{-0.02f, 0.02f}, {0.3f, 0.02f}, {0.38f, -0.62f}, {0.1f, -0.62f}}));
        // Carry handle and front sight.
        d = Union(d, Minus(P::RoundBox(q, {-0.2f, 0.5f}, {0.42f, 0.16f}, 0.06f),
                           P::RoundBox(q, {-0.2f, 0.45f}, {0.3f, 0.07f}, 0.03f)));
        d = Union(d, P::Polygon(q, {{1.22f, 0.3f}, {1.32f, 0.3f}, {1.3f, 0.52f}, {1.24f, 0.52f}}));
    }
    // The parts overlap on purpose. A union of overlapping distances leaves no seams, so a part
    // can be moved a little without opening a gap.
    return d;
}

// A rounded plate with horizontal grooves cut right through it, so whatever was painted underneath
// shows in the grooves. `half` is the plate's half size and should match the box used for its
// shadow.
float Pedal(Vector2 q, Vector2 half) {
    float d = P::RoundBox(q, {0, 0}, half, 0.18f);
    // Grooves start 0.3 above the bottom edge and repeat every 0.28 until 0.2 below the top. For
    // half.y = 0.96 they fall at -0.66, -0.38, -0.10, 0.18, 0.46 and 0.74, six in all. A taller
    // pedal gets more grooves, not wider spacing.
    for (float y = -half.y + 0.3f; y < half.y - 0.2f; y += 0.28f) {
        d = Minus(d, P::RoundBox(q, {0.0f, y}, {half.x - 0.2f, 0.045f}, 0.045f));
    }
    return d;
}

// What it takes to make one picture: its size in pixels, and the function that paints it on a
// painter created with that same size.
struct Recipe {
    int width;
    int height;
    // Runs after RecipeFor has returned, so it must hold copies of any local values it uses, never
    // references to them.
    std::function<void(P&)> paint;
};

// Maps a sprite to its recipe without painting anything. To add a sprite, add a case here; the
// atlas layout and texture rectangles then follow from the size given. Sizes affect both sharpness
// and the frame's proportions, so shapes placed by HalfExtent move when the aspect ratio changes.
Recipe RecipeFor(HudSprite sprite) {
    using S = HudSprite;
    switch (sprite) {
    case S::Pause:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        return Union(P::RoundBox(q, {-0.17f, 0}, {0.085f, 0.3f}, 0.03f),
                                     P::RoundBox(q, {0.17f, 0}, {0.085f, 0.3f}, 0.03f));
                    });
                }};
    case S::Camera:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        const float body = Union(P::RoundBox(q, {0, -0.06f}, {0.44f, 0.28f}, 0.08f),
                                                 P::RoundBox(q, {-0.14f, 0.24f}, {0.15f, 0.08f}, 0.03f));
                        // The cut of radius 0.19 is partly refilled by a disc of radius 0.1, which
                        // leaves a ring of the face showing as the lens. The disc has to be added
                        // after the cut, or the cut would remove it.
                        return Union(Minus(body, P::Circle(q, {0.02f, -0.06f}, 0.19f)),
                                     P::Circle(q, {0.02f, -0.06f}, 0.1f));
                    });
                }};
    case S::CarDoor:
        return {
            128, 128, [](P& p) {
                RoundFace(p, {0.2f, 0.42f, 0.75f, 0.75f}, {0.08f, 0.2f, 0.45f, 0.85f});
                Icon(p, [](Vector2 q) {
                    const float door = P::Polygon(
                        q,
                        {{-0.4f, -0.44f}, {0.38f, -0.44f}, {0.38f, 0.44f}, {-0.04f, 0.44f}, {-0.4f, 0.08f}});
                    const float window = P::Polygon(
                        q,
                        {{-0.26f, 0.06f}, {0.26f, 0.06f}, {0.26f, 0.33f}, {-0.01f, 0.33f}, {-0.26f, 0.1f}});
                    const float handle = P::Segment(q, {0.06f, -0.1f}, {0.24f, -0.1f}, 0.07f);
                    // Adding 0.02 shrinks the door and subtracting 0.02 enlarges the window, so
                    // the frame between them ends up 0.04 thinner than the listed corners suggest.
                    // The handle is a slot cut out of the door, not a part laid on it.
                    return Minus(Minus(door + 0.02f, window - 0.02f), handle);
                });
            }};
    case S::Jump:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        // Subtracting an offset from the sample moves the shape by that offset.
                        // The arrow goes up by 0.08, putting its foot at -0.34, clear of the
                        // ground line at -0.48.
                        return Union(Arrow(q - Vector2(0, 0.08f), 0.0f),
                                     P::Segment(q, {-0.34f, -0.48f}, {0.34f, -0.48f}, 0.08f));
                    });
                }};
    case S::Aim:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        float d = P::Ring(q, {0, 0}, 0.32f, 0.07f);
                        d = Union(d, P::Circle(q, {0, 0}, 0.055f));
                        for (int i = 0; i < 4; ++i) {
                            // Steps of 90 degrees give up, left, down and right. Each tick runs
                            // from 0.17 to 0.52 and so crosses the ring at 0.32.
                            const Vector2 dir = Rotate({0.0f, 1.0f}, 90.0f * static_cast<float>(i));
                            d = Union(d, P::Segment(q, dir * 0.17f, dir * 0.52f, 0.07f));
                        }
                        return d;
                    });
                }};
    case S::Fire:
        return {128, 128, [](P& p) {
                    RedFace(p);
                    // The corners are computed once here and copied into the shape function,
                    // instead of being rebuilt for each sample.
                    std::vector<Vector2> star;
                    for (int i = 0; i < 16; ++i) {
                        // Sixteen corners 22.5 degrees apart, alternating between radius 0.5 and
                        // 0.24, make a star with eight points: i = 0 is the tip straight up, i = 1
                        // the notch beside it.
                        const float r = (i % 2 == 0) ? 0.5f : 0.24f;
                        star.push_back(Rotate({0.0f, r}, 22.5f * static_cast<float>(i)));
                    }
                    Icon(p, [star](Vector2 q) {
                        return Minus(P::Polygon(q, star), P::Circle(q, {0, 0}, 0.12f));
                    });
                }};
    case S::Reload:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        const float end = 50.0f * Mathf::Deg2Rad;
                        const Vector2 e(Mathf::Cos(end) * 0.32f, Mathf::Sin(end) * 0.32f);
                        // This tangent points clockwise, the opposite sign to the one in
                        // TurnArrow. At 50 degrees it is about (0.77, -0.64), which puts the
                        // head's tip near (0.36, 0.12).
                        const Vector2 tangent(Mathf::Sin(end), -Mathf::Cos(end));
                        const Vector2 normal(Mathf::Cos(end), Mathf::Sin(end));
                        const float head =
                            P::Polygon(q, {e + tangent * 0.2f, e + normal * 0.16f, e - normal * 0.16f});
                        // The arc covers 270 degrees, from 70 to 340. The head sits at 50 degrees,
                        // just beyond the end at 70, and points away from the arc.
                        return Union(P::Arc(q, {0, 0}, 0.32f, 70.0f, 340.0f, 0.1f), head);
                    });
                }};
    case S::Bomb:
        return {128, 128, [](P& p) {
                    RedFace(p);
                    Icon(p, [](Vector2 q) {
                        // Body, neck and fuse. The fuse is a quarter circle around (0.4, 0.16)
                        // from 180 to 90 degrees, so it leaves near the neck at (0.24, 0.16) and
                        // ends at (0.4, 0.32).
                        return Union(Union(P::Circle(q, {-0.06f, -0.1f}, 0.3f),
                                           P::RoundBox(Rotate(q - Vector2(0.16f, 0.16f), -45.0f), {0, 0},
                                                       {0.08f, 0.1f}, 0.02f)),
                                     P::Arc(q, {0.4f, 0.16f}, 0.16f, 90.0f, 180.0f, 0.06f));
                    });
                    // A five-pointed star of ten alternating corners, centred on (0.4, 0.34) to
                    // sit on the fuse's end. If the fuse moves, this centre has to move with it.
                    // It is filled separately because Icon paints in white only.
                    std::vector<Vector2> spark;
                    for (int i = 0; i < 10; ++i) {
                        spark.push_back(Vector2(0.4f, 0.34f) + Rotate({0.0f, i % 2 == 0 ? 0.14f : 0.05f},
                                                                      36.0f * static_cast<float>(i)));
                    }
                    p.Fill([spark](Vector2 q) { return P::Polygon(q, spark); }, cAmber);
                }};
    case S::Close:
        return {96, 96, [](P& p) {
                    RedFace(p);
                    Icon(p, [](Vector2 q) {
                        return Union(P::Segment(q, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.14f),
                                     P::Segment(q, {-0.3f, 0.3f}, {0.3f, -0.3f}, 0.14f));
                    });
                }};
    case S::HeliUp:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        return Union(Triangle(q - Vector2(0, 0.1f), 0.0f, 0.8f),
                                     P::Segment(q, {-0.3f, -0.36f}, {0.3f, -0.36f}, 0.08f));
                    });
                }};
    case S::HeliDown:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        // The mirror image of HeliUp: the triangle is turned by 180 degrees and
                        // moved down, and the bar lies above it.
                        return Union(Triangle(q + Vector2(0, 0.1f), 180.0f, 0.8f),
                                     P::Segment(q, {-0.3f, 0.36f}, {0.3f, 0.36f}, 0.08f));
                    });
                }};
    case S::HeliYawLeft:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) { return TurnArrow(q, true); });
                }};
    case S::HeliYawRight:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) { return TurnArrow(q, false); });
                }};
    case S::HeliForward:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) { return DoubleChevron(q, 1.0f); });
                }};
    case S::HeliBack:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) { return DoubleChevron(q, -1.0f); });
                }};
    case S::HeliFire:
        return {
            128, 128, [](P& p) {
                RedFace(p);
                Icon(p, [](Vector2 q) {
                    // The missile is laid out along +x and then turned 45 degrees
                    // counter-clockwise, so its nose points up and to the right. All parts are
                    // measured from r, which keeps the numbers below unrotated.
                    const Vector2 r = Rotate(q, -45.0f);
                    float d = P::RoundBox(r, {-0.04f, 0}, {0.36f, 0.09f}, 0.09f);
                    d = Union(d, P::Polygon(r, {{0.28f, 0.09f}, {0.5f, 0.0f}, {0.28f, -0.09f}}));
                    d = Union(
                        d, P::Polygon(r, {{-0.4f, 0.0f}, {-0.22f, 0.0f}, {-0.36f, 0.24f}, {-0.46f, 0.24f}}));
                    d = Union(d, P::Polygon(
                                     r, {{-0.4f, 0.0f}, {-0.22f, 0.0f}, {-0.36f, -0.24f}, {-0.46f, -0.24f}}));
                    return d;
                });
            }};
    case S::Radio:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        float d = P::Circle(q, {-0.26f, -0.3f}, 0.15f);
                        d = Union(d, P::Circle(q, {0.26f, -0.2f}, 0.15f));
                        // Each stem stands 0.13 to the right of its note head's centre, just
                        // inside the head's radius of 0.15, so the two join. The right-hand note
                        // sits 0.1 higher, and the beam slopes to meet both stems.
                        d = Union(d, P::Segment(q, {-0.13f, -0.3f}, {-0.13f, 0.36f}, 0.06f));
                        d = Union(d, P::Segment(q, {0.39f, -0.2f}, {0.39f, 0.46f}, 0.06f));
                        return Union(d, P::Segment(q, {-0.13f, 0.36f}, {0.39f, 0.46f}, 0.1f));
                    });
                }};
    case S::Handbrake:
        return {128, 128, [](P& p) {
                    RoundFace(p);
                    Icon(p, [](Vector2 q) {
                        float d = P::Ring(q, {0, 0}, 0.44f, 0.07f);
                        d = Union(d, P::Segment(q, {-0.12f, -0.26f}, {-0.12f, 0.26f}, 0.1f));
                        // The bowl of a letter P: a half circle around (0, 0.1) with radius 0.15,
                        // whose ends at (0, 0.25) and (0, -0.05) are where the two short strokes
                        // below connect it to the stem.
                        d = Union(d, P::Arc(q, {0.0f, 0.1f}, 0.15f, -90.0f, 90.0f, 0.1f));
                        d = Union(d, P::Segment(q, {-0.12f, 0.25f}, {0.0f, 0.25f}, 0.1f));
                        d = Union(d, P::Segment(q, {-0.12f, -0.05f}, {0.0f, -0.05f}, 0.1f));
                        return d;
                    });
                }};
    case S::RoundFace:
        return {128, 128, [](P& p) { RoundFace(p); }};
    case S::CrouchIcon:
        // Painted without a round face, unlike the round buttons: only the icon and its shadow, on
        // a clear background.
        return {96, 96, [](P& p) {
                    Icon(p, [](Vector2 q) {
                        return Union(Union(P::Segment(q, {-0.5f, 0.3f}, {0.0f, -0.2f}, 0.2f),
                                           P::Segment(q, {0.0f, -0.2f}, {0.5f, 0.3f}, 0.2f)),
                                     P::Segment(q, {-0.5f, -0.6f}, {0.5f, -0.6f}, 0.14f));
                    });
                }};
    case S::WeaponFace:
        return {
            192, 104, [](P& p) {
                const P::Sdf box = FrameBox(p, 0.3f);
                p.Shadow(box, {0.0f, -0.03f}, 0.08f, cShadow);
                p.Fill(box, Vertical({0.16f, 0.19f, 0.24f, 0.62f}, {0.04f, 0.05f, 0.07f, 0.72f}));
                p.Fill([box](Vector2 q) { return Mathf::Abs(box(q) + 0.05f) - 0.025f; },
                       UiColor(1, 1, 1, 0.5f));
                // Measured from the right edge, so the swap arrows keep their distance from it if
                // the picture's width changes.
                const Vector2 corner(p.HalfExtent().x - 0.3f, 0.58f);
                p.Fill(
                    [corner](Vector2 q) {
                        // Multiplying the sample by 3.2 draws the arrows at 1/3.2 of their listed
                        // size, the tip at 0.55 landing about 0.17 from the corner point. The
                        // result is divided by 3.2 again to bring distances back to frame units;
                        // without that the soft edge would shrink along with the shape.
                        const Vector2 m = (q - corner) * 3.2f;
                        return Union(Union(P::Segment(m, {-0.4f, 0.18f}, {0.35f, 0.18f}, 0.12f),
                                           P::Polygon(m, {{0.55f, 0.18f}, {0.28f, 0.42f}, {0.28f, -0.06f}})),
                                     Union(P::Segment(m, {0.4f, -0.22f}, {-0.35f, -0.22f}, 0.12f),
                                           P::Polygon(
                                               m, {{-0.55f, -0.22f}, {-0.28f, 0.02f}, {-0.28f, -0.46f}}))) /
                               3.2f;
                    },
                    cAmber);
            }};
    case S::WeaponFrame:
        return {192, 104, [](P& p) {
                    const P::Sdf box = FrameBox(p, 0.3f);
                    // Only a thin line, from 0.11 to 0.13 inside the frame's edge, with nothing
                    // filled behind it. WeaponFace uses the same box, and its rim ends at 0.075,
                    // so the two lines would not overlap.
                    p.Fill([box](Vector2 q) { return Mathf::Abs(box(q) + 0.12f) - 0.01f; },
                           UiColor(1, 1, 1, 0.18f));
                }};
    case S::Pistol:
        // Scaling the sample by 1.1 makes the pistol smaller, its muzzle going from 1.3 to about
        // 1.18. The rifles use 0.95 and grow instead, the stock reaching from 1.85 to about 1.95.
        // The division keeps the distances in frame units.
        return {176, 88, [](P& p) { Icon(p, [](Vector2 q) { return Pistol(q * 1.1f) / 1.1f; }); }};
    case S::M4:
        return {176, 88, [](P& p) { Icon(p, [](Vector2 q) { return Rifle(q * 0.95f, false) / 0.95f; }); }};
    case S::AK:
        return {176, 88, [](P& p) { Icon(p, [](Vector2 q) { return Rifle(q * 0.95f, true) / 0.95f; }); }};
    case S::SteerLeft:
    case S::SteerRight: {
        // The triangle points up by default, so a quarter turn counter-clockwise points it left.
        // The angle is captured by value because the recipe outlives this block.
        const float angle = sprite == S::SteerLeft ? 90.0f : -90.0f;
        return {160, 160, [angle](P& p) {
                    const P::Sdf box = FrameBox(p, 0.3f);
                    p.Shadow(box, {0.0f, -0.03f}, 0.08f, cShadow);
                    p.Fill(box, Vertical({0.16f, 0.19f, 0.24f, 0.6f}, {0.04f, 0.05f, 0.07f, 0.7f}));
                    p.Fill([box](Vector2 q) { return Mathf::Abs(box(q) + 0.05f) - 0.025f; },
                           UiColor(1, 1, 1, 0.5f));
                    Icon(p, [angle](Vector2 q) { return Triangle(q, angle, 1.1f); });
                }};
    }
    case S::GasPedal:
        return {120, 200, [](P& p) {
                    const Vector2 half = p.HalfExtent() - Vector2(0.04f, 0.04f);
                    // The shadow uses the plain plate without grooves, so it also lies under the
                    // cuts and darkens them.
                    p.Shadow(
                        [half](Vector2 q) {
                            return P::RoundBox(q, {0, 0}, half, 0.18f);
                        },
                        {0.0f, -0.04f}, 0.1f, cShadow);
                    p.Fill([half](Vector2 q) { return Pedal(q, half); },
                           Vertical({0.86f, 0.88f, 0.9f, 0.92f}, {0.5f, 0.53f, 0.57f, 0.92f}, half.y));
                    p.Fill(
                        [half](Vector2 q) {
                            // A coloured strip from 0.05 to 0.15 above the plate's lower edge,
                            // below the first groove, which starts at 0.255. It is green here and
                            // red on the brake, the two pedals being otherwise painted alike.
                            return P::RoundBox(q, {0, -half.y + 0.1f}, {half.x - 0.1f, 0.05f}, 0.04f);
                        },
                        UiColor(0.2f, 0.75f, 0.35f, 1.0f));
                }};
    case S::BrakePedal:
        return {150, 140, [](P& p) {
                    const Vector2 half = p.HalfExtent() - Vector2(0.04f, 0.04f);
                    p.Shadow(
                        [half](Vector2 q) {
                            return P::RoundBox(q, {0, 0}, half, 0.18f);
                        },
                        {0.0f, -0.04f}, 0.1f, cShadow);
                    p.Fill([half](Vector2 q) { return Pedal(q, half); },
                           Vertical({0.86f, 0.88f, 0.9f, 0.92f}, {0.5f, 0.53f, 0.57f, 0.92f}, half.y));
                    p.Fill(
                        [half](Vector2 q) {
                            return P::RoundBox(q, {0, -half.y + 0.1f}, {half.x - 0.1f, 0.05f}, 0.04f);
                        },
                        UiColor(0.85f, 0.22f, 0.2f, 1.0f));
                }};
    case S::StickArea:
        return {
            224, 192, [](P& p) {
                const P::Sdf box = FrameBox(p, 0.35f);
                p.Fill(box, UiColor(0.0f, 0.0f, 0.0f, 0.12f));
                p.Fill([box](Vector2 q) { return Mathf::Abs(box(q) + 0.02f) - 0.01f; },
                       UiColor(1, 1, 1, 0.14f));
                p.Fill([](Vector2 q) { return P::Ring(q, {0, 0}, 0.5f, 0.035f); }, UiColor(1, 1, 1, 0.35f));
                p.Fill([](Vector2 q) { return P::Circle(q, {0, 0}, 0.46f); }, UiColor(1, 1, 1, 0.06f));
            }};
    case S::StickKnob:
        return {
            128, 128, [](P& p) {
                p.Shadow(
                    [](Vector2 q) {
                        return P::Circle(q, {0, 0}, 0.5f);
                    },
                    {0.0f, -0.05f}, 0.14f, cShadow);
                p.Fill([](Vector2 q) { return P::Ring(q, {0, 0}, 0.86f, 0.08f); }, UiColor(1, 1, 1, 0.7f));
                p.Fill(
                    [](Vector2 q) {
                        return P::Circle(q, {0, 0}, 0.5f);
                    },
                    Vertical({1, 1, 1, 0.95f}, {0.78f, 0.8f, 0.84f, 0.95f}, 0.5f));
            }};
    case S::MapDisc:
        return {256, 256, [](P& p) {
                    p.Fill(
                        [](Vector2 q) {
                            return P::Circle(q, {0, 0}, 0.97f);
                        },
                        UiColor(0.17f, 0.21f, 0.24f, 0.92f));
                    p.Fill(
                        [](Vector2 q) {
                            // Repeat folds x into cells 0.5 wide, and the rest measures the
                            // distance from a cell's middle, giving stripes 0.07 wide. Their
                            // centres are where x + 0.2 equals 0.25 plus a multiple of 0.5: at
                            // -0.95, -0.45, 0.05 and 0.55. The horizontal stripes are shifted
                            // differently, to -0.85, -0.35, 0.15 and 0.65.
                            const float gx = Mathf::Abs(Mathf::Repeat(q.x + 0.2f, 0.5f) - 0.25f) - 0.035f;
                            const float gy = Mathf::Abs(Mathf::Repeat(q.y + 0.1f, 0.5f) - 0.25f) - 0.035f;
                            // The minimum joins both sets of stripes; the maximum with the circle
                            // clips them just inside the disc's edge at 0.97.
                            return Mathf::Max(Mathf::Min(gx, gy), P::Circle(q, {0, 0}, 0.96f));
                        },
                        UiColor(0.45f, 0.5f, 0.55f, 0.7f));
                }};
    case S::MapFrame:
        return {
            256, 256, [](P& p) {
                p.Shadow(
                    [](Vector2 q) {
                        return P::Ring(q, {0, 0}, 0.96f, 0.06f);
                    },
                    {0.0f, -0.01f}, 0.05f, cShadow);
                p.Fill([](Vector2 q) { return P::Ring(q, {0, 0}, 0.96f, 0.055f); }, UiColor(1, 1, 1, 0.9f));
                p.Fill(
                    [](Vector2 q) {
                        // A red marker at the top of the ring. It is part of the frame picture, so
                        // it turns only if the frame itself is turned.
                        return P::Polygon(q, {{0.0f, 1.0f}, {-0.07f, 0.88f}, {0.07f, 0.88f}});
                    },
                    UiColor(0.85f, 0.22f, 0.2f, 1.0f));
            }};
    case S::MapArrow:
        return {64, 64, [](P& p) {
                    // Static, so the lambdas below can use it without capturing it and the corner
                    // list is built once. The last corners make a notch in the tail.
                    static const Vector2 shape[] = {
                        {0.0f, 0.8f}, {0.58f, -0.62f}, {0.0f, -0.3f}, {-0.58f, -0.62f}};
                    // The outline is the same polygon grown by 0.12 and painted first; the amber
                    // one then covers all but that margin.
                    p.Fill([](Vector2 q) { return P::Polygon(q, shape) - 0.12f; },
                           UiColor(0.05f, 0.05f, 0.08f, 0.85f));
                    p.Fill([](Vector2 q) { return P::Polygon(q, shape); }, cAmber);
                }};
    case S::GoalPointer:
        return {96, 96, [](P& p) {
                    static const Vector2 shape[] = {
                        {0.0f, 0.85f}, {0.7f, -0.55f}, {0.0f, -0.22f}, {-0.7f, -0.55f}};
                    p.Shadow([](Vector2 q) { return P::Polygon(q, shape) - 0.1f; }, {0.0f, -0.05f}, 0.1f,
                             cShadow);
                    p.Fill([](Vector2 q) { return P::Polygon(q, shape) - 0.1f; }, UiColor(1, 1, 1, 0.95f));
                    p.Fill([](Vector2 q) { return P::Polygon(q, shape); }, UiColor(0.95f, 0.1f, 0.08f, 1.0f));
                }};
    case S::ClockBadge:
        return {
            192, 64, [](P& p) {
                Pill(p, {0.1f, 0.11f, 0.14f, 0.78f}, {0.03f, 0.03f, 0.05f, 0.82f}, UiColor(1, 1, 1, 0.3f));
            }};
    case S::Banner:
        return {512, 128, [](P& p) {
                    const Vector2 half = p.HalfExtent();
                    // Dark in the middle, clear at the ends, with a thin gold rule along both edges.
                    const auto fade = [half](Vector2 q, float alpha) {
                        // Opacity is full while |x| is within 0.55 of the half width, then falls
                        // evenly to zero at the ends. At 0.775 of the half width the factor is
                        // 0.5, so the dark fill's 0.72 becomes 0.36.
                        return alpha * Mathf::Clamp01((half.x - Mathf::Abs(q.x)) / (half.x * 0.45f));
                    };
                    p.Fill([half](Vector2 q) { return Mathf::Abs(q.y) - half.y * 0.86f; },
                           [fade](Vector2 q) { return UiColor(0.03f, 0.03f, 0.05f, fade(q, 0.72f)); });
                    // The inner absolute value mirrors the rule to both edges, the outer one makes
                    // it a line: 0.025 to either side of 0.9 of the half height, just outside the
                    // dark band that stops at 0.86.
                    p.Fill([half](Vector2 q) { return Mathf::Abs(Mathf::Abs(q.y) - half.y * 0.9f) - 0.025f; },
                           [fade](Vector2 q) { return UiColor(1.0f, 0.8f, 0.35f, fade(q, 0.9f)); });
                }};
    case S::Crosshair:
        return {64, 64, [](P& p) {
                    const auto shape = [](Vector2 q) {
                        float d = P::Circle(q, {0, 0}, 0.08f);
                        for (int i = 0; i < 4; ++i) {
                            const Vector2 dir = Rotate({0.0f, 1.0f}, 90.0f * static_cast<float>(i));
                            d = Union(d, P::Segment(q, dir * 0.3f, dir * 0.82f, 0.09f));
                        }
                        return d;
                    };
                    // The shape grown by 0.07 in translucent black lies under the light one, so
                    // the crosshair keeps an outline against bright scenery.
                    p.Fill([shape](Vector2 q) { return shape(q) - 0.07f; }, UiColor(0, 0, 0, 0.6f));
                    p.Fill(shape, cIcon);
                }};
    case S::MenuPill:
        return {
            384, 84, [](P& p) {
                Pill(p, {0.26f, 0.52f, 0.88f, 0.95f}, {0.12f, 0.31f, 0.64f, 0.95f}, UiColor(1, 1, 1, 0.35f));
            }};
    case S::YesPill:
        return {
            256, 84, [](P& p) {
                Pill(p, {0.28f, 0.72f, 0.38f, 0.96f}, {0.12f, 0.48f, 0.22f, 0.96f}, UiColor(1, 1, 1, 0.35f));
            }};
    case S::NoPill:
        return {
            256, 84, [](P& p) {
                Pill(p, {0.36f, 0.38f, 0.42f, 0.95f}, {0.2f, 0.21f, 0.24f, 0.95f}, UiColor(1, 1, 1, 0.3f));
            }};
    case S::PlayPill:
        return {
            400, 112, [](P& p) {
                Pill(p, {1.0f, 0.72f, 0.22f, 0.98f}, {0.9f, 0.45f, 0.08f, 0.98f}, UiColor(1, 1, 1, 0.45f));
            }};
    case S::LinkPill:
        return {
            320, 68, [](P& p) {
                Pill(p, {0.1f, 0.12f, 0.15f, 0.55f}, {0.05f, 0.06f, 0.08f, 0.65f}, UiColor(1, 1, 1, 0.3f));
            }};
    case S::DialogPanel:
        return {480, 256, [](P& p) { Panel(p); }};
    case S::PausePanel:
        return {352, 400, [](P& p) { Panel(p); }};
    case S::SettingsPanel:
        return {624, 464, [](P& p) { Panel(p); }};
    case S::TopShade:
        return {8, 64, [](P& p) {
                    // A constant negative distance counts as deep inside everywhere, so the whole
                    // frame is filled with no soft edge. The shade varies only with height, which
                    // is why 8 pixels of width are enough.
                    p.Fill([](Vector2) { return -10.0f; },
                           Vertical({0.0f, 0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f, 0.0f}, p.HalfExtent().y));
                }};
    case S::StartShade:
        return {8, 128, [](P& p) {
                    const float h = p.HalfExtent().y;
                    p.Fill([](Vector2) { return -10.0f; },
                           [h](Vector2 q) {
                               const float t = Mathf::Abs(q.y / h);
                               // Darkest at the edges and light around the middle. The lower half
                               // reaches 0.85 at the bottom, the upper half 0.6 at the top.
                               // Halfway out, t = 0.5, the values are 0.325 below and about 0.16
                               // above, since the cube stays low for longer.
                               const float a = q.y < 0.0f ? 0.15f + 0.7f * t * t : 0.1f + 0.5f * t * t * t;
                               return UiColor(0.02f, 0.03f, 0.06f, a);
                           });
                }};
    case S::Backdrop:
        return {8, 8, [](P& p) { p.Fill([](Vector2) { return -10.0f; }, UiColor(1, 1, 1, 1)); }};
    case S::SliderTrack:
        return {
            256, 32, [](P& p) {
                // Darker at the top than at the bottom, the reverse of the other pills, so the
                // track looks sunken instead of raised.
                Pill(p, {0.02f, 0.03f, 0.05f, 0.75f}, {0.1f, 0.12f, 0.15f, 0.75f}, UiColor(1, 1, 1, 0.22f));
            }};
    case S::SliderFill:
        return {480, 32, [](P& p) {
                    Pill(p, {1.0f, 0.8f, 0.3f, 1.0f}, {0.92f, 0.55f, 0.1f, 1.0f}, UiColor(1, 1, 1, 0.3f));
                }};
    case S::SliderHandle:
        return {64, 64, [](P& p) {
                    p.Shadow(
                        [](Vector2 q) {
                            return P::Circle(q, {0, 0}, 0.8f);
                        },
                        {0.0f, -0.06f}, 0.16f, cShadow);
                    p.Fill(
                        [](Vector2 q) {
                            return P::Circle(q, {0, 0}, 0.82f);
                        },
                        Vertical({1, 1, 1, 1}, {0.82f, 0.84f, 0.88f, 1}, 0.82f));
                }};
    case S::Count:
        break;
    }
    // Count, or a value outside the enum, gets a tiny picture with nothing painted on it, so
    // callers always receive a recipe they can run. The switch has no default label, which lets
    // compilers warn when a new sprite has no case.
    return {4, 4, [](P&) {}};
}

/// The settings-choice faces: the chosen one lit amber, the other dark glass.
std::shared_ptr<eng::Texture> ChoiceFace(bool selected) {
    // Both faces have the same size, so exchanging one for the other does not change the picture's
    // proportions.
    P p(200, 76);
    if (selected) {
        Pill(p, {1.0f, 0.76f, 0.26f, 0.98f}, {0.88f, 0.5f, 0.08f, 0.98f}, UiColor(1, 1, 1, 0.5f));
    } else {
        Pill(p, {0.2f, 0.22f, 0.26f, 0.85f}, {0.1f, 0.11f, 0.13f, 0.85f}, UiColor(1, 1, 1, 0.25f));
    }
    // A texture of its own, not a region of the atlas, so it can be used whole without a texture
    // rectangle.
    return eng::Texture::FromImage(p.ToImage());
}

} // namespace

const HudArt& HudArt::Shared() {
    // Built on the first call and kept until the program ends; C++ guarantees one construction
    // even if threads race here. That first call carries the whole cost of painting and uploading.
    static const HudArt art;
    return art;
}

HudArt::HudArt() {
    constexpr int cAtlasWidth = 1024;
    constexpr int cPad = 2;
    // Relies on the enum running from 0 without gaps and on Count coming last, since the sprite's
    // value is the index into pictures, slots and mSprites alike.
    const size_t count = static_cast<size_t>(HudSprite::Count);
    std::vector<eng::Image> pictures;
    pictures.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const Recipe recipe = RecipeFor(static_cast<HudSprite>(i));
        P painter(recipe.width, recipe.height);
        recipe.paint(painter);
        pictures.push_back(painter.ToImage());
    }

    // Shelf packing, tallest first.
    std::vector<size_t> order(count);
    // Indices are sorted, not the pictures, so pictures[i] still belongs to sprite i afterwards.
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort keeps sprites of equal height in enum order, which makes the layout the same
    // on each run.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pictures[a].Height() > pictures[b].Height(); });
    struct Slot {
        int x = 0;
        int y = 0;
    };
    std::vector<Slot> slots(count);
    int x = cPad;
    int y = cPad;
    int shelf = 0;
    for (const size_t i : order) {
        const eng::Image& pic = pictures[i];
        // Opens a new shelf when the picture and its padding would pass the right edge. The 624
        // and 352 wide panels share the first shelf and leave x at 982, so the next picture, 256
        // wide or more, starts the second at y = 2 + 464 + 2 = 468. A single picture may be at
        // most 1020 wide, because a new shelf does not check again.
        if (x + pic.Width() + cPad > cAtlasWidth) {
            x = cPad;
            y += shelf + cPad;
            shelf = 0;
        }
        slots[i] = {x, y};
        x += pic.Width() + cPad;
        shelf = std::max(shelf, pic.Height());
    }
    // Known only after all pictures are placed, so the atlas image cannot be created earlier. It
    // is just as tall as the shelves need and is not rounded up.
    const int height = y + shelf + cPad;

    mAtlas = eng::Image(cAtlasWidth, height);
    for (size_t i = 0; i < count; ++i) {
        const eng::Image& pic = pictures[i];
        for (int row = 0; row < pic.Height(); ++row) {
            // Copies row by row because an atlas row is longer than a picture row. Pixels take 4
            // bytes each: for a slot at (628, 2), row 0 starts at (2 * 1024 + 628) * 4 = 10704.
            // The packing above keeps each copy inside the atlas and clear of its neighbours.
            std::memcpy(
                &mAtlas.Pixels()[(static_cast<size_t>(slots[i].y + row) * cAtlasWidth + slots[i].x) * 4],
                &pic.Pixels()[static_cast<size_t>(row) * static_cast<size_t>(pic.Width()) * 4],
                static_cast<size_t>(pic.Width()) * 4);
        }
    }
    // One texture shared by all the sprites below. The source image stays in mAtlas after the
    // upload.
    const std::shared_ptr<eng::Texture> texture = eng::Texture::FromImage(mAtlas);
    const float w = static_cast<float>(cAtlasWidth);
    const float h = static_cast<float>(height);
    for (size_t i = 0; i < count; ++i) {
        // For the 624 by 464 panel at slot (2, 2), the rect starts at u = 2.5 / 1024 and is 623 /
        // 1024 wide; in v it starts at 1 - 465.5 / h and is 463 / h high, so its top is at 1 - 2.5
        // / h, the centre of the picture's first row.
        const float px = static_cast<float>(slots[i].x);
        const float py = static_cast<float>(slots[i].y);
        const float pw = static_cast<float>(pictures[i].Width());
        const float ph = static_cast<float>(pictures[i].Height());
        // Texture v runs up from the bottom row; the atlas rows run down from the top. The rect runs
        // between the outer texels' centres, so stretched art never blends in its neighbours' padding.
        mSprites[i] = {
            texture,
            eng::UiRect((px + 0.5f) / w, 1.0f - (py + ph - 0.5f) / h, (pw - 1.0f) / w, (ph - 1.0f) / h),
            pictures[i].Width(), pictures[i].Height()};
    }
    mSelected = ChoiceFace(true);
    mUnselected = ChoiceFace(false);
}

} // namespace world
