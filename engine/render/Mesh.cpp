// Mesh data edits and the interleaved vertex buffer the shaders read.
#include "engine/render/Mesh.h"

#include "engine/render/GraphicsDevice.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// 32 bytes a vertex; colours travel as bytes since scene colours are 8-bit precise anyway.
struct GpuVertex {
    // Bind takes its stride and offsets from this struct with sizeof and offsetof, so fields may
    // be reordered freely, but a changed type or element count needs the matching attribute call
    // there changed too.
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// Clamping comes first because a value outside 0 to 1 would not fit the byte: 1.5 gives 255, not a
// wrapped number. Rounding goes to the nearest step, so 0.5 becomes 127.5 and then 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Copies the lists and bounds but no GL names, since two meshes owning the same buffers would both
// delete them. The copy starts with its own version and no upload, so its first Bind makes its own
// buffers. The dynamic and let-go settings are not carried over either.
Mesh::Mesh(const Mesh& other)
    : mName(other.mName), mVertices(other.mVertices), mNormals(other.mNormals), mColors(other.mColors),
      mUVs(other.mUVs), mIndices(other.mIndices), mFarIndices(other.mFarIndices),
      mDistantIndices(other.mDistantIndices), mBounds(other.mBounds) {}

Mesh::~Mesh() {
    ReleaseGpu();
}

// Names are deleted only in the context generation they were made in: after a context change the
// same numbers may belong to other objects. In either case the mesh forgets them, and the zero
// capacities match having no storage.
void Mesh::ReleaseGpu() {
    if (mVao != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        const GLuint vao = mVao;
        const GLuint buffers[2] = {mVbo, mIbo};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, buffers);
    }
    mVao = mVbo = mIbo = 0;
    mVboCapacity = mIboCapacity = 0;
}

// Every edit of the lists must end here. Bind and FarMesh compare this counter with the version
// they last worked from, and without the bump they would go on using the old data.
void Mesh::Touch() {
    ++mVersion;
}

// The other lists stay as they are, so their lengths may differ from the new vertex count until
// they are set as well; Bind fills any gaps with defaults.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    mVertices = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    mNormals = std::move(normals);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    mColors = std::move(colors);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    mUVs = std::move(uvs);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    mIndices = std::move(indices);
    Touch();
}

void Mesh::SetFarTriangles(std::vector<uint32_t> indices) {
    mFarIndices = std::move(indices);
    Touch();
}

void Mesh::SetDistantTriangles(std::vector<uint32_t> indices) {
    mDistantIndices = std::move(indices);
    Touch();
}

// The result is cached against the version, so calls between edits cost nothing. The returned mesh
// stays owned by this one and must not outlive it.
Mesh* Mesh::FarMesh() {
    if (mFarIndices.empty()) {
        return nullptr;
    }
    if (mFarMesh && mFarMeshVersion == mVersion) {
        return mFarMesh.get();
    }
    if (!mFarMesh) {
        mFarMesh = std::make_unique<Mesh>(mName + " from afar");
    }
    // The same Mesh object is refilled rather than replaced, so pointers handed out earlier stay
    // valid and its GL buffers can be used again. SetPicked bumps the far mesh's own version,
    // which makes its next Bind upload.
    mFarMesh->SetPicked(mVertices, mNormals, mColors, mUVs, mFarIndices);
    mFarMeshVersion = mVersion;
    return mFarMesh.get();
}

// Every index must be below vertices.size(), since it is used unchecked in both remap and
// vertices. The new lists are built aside and moved in at the end, so the inputs are read in full
// before this mesh changes.
void Mesh::SetPicked(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                     const std::vector<Color>& colors, const std::vector<Vector2>& uvs,
                     const std::vector<uint32_t>& indices) {
    constexpr uint32_t cUnused = 0xffffffffu;
    std::vector<uint32_t> remap(vertices.size(), cUnused);
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Color> c;
    std::vector<Vector2> t;
    std::vector<uint32_t> used;
    used.reserve(indices.size());
    for (const uint32_t i : indices) {
        // A vertex is copied the first time an index names it and reused after that, so new
        // vertices stand in order of first use. Indices 7, 2, 7 copy vertices 7 and 2 and become
        // 0, 1, 0.
        if (remap[i] == cUnused) {
            remap[i] = static_cast<uint32_t>(v.size());
            v.push_back(vertices[i]);
            n.push_back(i < normals.size() ? normals[i] : Vector3::Up());
            c.push_back(i < colors.size() ? colors[i] : Color::White());
            t.push_back(i < uvs.size() ? uvs[i] : Vector2{});
        }
        used.push_back(remap[i]);
    }
    SetData(std::move(v), std::move(n), std::move(c), std::move(t), std::move(used));
}

