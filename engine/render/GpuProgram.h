// A linked GL program made from one GLSL source, with the context's version line put in front.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

/// Vertex and fragment stages come from the same source: each is compiled with `#define VERTEX` or
/// `#define FRAGMENT` and the given extra defines after the context's prelude.
class GpuProgram {
public:
    GpuProgram() = default;
    ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    /// Compiles and links; false with the driver's log in `error`.
    bool Build(const std::string& source, const std::string& defines, std::string& error);
    bool IsValid() const { return mProgram != 0; }
    void Use() const;
    /// Location of a uniform, cached; -1 when the program does not use it.
    int Uniform(const char* name);
    uint32_t Handle() const { return mProgram; }

private:
    void Release();

    uint32_t mProgram = 0;
    uint32_t mGeneration = 0;
    std::unordered_map<std::string, int> mUniforms;
};

} // namespace eng
