// Building a shader program: every failure leaves no program and no shader
// behind in the context, and a good program takes its stages with it.
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/renderer.h"

namespace velmora::engine {
namespace {

const char* const kVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 1.0); }\n";
const char* const kFragment =
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(1.0); }\n";

struct Failure {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* error;  // how the message starts
};
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class GlProgramBuild : public ::testing::TestWithParam<Failure> {
  protected:
    void SetUp() override {
        std::string error;
        context_ = EglOffscreenContext::Create(error);
        if (!context_) GTEST_SKIP() << error;
        ASSERT_TRUE(context_->MakeCurrent());
        prelude_ = gl_shaders::Prelude(context_->gles());
    }
    void TearDown() override {
        if (!context_) return;
        context_.reset();
        // The renderer's own context is current again for the next test.
        ASSERT_TRUE(Renderer::InitOffscreen(32, 32)) << Renderer::LastError();
        Renderer::InitNull();
    }
    // Program and shader names alive in this context. Names are small
    // integers handed out from 1, so the first thousands cover them all.
    static std::vector<GLuint> LiveProgramsAndShaders() {
        std::vector<GLuint> live;
        for (GLuint name = 1; name < 4096; ++name)
            if (glIsProgram(name) || glIsShader(name)) live.push_back(name);
        return live;
    }
    std::unique_ptr<EglOffscreenContext> context_;
    std::string prelude_;
};

TEST_P(GlProgramBuild, failureLeavesNoProgramOrShaderBehind) {
    const Failure& f = GetParam();
    const std::vector<GLuint> before = LiveProgramsAndShaders();
    std::string error;
    GlProgram program = LinkGlProgram(prelude_ + f.vertex, prelude_ + f.fragment, error);
    EXPECT_FALSE(program);
    EXPECT_EQ(error.rfind(f.error, 0), 0u) << error;
    EXPECT_EQ(LiveProgramsAndShaders(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GlProgramBuild,
    ::testing::Values(Failure{"vertexDoesNotCompile", "void main() { gl_Position = nope; }\n",
                              kFragment, "vertex shader does not compile"},
                      Failure{"fragmentDoesNotCompile", kVertex, "void main() { nope = 1.0; }\n",
                              "fragment shader does not compile"},
                      // Both stages compile; the vertex stage has no entry point.
                      Failure{"stagesDoNotLink", "float unused() { return 1.0; }\n", kFragment,
                              "shaders do not link"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(GlProgramBuild, aLinkedProgramOwnsItsStagesAndTakesThemWithIt) {
    const std::vector<GLuint> before = LiveProgramsAndShaders();
    std::string error;
    GlProgram program = LinkGlProgram(prelude_ + kVertex, prelude_ + kFragment, error);
    ASSERT_TRUE(program) << error;
    EXPECT_TRUE(glIsProgram(program.get()));
    GlProgram moved = std::move(program);
    EXPECT_FALSE(program);
    moved.Reset();
    EXPECT_EQ(LiveProgramsAndShaders(), before);
}

}  // namespace
}  // namespace velmora::engine
