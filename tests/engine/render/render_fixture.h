#pragma once
// Shared set-up of the renderer tests: a clean world, and for picture tests
// the off-screen GL renderer at a phone-shaped size. Pictures are written to
// $VELMORA_BINARY_DIR/pictures/ so a person can look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/image_codec.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine::test {

// A fresh engine core and default render settings.
class RenderTest : public testing::EngineResetTest {
  protected:
    void SetUp() override {
        EngineResetTest::SetUp();
        RenderSettings::Reset();
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        RenderSettings::Reset();
    }
};

class PictureTest : public RenderTest {
  protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 400;

    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(Renderer::InitOffscreen(kWidth, kHeight)) << Renderer::LastError();
    }
    void TearDown() override {
        RenderTest::TearDown();
        Renderer::InitNull();
    }
    // Renders one frame and returns the screen.
    static PixelImage Render() {
        Renderer::RenderFrame();
        return Renderer::CaptureScreen();
    }
    static void Save(const PixelImage& image, const std::string& name) {
        const char* dir = std::getenv("VELMORA_BINARY_DIR");
        std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ImageCodec::WritePng((folder / name).string(), image));
    }
};

// True when two colours are within `tolerance` on every channel.
inline bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 12) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

}  // namespace velmora::engine::test
