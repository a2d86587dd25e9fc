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
#include "engine/render/pixel_image.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace velmora::engine::test {

inline void ResetScene() {
    World::Reset();
    FrameLoop::Reset();
    Scenes::Reset();
    RenderSettings::Reset();
}

class PictureTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 400;

    void SetUp() override {
        ResetScene();
        ASSERT_TRUE(Renderer::InitOffscreen(kWidth, kHeight)) << Renderer::LastError();
    }
    void TearDown() override {
        ResetScene();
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
