// Quad accumulation with run merging.
#include "engine/ui/UiBatch.h"

namespace eng {

void UiBatch::AddQuad(const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax, UiColor color,
                      UiSource source, const std::shared_ptr<Texture>& texture, bool circleMask) {
    // Comparing with the last run alone keeps the draw order: quads of sources A, B, A make three
    // runs, since merging both A quads would change what covers B.
    if (mRuns.empty() || mRuns.back().source != source || mRuns.back().texture != texture ||
        mRuns.back().circleMask != circleMask) {
        mRuns.push_back({source, texture, static_cast<int>(mVertices.size()), 0, circleMask});
    }
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const Vector2 locals[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Two triangles share the diagonal from corner 0 to 2, hence six vertices per quad.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        mVertices.push_back({corners[i], uvs[i], color, locals[i]});
    }
    mRuns.back().vertexCount += 6;
}

void UiBatch::Clear() {
    mVertices.clear();
    mRuns.clear();
}

} // namespace eng