void Mesh::SetData(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Color> colors,
                   std::vector<Vector2> uvs, std::vector<uint32_t> indices) {
    mVertices = std::move(vertices);
    mNormals = std::move(normals);
    mColors = std::move(colors);
    mUVs = std::move(uvs);
    mIndices = std::move(indices);
    // The far and distant indices point into the old vertices and would pick wrong or absent ones
    // from the new list.
    mFarIndices.clear();
    mDistantIndices.clear();
    RecalculateBounds();
    Touch();
}

// The GL buffers are kept: Bind returns false while the lists are empty, and a later refill can
// use the same names.
void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mColors.clear();
    mUVs.clear();
    mIndices.clear();
    mFarIndices.clear();
    mDistantIndices.clear();
    mBounds = Bounds::Empty();
    Touch();
}

// Works from the main triangles only, and sums into a zeroed list with one entry per vertex. The
// old normals are replaced, not blended in.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(mVertices.size());
    // The i + 2 test leaves out one or two spare indices at the end that make no whole triangle.
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        const uint32_t a = mIndices[i];
        const uint32_t b = mIndices[i + 1];
        const uint32_t c = mIndices[i + 2];
        if (a >= mVertices.size() || b >= mVertices.size() || c >= mVertices.size()) {
            continue;
        }
        // Area-weighted: the cross product's length is twice the triangle's area.
        const Vector3 n = Vector3::Cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        // A zero sum has no direction to normalise. It occurs for vertices that no triangle uses,
        // for triangles without area and for faces that cancel out, and these get the up vector.
        n = n.SqrMagnitude() > 0.0f ? n.Normalized() : Vector3::Up();
    }
    mNormals = std::move(normals);
    Touch();
}

// There is no Touch here because the bounds are not part of the GPU copy.
void Mesh::RecalculateBounds() {
    mBounds = Bounds::Empty();
    if (mVertices.empty()) {
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = mVertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : mVertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    mBounds = Bounds::FromMinMax(lo, hi);
}

// Everything is gathered in local lists and handed over at the end, so this mesh may itself be one
// of the pieces.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& pieces) {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> far;
    std::vector<uint32_t> distant;
    bool anyFar = false;
    bool anyDistant = false;
    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh) {
            continue;
        }
        const Mesh& source = *piece.mesh;
        const Matrix4x4& m = piece.transform;
        // Under uneven scaling the plain matrix would tilt normals off their surface. With x
        // doubled, a normal along (1, 1, 0) must turn towards (0.5, 1, 0), which the inverse
        // transpose gives before normalising.
        const Matrix4x4 normalMatrix = m.Inverse().Transpose();
        const Vector3 x = m.MultiplyVector(Vector3::Right());
        const Vector3 y = m.MultiplyVector(Vector3::Up());
        const Vector3 z = m.MultiplyVector(Vector3::Forward());
        // The sign of this triple product tells whether the matrix flips handedness. A scale of -1
        // on one axis flips it, and on two axes it flips back.
        const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
        // Taken before this piece's vertices are added: after a first piece of 4 vertices, index 2
        // of the second becomes 6.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (size_t i = 0; i < source.mVertices.size(); ++i) {
            vertices.push_back(m.MultiplyPoint3x4(source.mVertices[i]));
            const Vector3 n = i < source.mNormals.size() ? source.mNormals[i] : Vector3::Up();
            normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
            colors.push_back(i < source.mColors.size() ? source.mColors[i] : Color::White());
            uvs.push_back(i < source.mUVs.size() ? source.mUVs[i] : Vector2{});
        }
        // A mirrored piece has its last two corners swapped, so 0, 1, 2 is written as 0, 2, 1 and
        // the winding still faces out.
        const auto append = [&](const std::vector<uint32_t>& from, std::vector<uint32_t>& to) {
            for (size_t i = 0; i + 2 < from.size(); i += 3) {
                to.push_back(base + from[i]);
                to.push_back(base + from[mirrored ? i + 2 : i + 1]);
                to.push_back(base + from[mirrored ? i + 1 : i + 2]);
            }
        };
        append(source.mIndices, indices);
        // The far version of the whole is each piece's far version, or the piece itself if it has none.
        anyFar = anyFar || !source.mFarIndices.empty();
        const std::vector<uint32_t>& farOfPiece =
            source.mFarIndices.empty() ? source.mIndices : source.mFarIndices;
        // Filled for every piece even while none has far triangles, because a later piece may have
        // them and the far list must then hold the earlier pieces too.
        append(farOfPiece, far);
        anyDistant = anyDistant || !source.mDistantIndices.empty();
        append(source.mDistantIndices.empty() ? farOfPiece : source.mDistantIndices, distant);
    }
    // This has to come before the far and distant lists are set, as SetData clears both.
    SetData(std::move(vertices), std::move(normals), std::move(colors), std::move(uvs), std::move(indices));
    // Distant triangles alone also bring in the far list, which then repeats the pieces' main
    // triangles.
    if (anyFar || anyDistant) {
        SetFarTriangles(std::move(far));
    }
    if (anyDistant) {
        SetDistantTriangles(std::move(distant));
    }
}

