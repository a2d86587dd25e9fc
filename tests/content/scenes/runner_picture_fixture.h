/*
 * Gives a picture test a fresh engine and an off-screen renderer sized by the derived class, then
 * writes what it captures as PNG files. SetUp and TearDown both reset the shared static state
 * (world, frame loop, modules, render settings), so one test's objects and fields don't reach the
 * next. NotSky must compare against the same colour the test's camera clears to, which is why that
 * colour is defined here.
 */
#pragma once
// The off-screen renderer and a clean engine for pictures of the runners;
// the pictures land in <build>/pictures/ for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/image_codec.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/state/modules.h"

namespace velmora::content {

inline constexpr glm::vec4 kPictureSky{0.80f, 0.88f, 0.96f, 1};

// Whether a pixel differs from the sky behind the subjects.
inline bool NotSky(glm::u8vec4 c) {
    // The conversion truncates, so the sky compares as 204, 224, 244. A pixel of 190, 215, 235
    // differs by 14 + 9 + 9 = 32 and counts as drawn; a sum of exactly 30 does not. Alpha is
    // ignored.
    const glm::u8vec4 sky(kPictureSky * 255.0f);
    return std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 30;
}

class RunnerPictureFixture : public ::testing::Test {
  protected:
    RunnerPictureFixture(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        engine::log::SetQuiet(true);
        engine::ResetEngineCore(4);
        game::Modules::ResetAllFields();
        game::Modules::gameGuide = "NO";
        for (const char* layer : {"KVT-Hero", "KVT-Barrier", "KVT-Terrain"})
            engine::Layers::Register(layer);
        engine::RenderSettings::Reset();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(width_, height_))
            << engine::Renderer::LastError();
    }
    // The world goes first, while the off-screen renderer is still in place; the null renderer
    // takes over last.
    void TearDown() override {
        engine::World::Reset();
        engine::FrameLoop::Reset();
        game::Modules::ResetAllFields();
        engine::RenderSettings::Reset();
        engine::Renderer::InitNull();
    }

    static void Save(const engine::PixelImage& image, const std::string& name) {
        const char* dir = std::getenv("VELMORA_BINARY_DIR");
        // Without the variable the pictures land under the current working directory.
        const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::ImageCodec::WritePng((folder / name).string(), image));
    }

  private:
    int width_, height_;
};

}  // namespace velmora::content
