// Pictures of sprites and interface draw lists through the off-screen GL renderer.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_draw_list.h"
#include "picture_helpers.h"
#include "render_fixture.h"

namespace velmora::engine {
namespace {

// 64 x 64, quadrants: top-left red, top-right green, bottom-left blue, bottom-right yellow.
TexturePtr Quadrants() {
    auto texture = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            glm::u8vec4 c =
                y < 32 ? (x < 32 ? glm::u8vec4(230, 20, 20, 255) : glm::u8vec4(20, 220, 20, 255))
                       : (x < 32 ? glm::u8vec4(20, 20, 230, 255) : glm::u8vec4(230, 220, 20, 255));
            std::copy(&c[0], &c[0] + 4, &texture->pixels()[size_t(y * 64 + x) * 4]);
        }
    texture->filterLinear = false;
    return texture;
}

void AddQuad(UiDrawList& list, glm::vec4 rect, glm::u8vec4 color, const Texture* texture,
             glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1}, glm::ivec4 clip = {0, 0, -1, -1},
             bool alphaOnly = false) {
    const uint32_t base = uint32_t(list.vertices.size());
    list.vertices.push_back({{rect.x, rect.y}, uv0, color});
    list.vertices.push_back({{rect.x + rect.z, rect.y}, {uv1.x, uv0.y}, color});
    list.vertices.push_back({{rect.x + rect.z, rect.y + rect.w}, uv1, color});
    list.vertices.push_back({{rect.x, rect.y + rect.w}, {uv0.x, uv1.y}, color});
    const uint32_t first = uint32_t(list.indices.size());
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back({texture, first, 6, clip, alphaOnly});
}

class UiSpritePictureTest : public test::PictureTest {};