// On true the vertex array is left bound for the caller's draw. On false nothing has been bound,
// so the caller must not draw.
bool Mesh::Bind() {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    // Tested ahead of the empty-list check below, which would otherwise turn away a mesh that can
    // still be drawn from its buffers.
    if (mLetGo) {
        // Its lists are gone: only the buffers of the context they were uploaded to can draw it.
        if (mGeneration != generation || mVao == 0) {
            return false;
        }
        glBindVertexArray(mVao);
        return true;
    }
    if (generation == 0 || mIndices.empty() || mVertices.empty()) {
        return false;
    }
    if (mGeneration != generation) {
        // The old names belonged to a context that is gone.
        mVao = mVbo = mIbo = 0;
        mVboCapacity = mIboCapacity = 0;
        // Version numbers start at 1 and only grow, so 0 never matches and forces a fresh upload.
        mUploadedVersion = 0;
    }
    if (mVao == 0) {
        GLuint vao = 0;
        GLuint buffers[2] = {0, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        mVao = vao;
        mVbo = buffers[0];
        mIbo = buffers[1];
        mGeneration = generation;
        // The vertex array must be bound first: it records the index buffer binding, and each
        // attribute call stores the array buffer bound at that moment.
        glBindVertexArray(mVao);
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        // GL_TRUE has the bytes scaled back to 0 to 1 for the shader, so 255 reads as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GpuVertex, uv)));
    } else {
        glBindVertexArray(mVao);
    }
    if (mUploadedVersion != mVersion) {
        std::vector<GpuVertex> data(mVertices.size());
        for (size_t i = 0; i < mVertices.size(); ++i) {
            GpuVertex& g = data[i];
            const Vector3& p = mVertices[i];
            const Vector3 n = i < mNormals.size() ? mNormals[i] : Vector3::Up();
            const Color c = i < mColors.size() ? mColors[i] : Color::White();
            const Vector2 t = i < mUVs.size() ? mUVs[i] : Vector2{};
            g = {{p.x, p.y, p.z},
                 {n.x, n.y, n.z},
                 {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                 {t.x, t.y}};
        }
        const GLenum usage = mDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        const size_t vboBytes = data.size() * sizeof(GpuVertex);
        const size_t iboBytes = mIndices.size() * sizeof(uint32_t);
        // Needed even when the mesh already has its vertex array, because GL_ARRAY_BUFFER is not
        // part of that array's state.
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        // A dynamic mesh keeps its largest storage so far and overwrites the front of it, while a
        // static one is allocated at its exact size each time.
        if (vboBytes > mVboCapacity || !mDynamic) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), data.data(), usage);
            mVboCapacity = vboBytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vboBytes), data.data());
        }
        // Goes to mIbo through the vertex array bound above. For a dynamic mesh, 300 indices take
        // 1200 bytes, and a later 200 need only 800 and fit the same storage.
        if (iboBytes > mIboCapacity || !mDynamic) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes), mIndices.data(), usage);
            mIboCapacity = iboBytes;
        } else {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iboBytes), mIndices.data());
        }
        mUploadedVersion = mVersion;
        if (mLetGoOnUpload) {
            mLetGo = true;
            // The counts must be read before the lists are emptied, since VertexCount and
            // TriangleCount answer from them afterwards.
            mLetGoVertices = static_cast<int>(mVertices.size());
            mLetGoIndices = static_cast<int>(mIndices.size());
            // Swapping with a temporary gives the memory back, where clear() would keep the
            // capacity.
            std::vector<Vector3>().swap(mVertices);
            std::vector<Vector3>().swap(mNormals);
            std::vector<Color>().swap(mColors);
            std::vector<Vector2>().swap(mUVs);
            std::vector<uint32_t>().swap(mIndices);
            std::vector<uint32_t>().swap(mFarIndices);
            std::vector<uint32_t>().swap(mDistantIndices);
        }
    }
    return true;
}

} // namespace eng
