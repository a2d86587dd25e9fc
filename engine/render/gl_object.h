#pragma once
// Move-only owners of GL object names, one type per kind. An owner deletes
// its name when dropped or reset, so it must go while the context that made
// the name is current; Release() gives the name up without a GL call (to a
// new owner, or to the driver when the context is already gone). A zero
// name owns nothing. The GL headers stay out of this one.
#include <cstdint>
#include <utility>

namespace velmora::engine {

enum class GlKind { Program, Shader, Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

// One new name of `kind` (not for programs and shaders: glCreate* makes those).
uint32_t GlGenerate(GlKind kind);
void GlDelete(GlKind kind, uint32_t name);

template <GlKind Kind>
class GlObject {
  public:
    GlObject() = default;
    explicit GlObject(uint32_t name) : name_(name) {}
    ~GlObject() { Reset(); }
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    static GlObject Generate() { return GlObject(GlGenerate(Kind)); }

    uint32_t get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    [[nodiscard]] uint32_t Release() { return std::exchange(name_, 0); }
    void Reset() {
        if (name_) GlDelete(Kind, std::exchange(name_, 0));
    }

  private:
    uint32_t name_ = 0;
};

using GlProgram = GlObject<GlKind::Program>;
using GlShader = GlObject<GlKind::Shader>;
using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;

}  // namespace velmora::engine