TEST_F(UiSpritePictureTest, spriteCardShowsThePictureUprightAndCutsItsRectangle) {
    SceneObject* cameraObject = World::CreateObject("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 2;
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    TexturePtr texture = Quadrants();
    SceneObject* card = World::CreateObject("Card");
    card->transform().SetLocalPosition({0, 0, 5});
    auto* renderer = card->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Whole(texture);
    renderer->pixelsPerUnit = 32;  // 2 x 2 units, 200 x 200 pixels
    PixelImage picture = Render();
    Save(picture, "sprite.png");
    EXPECT_TRUE(test::IsRed(picture.At(70, 150)));
    EXPECT_TRUE(test::IsGreen(picture.At(170, 150)));
    EXPECT_TRUE(test::IsBlue(picture.At(70, 250)));
    EXPECT_TRUE(test::IsYellow(picture.At(170, 250)));
    EXPECT_TRUE(test::Near(picture.At(5, 5), {0, 0, 0, 255}));

    // The lower-left 32 x 32 pixels, pivot at its lower-left corner: blue only,
    // drawn up and to the right of the card's position.
    auto lowerLeft = std::make_shared<Sprite>();
    lowerLeft->texture = texture;
    lowerLeft->rect = {0, 32, 32, 32};  // sprite rectangles count y down from the top
    lowerLeft->pivot = {0, 0};
    renderer->sprite = lowerLeft;
    PixelImage cut = Render();
    Save(cut, "sprite_cut.png");
    test::ColourSpot blue = test::FindColour(cut, test::IsBlue);
    EXPECT_NEAR(blue.count, 100 * 100, 400);
    EXPECT_NEAR(blue.center.x, 170, 2);
    EXPECT_NEAR(blue.center.y, 150, 2);
    EXPECT_EQ(test::FindColour(cut, test::IsRed).count, 0);
}

TEST_F(UiSpritePictureTest, drawListQuadsLandWhereTheySayAndMergeByTexture) {
    TexturePtr picture = Quadrants();
    auto glyphs = std::make_shared<Texture>(4, 4);
    for (size_t i = 0; i < glyphs->pixels().size(); i += 4)
        glyphs->pixels()[i + 3] = 255;         // alpha only: RGB black
    auto sprite = std::make_shared<Sprite>();  // the top-right, green quadrant
    sprite->texture = picture;
    sprite->rect = {32, 0, 32, 32};

    UiDrawList list;
    AddQuad(list, {10, 10, 60, 40}, {255, 0, 0, 255}, nullptr);  // red
    AddQuad(list, {80, 10, 60, 40}, {0, 0, 255, 255}, nullptr);  // blue, merged with red
    AddQuad(list, {10, 60, 128, 128}, {255, 255, 255, 255}, picture.get());  // the whole picture
    AddQuad(list, {150, 60, 60, 60}, {255, 255, 255, 255}, picture.get(), sprite->uvMin(),
            sprite->uvMax());
    AddQuad(list, {10, 200, 60, 60}, {0, 255, 0, 255}, glyphs.get(), {0, 0}, {1, 1}, {0, 0, -1, -1},
            true);
    AddQuad(list, {100, 200, 100, 100}, {255, 255, 0, 255}, nullptr, {0, 0}, {1, 1},
            {100, 200, 50, 50});
    Renderer::SubmitUi(list);
    PixelImage screen = Render();
    Save(screen, "ui_quads.png");
    EXPECT_EQ(Renderer::Stats().uiDrawCalls, 4u);  // red+blue | picture x2 | glyphs | clipped
    EXPECT_TRUE(test::IsRed(screen.At(40, 30)));
    EXPECT_TRUE(test::IsBlue(screen.At(110, 30)));
    EXPECT_TRUE(test::IsRed(screen.At(30, 80)));       // picture top-left
    EXPECT_TRUE(test::IsYellow(screen.At(120, 170)));  // picture bottom-right
    EXPECT_TRUE(test::IsGreen(screen.At(180, 90)));    // the sprite's quadrant only
    EXPECT_TRUE(test::IsGreen(screen.At(40, 230)));    // vertex colour through the glyph alpha
    EXPECT_TRUE(test::IsYellow(screen.At(120, 220)));  // inside the clip
    EXPECT_TRUE(test::Near(screen.At(180, 280), {0, 0, 0, 255}));  // clipped away
    // Nothing stays submitted for the next frame.
    EXPECT_TRUE(test::Near(Render().At(40, 30), {0, 0, 0, 255}));
}

TEST_F(UiSpritePictureTest, cameraInterfaceGoesIntoItsTargetAndTheTargetShowsUpright) {
    SceneObject* raceCamera = World::CreateObject("RaceCamera");
    auto* camera = raceCamera->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    auto target = std::make_shared<RenderTexture>(60, 80);
    camera->targetTexture = target;
    UiDrawList onTarget;
    AddQuad(onTarget, {0, 0, 60, 20}, {255, 0, 0, 255}, nullptr);  // red band along the top
    UiDrawList onScreen;
    AddQuad(onScreen, {0, 0, 120, 160}, {255, 255, 255, 255}, target->texture().get());
    Renderer::SubmitUi(onTarget, camera);
    Renderer::SubmitUi(onScreen);
    PixelImage screen = Render();
    Save(screen, "render_target_in_ui.png");
    PixelImage live = Renderer::ReadPixels(target.get(), {0, 0, 60, 80});
    EXPECT_TRUE(test::IsRed(live.At(30, 5)));
    EXPECT_TRUE(test::IsBlue(live.At(30, 70)));
    EXPECT_TRUE(test::IsRed(screen.At(60, 10)));
    EXPECT_TRUE(test::IsBlue(screen.At(60, 140)));
    // A rectangle of the screen: origin at the top-left.
    PixelImage corner = Renderer::ReadPixels(nullptr, {100, 0, 40, 30});
    EXPECT_EQ(corner.width, 40);
    EXPECT_TRUE(test::IsRed(corner.At(5, 5)));
    EXPECT_TRUE(test::Near(corner.At(35, 5), {0, 0, 0, 255}));
    // Rectangles reaching outside are clipped, and a reused picture keeps up.
    Renderer::ReadPixels(nullptr, {kWidth - 10, kHeight - 20, 50, 50}, corner);
    EXPECT_EQ(corner.width, 10);
    EXPECT_EQ(corner.height, 20);
    EXPECT_EQ(corner.rgba.size(), 10u * 20u * 4u);
}

TEST_F(UiSpritePictureTest, editedTextureShowsItsNewPixelsAfterMarkDirty) {
    auto atlas = std::make_shared<Texture>(2, 2);
    auto paint = [&](glm::u8vec4 c) {
        for (size_t i = 0; i < atlas->pixels().size(); i += 4)
            std::copy(&c[0], &c[0] + 4, &atlas->pixels()[i]);
    };
    paint({255, 0, 0, 255});
    UiDrawList list;
    AddQuad(list, {0, 0, 100, 100}, {255, 255, 255, 255}, atlas.get());
    Renderer::SubmitUi(list);
    EXPECT_TRUE(test::IsRed(Render().At(50, 50)));
    paint({0, 255, 0, 255});
    Renderer::SubmitUi(list);
    EXPECT_TRUE(test::IsRed(Render().At(50, 50)));  // not marked: the GPU copy stands
    atlas->MarkDirty();
    Renderer::SubmitUi(list);
    EXPECT_TRUE(test::IsGreen(Render().At(50, 50)));
    // A picture replaced with one of another size, and a texture whose pixels
    // do not match its size (drawn plain white, never read out of bounds).
    atlas->Assign(1, 1, {0, 0, 255, 255});
    Renderer::SubmitUi(list);
    EXPECT_TRUE(test::IsBlue(Render().At(50, 50)));
    auto broken = std::make_shared<Texture>(64, 64, std::vector<uint8_t>(16, 0));
    UiDrawList brokenList;
    AddQuad(brokenList, {0, 0, 100, 100}, {255, 255, 255, 255}, broken.get());
    Renderer::SubmitUi(brokenList);
    EXPECT_TRUE(test::Near(Render().At(50, 50), {255, 255, 255, 255}));
    // Dropping an uploaded texture frees its GPU copy at the next frame.
    atlas.reset();
    Render();
}

TEST(RendererNull, makesNoPicturesButKeepsTheScreenSize) {
    Renderer::InitNull(320, 480);
    EXPECT_TRUE(Renderer::IsNull());
    UiDrawList list;
    Renderer::SubmitUi(list);
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::Stats().drawCalls, 0u);
    PixelImage screen = Renderer::CaptureScreen();
    EXPECT_EQ(screen.width, 320);
    EXPECT_EQ(screen.height, 480);
}

}  // namespace
}  // namespace velmora::engine
