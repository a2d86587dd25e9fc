// The gradient recolours the vertices a real interface graphic builds.
#include "game/effects/gradient.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_mesher.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::UiVertex;

class GradientOnImage : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        auto* object = engine::World::CreateObject("Bar");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {200, 40};
        image = object->AddComponent<engine::Image>();
        gradient = object->AddComponent<Gradient>();
    }
    // The image's own mesh, as the canvas would build it at scale 1.
    engine::UiDrawList Mesh() {
        engine::UiDrawList list;
        engine::UiMesher mesher(list, 1.0f, {480, 800});
        image->Populate(mesher, glm::mat4(1.0f));
        return list;
    }
    static glm::u8vec4 ColorAt(const engine::UiDrawList& list, bool top, bool right) {
        float topY = 1e9f, rightX = -1e9f;
        for (const auto& v : list.vertices)
            topY = std::min(topY, v.position.y), rightX = std::max(rightX, v.position.x);
        for (const auto& v : list.vertices)
            if ((v.position.y == topY) == top && (v.position.x == rightX) == right) return v.color;
        return {};
    }
    engine::Image* image = nullptr;
    Gradient* gradient = nullptr;
};

TEST_F(GradientOnImage, verticalRunsFromEndColourAtTheBottomToStartColourAtTheTop) {
    gradient->StartColor = {255, 0, 0, 255};
    gradient->EndColor = {0, 0, 255, 255};
    auto list = Mesh();
    ASSERT_EQ(list.vertices.size(), 4u);
    gradient->ModifyMesh(list.vertices);
    EXPECT_EQ(ColorAt(list, true, false), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(ColorAt(list, true, true), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(ColorAt(list, false, false), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GradientOnImage, horizontalWithOffsetShiftsAndClamps) {
    gradient->GradientType = Gradient::Type::Horizontal;
    gradient->Offset = 0.5f;
    auto list = Mesh();
    gradient->ModifyMesh(list.vertices);
    // Right end: t = 1 - 0.5 = halfway grey; left end: t = -0.5, clamped to the end colour.
    EXPECT_EQ(ColorAt(list, true, true), glm::u8vec4(128, 128, 128, 255));
    EXPECT_EQ(ColorAt(list, true, false), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(GradientOnImage, inactiveOrFlatMeshes) {
    auto list = Mesh();
    const auto before = list.vertices;
    gradient->SetEnabled(false);
    gradient->ModifyMesh(list.vertices);
    EXPECT_EQ(list.vertices[0].color, before[0].color);
    gradient->SetEnabled(true);
    gradient->ModifyMesh({});  // no vertices: nothing to do, nothing breaks
    // A mesh with no height takes the near-end colour instead of dividing by zero.
    for (auto& v : list.vertices) v.position.y = 10;
    gradient->ModifyMesh(list.vertices);
    for (const auto& v : list.vertices) EXPECT_EQ(v.color, glm::u8vec4(0, 0, 0, 255));
}

}  // namespace
}  // namespace velmora::game
