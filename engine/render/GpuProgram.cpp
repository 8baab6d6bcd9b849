// Shader compilation and uniform look-up.
#include "engine/render/GpuProgram.h"

#include "engine/render/GraphicsDevice.h"

#include "engine/render/GlApi.h"

#include <vector>

namespace eng {

namespace {

// Builds a GL program from one source compiled twice, and caches its uniform locations. Build
// drops the old program first, compiles both stages, links them, and stores the handle only on
// success, so a failed build leaves the object invalid. Compile and link errors carry the driver's
// log, read by InfoLog. A current graphics device is needed to build.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zero byte is kept, so an empty log still reads as a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GpuProgram::~GpuProgram() {
    Release();
}

void GpuProgram::Release() {
    // GL names belong to their context. After a context change the same number could name another
    // program, so it is deleted only in the generation that made it.
    if (mProgram != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        glDeleteProgram(mProgram);
    }
    mProgram = 0;
    mUniforms.clear();
}

bool GpuProgram::Build(const std::string& source, const std::string& defines, std::string& error) {
    Release();
    const GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr) {
        error = "no graphics device";
        return false;
    }
    // The prelude goes first because #version must precede other code. Non-empty defines must end
    // in a newline, since the stage's #define follows directly.
    const std::string head = device->ShaderPrelude() + defines;
    const GLuint vs = Compile(GL_VERTEX_SHADER, head + "#define VERTEX\n" + source, error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, head + "#define FRAGMENT\n" + source, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    mProgram = program;
    mGeneration = GraphicsDevice::ContextGeneration();
    return true;
}

void GpuProgram::Use() const {
    glUseProgram(mProgram);
}

int GpuProgram::Uniform(const char* name) {
    const auto found = mUniforms.find(name);
    if (found != mUniforms.end()) {
        return found->second;
    }
    const int location = glGetUniformLocation(mProgram, name);
    // A location of -1 is cached too, so unused names are not looked up again. Release clears the
    // map because locations belong to one linked program.
    mUniforms.emplace(name, location);
    return location;
}

} // namespace eng
