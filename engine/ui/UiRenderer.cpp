// The UI shader and its draw loop: one draw call per run of quads that share what they sample.
#include "engine/ui/UiRenderer.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

#include "engine/render/GlApi.h"

#include <iostream>
#include <string>

namespace eng {

namespace {

// Pixels map to clip space from -1 to 1 without flipping y, as both have their origin at the
// bottom left: x = 480 on a screen 1920 wide gives 0.25 * 2 - 1 = -0.5.
constexpr const char* cVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: colour only; 1: font coverage in the red channel scales alpha; 2: texture times colour.
// With the circle mask, coverage falls from 1 to 0 across the pixel the inscribed ellipse passes through.
constexpr const char* cFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform int uMode;
uniform bool uCircleMask;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uCircleMask) {
        float d = length(vLocal);
        float coverage = clamp((1.0 - d) / max(fwidth(d), 1e-4) + 0.5, 0.0, 1.0);
        if (coverage <= 0.0) {
            discard;
        }
        color.a *= coverage;
    }
    if (uMode == 1) {
        color.a *= texture(uTexture, vUv).r;
    } else if (uMode == 2) {
        color *= texture(uTexture, vUv);
    }
    fragColor = color;
}
)";

// The version directive has to come before any other code, so it is put in front of the shared
// shader body. The ES text also sets a float precision, for which ES fragment shaders have no
// default. Without a current device the ES text is used.
std::string Prelude() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    return device != nullptr && !device->IsGles() ? "#version 330 core\n"
                                                  : "#version 300 es\nprecision mediump float;\n";
}

// Returns 0 on failure after writing the driver's log to stderr, and Link takes 0 as the sign to
// give up.
GLuint Compile(GLenum kind, const char* body) {
    const std::string source = Prelude() + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::cerr << "ui: shader does not compile: " << log << "\n";
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, cVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, cFragmentShader);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled, so both are deleted; GL ignores a delete of 0.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so nothing
    // else has to keep their names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::cerr << "ui: shader does not link: " << log << "\n";
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Runs that sample the font atlas get this texture, so their coordinates must come from a layout
// made with Font::Default().
GLuint UploadFontAtlas() {
    const Font& font = Font::Default();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The atlas has one byte per pixel, while GL by default expects rows to start at multiples of
    // 4 bytes; a width of 30 would then be read as 32 and slant the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so an atlas row y sits at v = y / height, as the layout expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.AtlasPixels().empty() ? nullptr : font.AtlasPixels().data());
    // No mipmaps are uploaded, and the default minifying filter needs them, so without this the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

/// Remembers whether a capability was on and puts it back when the pass ends.
class SavedCapability {
public:
    // The old state is read in the initializer list, before the body changes it. An instance needs
    // a name in its scope, since a temporary would restore the state at once.
    SavedCapability(GLenum capability, bool wanted) : mCapability(capability), mWas(glIsEnabled(capability)) {
        wanted ? glEnable(capability) : glDisable(capability);
    }
    ~SavedCapability() { mWas ? glEnable(mCapability) : glDisable(mCapability); }
    SavedCapability(const SavedCapability&) = delete;
    SavedCapability& operator=(const SavedCapability&) = delete;

private:
    GLenum mCapability;
    GLboolean mWas;
};

} // namespace

UiRenderer::~UiRenderer() {
    // GL names mean something only in the context that made them. After a context change the same
    // numbers may belong to other objects, so nothing is deleted then.
    if (mGeneration != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        Release();
    }
}

void UiRenderer::Release() {
    const GLuint buffer = mVertexBuffer;
    const GLuint array = mVertexArray;
    const GLuint texture = mFontTexture;
    // Names that are still 0, as after a failed link, are ignored by these calls.
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
    glDeleteTextures(1, &texture);
    glDeleteProgram(mProgram);
    mProgram = mVertexArray = mVertexBuffer = mFontTexture = 0;
    mBufferBytes = 0;
}

// Creates the GL objects once per context generation and returns whether there is a program to
// draw with. Generation 0 stands for no context.
bool UiRenderer::EnsureResources() {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    if (generation == 0) {
        return false;
    }
    if (mGeneration == generation) {
        return mProgram != 0;
    }
    // Recorded before linking, so a shader that fails is not compiled again each frame; a new
    // context generation brings the next try.
    mGeneration = generation;
    // The old names belong to a context that is gone, so they are forgotten without a delete. The
    // buffer size goes back to 0 as well, which makes the next Draw allocate storage.
    mProgram = mVertexArray = mVertexBuffer = mFontTexture = 0;
    mBufferBytes = 0;
    mProgram = Link();
    if (mProgram == 0) {
        return false;
    }
    mScreenLocation = glGetUniformLocation(mProgram, "uScreen");
    mModeLocation = glGetUniformLocation(mProgram, "uMode");
    mTextureLocation = glGetUniformLocation(mProgram, "uTexture");
    mCircleMaskLocation = glGetUniformLocation(mProgram, "uCircleMask");

    GLuint array = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The attribute numbers below must match the layout locations in the vertex shader. The vertex
    // array remembers the layout and the buffer, so Draw can give that buffer new storage without
    // describing the vertices again.
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, local)));
    glBindVertexArray(0);
    mVertexArray = array;
    mVertexBuffer = buffer;
    mFontTexture = UploadFontAtlas();
    return true;
}

void UiRenderer::Draw(const UiBatch& batch, int width, int height) {
    // EnsureResources comes last, so an empty batch or a screen without area creates no GL
    // objects.
    if (batch.Runs().empty() || width <= 0 || height <= 0 || !EnsureResources()) {
        return;
    }
    const SavedCapability depth(GL_DEPTH_TEST, false);
    const SavedCapability cull(GL_CULL_FACE, false);
    const SavedCapability scissor(GL_SCISSOR_TEST, false);
    const SavedCapability blend(GL_BLEND, true);
    // Alpha has its own factors so that it builds up as coverage: 0.5 drawn over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75 and leave the target partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);

    glUseProgram(mProgram);
    glUniform2f(mScreenLocation, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(mTextureLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    const size_t bytes = batch.Vertices().size() * sizeof(UiVertex);
    // Storage grows to twice the need and does not shrink: 6000 bytes allocate 12000, and later
    // frames up to that size reuse them. The upload below needs this check first, because
    // glBufferSubData cannot enlarge a buffer.
    if (bytes > mBufferBytes) {
        mBufferBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mBufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.Vertices().data());

    // Runs go in batch order because blended quads have to be drawn from back to front; sorting
    // them by texture would change what covers what.
    for (const UiBatch::Run& run : batch.Runs()) {
        int mode = 0;
        GLuint texture = 0;
        if (run.source == UiSource::FontAtlas) {
            mode = 1;
            texture = mFontTexture;
        } else if (run.source == UiSource::Texture && run.texture) {
            texture = run.texture->Handle();
            // A texture without a GL handle falls back to mode 0, so its quads show their plain
            // vertex colour, as they do when the run has no texture.
            mode = texture != 0 ? 2 : 0;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(mModeLocation, mode);
        glUniform1i(mCircleMaskLocation, run.circleMask ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace eng
