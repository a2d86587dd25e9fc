#pragma once
// The GL backend: one code path for OpenGL 3.3 core and OpenGL ES 3.0 (the
// shader prelude differs). Draws into the window's framebuffer, or into an
// own framebuffer object standing in for the screen when there is no window.
// Owns its GL objects: they go with it, so drop it while its context is
// current, or call Abandon() first when the context is already gone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/batch_builder.h"
#include "engine/render/gl_object.h"
#include "engine/render/render_backend.h"

namespace velmora::engine {

class Texture;
struct UiDrawCommand;

class GlBackend : public RenderBackend {
  public:
    // `offscreenScreen`: the screen is an own framebuffer of `screenSize`.
    GlBackend(bool gles, bool offscreenScreen);
    ~GlBackend() override;
    // False with a message when shaders or framebuffers could not be made;
    // what was made by then goes with the backend.
    bool Initialise(std::string& error);
    // Forgets every GL object without a GL call: their context is gone (the
    // driver frees them with it).
    void Abandon();

    bool IsNull() const override { return false; }
    void SetScreenSize(glm::ivec2 size);
    void BeginFrame() override;
    void BindTarget(RenderTexture* target, glm::ivec4 viewport) override;
    void Clear(bool color, const glm::vec4& clearColor, bool depth) override;
    void DrawSky(const Material& sky, const CameraView& view, RenderStats& stats) override;
    void DrawBatches(std::span<DrawBatch* const> batches, const CameraView& view,
                     RenderStats& stats) override;
    void DrawUi(const UiDrawList& list, glm::ivec2 targetSize, RenderStats& stats) override;
    void ReadPixels(RenderTexture* target, glm::ivec4 rect, PixelImage& out) override;
    void Finish() override;

    // GPU objects dropped by their owners, deleted at the next frame.
    static void QueueTextureRelease(uint32_t handle);
    static void QueueTargetRelease(uint32_t framebuffer, uint32_t depth, uint32_t color);

  private:
    struct UiRun {
        const UiDrawCommand* command;
        size_t first;
        size_t count;
    };
    struct Program {
        GlProgram id;
        int uniforms[20] = {};
    };
    struct VertexStream {
        GlVertexArray vao;
        GlBuffer vertices, indices;
    };
    bool Link(Program& program, const char* vertex, const char* fragment, const char* const* names,
              int count, std::string& error);
    void BindTexture(const Texture* texture);
    void EnsureTarget(RenderTexture& target);
    void ResizeScreen();

    bool gles_;
    bool offscreen_;
    glm::ivec2 screenSize_{480, 800};
    glm::ivec2 screenBuffersSize_{0, 0};
    glm::ivec2 boundSize_{1, 1};
    GlFramebuffer screenFramebuffer_;
    GlRenderbuffer screenColor_, screenDepth_;
    uint32_t boundFramebuffer_ = 0;
    Program scene_, sky_, ui_;
    VertexStream sceneStream_, uiStream_, skyStream_;
    uint32_t skyIndexCount_ = 0;
    GlTexture whiteTexture_;
    std::vector<DrawVertex> stagingVertices_;
    std::vector<uint32_t> stagingIndices_;
    std::vector<uint32_t> uiIndices_;
    std::vector<UiRun> uiRuns_;
    std::vector<uint8_t> readRows_;
};

}  // namespace velmora::engine
