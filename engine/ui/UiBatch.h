// The UI of one frame as screen-space triangles grouped into runs that share a texture.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/UiColor.h"

#include <memory>
#include <vector>

namespace eng {

class Texture;

/// One corner of a UI triangle: screen pixels (bottom-left origin), texture coordinate, colour, and where
/// it sits in its quad from (-1,-1) at the lower-left corner to (1,1) at the upper-right (the circle
/// mask's coordinate).
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    UiColor color;
    Vector2 local;
};

/// What a run samples: plain white (colour only), the font atlas (coverage as alpha) or a texture.
enum class UiSource { White, FontAtlas, Texture };

/// Geometry built on the CPU by the graphics and handed to the renderer; consecutive quads with the same
/// source share one run, so one draw call covers them.
class UiBatch {
public:
    struct Run {
        UiSource source = UiSource::White;
        std::shared_ptr<Texture> texture;
        int firstVertex = 0;
        int vertexCount = 0;
        /// Its quads show only the ellipse inscribed in each, with a one-pixel soft edge.
        bool circleMask = false;
    };

    /// Adds a quad from its four corners, counter-clockwise from the lower-left, with the texture
    /// coordinates of the lower-left and upper-right corners. A circle-masked quad keeps only its
    /// inscribed ellipse.
    void AddQuad(const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax, UiColor color, UiSource source,
                 const std::shared_ptr<Texture>& texture = nullptr, bool circleMask = false);
    const std::vector<UiVertex>& Vertices() const { return mVertices; }
    const std::vector<Run>& Runs() const { return mRuns; }
    int QuadCount() const { return static_cast<int>(mVertices.size() / 6); }
    void Clear();

private:
    std::vector<UiVertex> mVertices;
    std::vector<Run> mRuns;
};

} // namespace eng
