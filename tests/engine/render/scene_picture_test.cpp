// Pictures of 3D scenes through the off-screen GL renderer.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/curved_world.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/ui_draw_list.h"
#include "picture_helpers.h"
#include "render_fixture.h"

namespace velmora::engine {
namespace {

using test::FindColour;

// Builds small worlds out of cameras and boxes for the tests below. A test sets up its objects,
// calls Render(), then judges the picture by sampled pixels, by the centre of a colour or by the
// renderer's counters. Later changes to the same world need another Render() before they can be
// seen.
class ScenePictureTest : public test::PictureTest {
  protected:
    // The default background comes out as 153, 204, 255, the sky colour TopOfGround looks for. A
    // test that passes another background cannot use that helper.
    Camera* MakeCamera(glm::vec3 position, glm::vec3 euler,
                       glm::vec4 background = {0.6f, 0.8f, 1.0f, 1.0f}) {
        SceneObject* object = World::CreateObject("MainCamera");
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = background;
        camera->farClipPlane = 400;
        return camera;
    }
    // The size goes into the mesh and not into the transform, so the object keeps a scale of one.
    // The colour is carried by the vertices, which lets boxes of different colours share one
    // material.
    SceneObject* Box(glm::vec3 position, glm::vec3 size, MaterialPtr material,
                     glm::u8vec4 color = {255, 255, 255, 255}) {
        SceneObject* object = World::CreateObject("Box");
        object->transform().SetLocalPosition(position);
        object->AddComponent<MeshRenderer>(MeshFactory::Box(size, color), std::move(material));
        return object;
    }
    // The highest row that is not sky.
    static int TopOfGround(const PixelImage& image) {
        // Row 0 is the top of the picture, so a larger result means lower ground. Boxes count as
        // ground too, and a picture of pure sky gives the full height.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!test::Near(image.At(x, y), {153, 204, 255, 255}, 6)) return y;
        return image.height;
    }
    // A grey road ahead with coloured boxes down its middle; the farthest is magenta.
    void BuildRoad() {
        MakeCamera({0, 4, -8}, {12, 0, 0});
        SceneObject* road = World::CreateObject("Road");
        // A plane 240 long centred at z = 100 reaches from -20, behind the camera, to 220.
        road->transform().SetLocalPosition({0, 0, 100});
        road->AddComponent<MeshRenderer>(MeshFactory::Plane(10, 240, 4, {110, 110, 115, 255}),
                                         Material::Lit());
        auto lit = Material::Lit();
        const glm::u8vec4 colours[] = {
            {230, 40, 40, 255}, {240, 200, 30, 255}, {40, 200, 60, 255}, {40, 90, 230, 255}};
        // Boxes stand at z = 12, 24 and so on up to 96, and the four colours repeat after the
        // fourth box.
        for (int i = 0; i < 8; ++i) Box({0, 1, 12.0f + 12.0f * i}, {2, 2, 2}, lit, colours[i % 4]);
        // Its top is at 1 + 1.5 = 2.5 while the row in front ends at 2, so the camera at height 4
        // still sees it over the others.
        Box({0, 1, 110}, {3, 3, 3}, lit, {230, 30, 230, 255});
        Box({-3.5f, 1, 4}, {1.5f, 2, 1.5f}, lit, {230, 40, 40, 255});  // red on the left
        Box({3.5f, 1, 4}, {1.5f, 2, 1.5f}, lit, {30, 50, 230, 255});   // blue on the right
    }
};

TEST_F(ScenePictureTest, straightRoadIsCentredAndNotMirrored) {
    BuildRoad();
    PixelImage picture = Render();
    Save(picture, "road_straight.png");
    // The magenta box is the sole object of that hue, so its centre marks where the far end of the
    // road appears.
    test::ColourSpot far = FindColour(picture, test::IsMagenta);
    ASSERT_GT(far.count, 4) << "the far box is missing: blank picture?";
    EXPECT_NEAR(far.center.x, kWidth / 2.0f, 3.0f);
    EXPECT_LT(far.center.y, kHeight / 2.0f);  // far away: high on the screen
    // Left stays left: the near red box is left of the near blue one.
    test::ColourSpot red = FindColour(picture, [&](glm::u8vec4 c) { return test::IsRed(c); });
    test::ColourSpot blue = FindColour(picture, test::IsBlue);
    ASSERT_GT(red.count, 50);
    ASSERT_GT(blue.count, 50);
    EXPECT_LT(red.center.x, blue.center.x);
    // The top of the picture is sky, the bottom is road.
    EXPECT_TRUE(test::Near(picture.At(5, 5), {153, 204, 255, 255}));
    // Road grey has nearly equal red and blue, whereas sky differs by 102 and would fail the check
    // below.
    const glm::u8vec4 road = picture.At(kWidth / 2, kHeight - 5);
    EXPECT_TRUE(std::abs(int(road.r) - int(road.b)) < 20 && road.r > 40)
        << int(road.r) << "," << int(road.b);
}

TEST_F(ScenePictureTest, bentRoadCurvesTheFarEndRightAndDown) {
    BuildRoad();
    // Both reference values must be taken before the CurvedWorld exists, as all later checks
    // compare against them.
    test::ColourSpot straight = FindColour(Render(), test::IsMagenta);
    const int straightTop = TopOfGround(Render());
    SceneObject* holder = World::CreateObject("CurvedWorld");
    auto* curved = holder->AddComponent<CurvedWorld>();
    curved->SetBend(1.5f, 0.0f, 0.0f, 0.0f);
    PixelImage sideways = Render();
    Save(sideways, "road_bent_right.png");
    test::ColourSpot right = FindColour(sideways, test::IsMagenta);
    ASSERT_GT(right.count, 4);
    EXPECT_GT(right.center.x, straight.center.x + 15);
    // A sideways bend must leave the height alone, so the two directions stay independent.
    EXPECT_NEAR(right.center.y, straight.center.y, 4);

    // Bent down, the far road sinks over a crest: the top of the road drops
    // on the screen; bent up, it rises.
    curved->SetBend(0.0f, 0.3f, 0.0f, 0.0f);
    PixelImage down = Render();
    Save(down, "road_bent_down.png");
    // Rows count downwards, so sinking ground gives a larger number.
    EXPECT_GT(TopOfGround(down), straightTop + 8);
    curved->SetBend(0.0f, -0.3f, 0.0f, 0.0f);
    EXPECT_LT(TopOfGround(Render()), straightTop - 8);

    // A bias beyond the far box keeps it where it was; hiding the controller straightens at once.
    curved->SetBend(1.5f, 0.0f, 200.0f, 0.0f);
    EXPECT_NEAR(FindColour(Render(), test::IsMagenta).center.x, straight.center.x, 1.0f);
    // Bends the other way first, so that hiding the controller has a visible shift to undo.
    curved->SetBend(-1.5f, 0.0f, 0.0f, 0.0f);
    EXPECT_LT(FindColour(Render(), test::IsMagenta).center.x, straight.center.x - 15);
    holder->SetActive(false);
    EXPECT_NEAR(FindColour(Render(), test::IsMagenta).center.x, straight.center.x, 1.0f);
}

TEST_F(ScenePictureTest, linearFogHidesTheFarBoxAndSparesTheNearOne) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
    // Unlit keeps light out of the result: 0.9 and 0.1 come out as 230 and 26, and any difference
    // is due to fog.
    auto red = Material::Unlit({0.9f, 0.1f, 0.1f, 1.0f});
    Box({-2, 0, 10}, {2, 2, 2}, red);
    Box({2, 0, 80}, {12, 12, 2}, red);
    // z = 9 is the front face of a box centred at 10 and 2 deep; the far box likewise shows its
    // face at 79.
    const glm::vec3 nearPoint = camera->WorldToScreenPoint({-2, 0, 9});
    const glm::vec3 farPoint = camera->WorldToScreenPoint({2, 0, 79});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.5f, 0.6f, 0.7f, 1.0f};
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 60;
    PixelImage fogged = Render();
    Save(fogged, "fog.png");
    // Distance 9 is before the fog start of 20, so the colour is untouched. The far face at 79 is
    // past the end of 60 and must be pure fog colour.
    EXPECT_TRUE(test::Near(fogged.At(int(nearPoint.x), int(nearPoint.y)), {230, 26, 26, 255}));
    EXPECT_TRUE(test::Near(fogged.At(int(farPoint.x), int(farPoint.y)), {128, 153, 179, 255}));
    // Halfway into the fog: half fog colour.
    RenderSettings::fogStartDistance = 59;
    // The far face is now at (79 - 59) / (99 - 59) = 0.5. Red is then (230 + 128) / 2 = 179, green
    // (26 + 153) / 2 = 89 and blue (26 + 179) / 2 = 102.
    RenderSettings::fogEndDistance = 99;
    const glm::u8vec4 half = Render().At(int(farPoint.x), int(farPoint.y));
    EXPECT_TRUE(test::Near(half, {179, 89, 102, 255}, 16))
        << int(half.r) << "," << int(half.g) << "," << int(half.b);
    RenderSettings::fog = false;
    EXPECT_TRUE(test::Near(Render().At(int(farPoint.x), int(farPoint.y)), {230, 26, 26, 255}));
}

TEST_F(ScenePictureTest, litFacesAreFlatShadedAndDifferPerFace) {
    // From the right, above and in front, the camera sees the +x, +y and -z faces of the box.
    MakeCamera({3, 4, -5}, {30, -30, 0}, {0, 0, 0, 1});
    Box({0, 0, 0}, {2, 2, 2}, Material::Lit(), {200, 200, 200, 255});
    PixelImage picture = Render();
    Save(picture, "lit_box.png");
    // Three faces are seen; each is one flat shade, and they differ.
    std::map<uint32_t, int> shades;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            glm::u8vec4 c = picture.At(x, y);
            // Packs the colour into one key to count the pixels of every shade. The black
            // background is left out by the red limit.
            if (c.r > 10) ++shades[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
        }
    int bigFaces = 0;
    // Shades covering 300 pixels or fewer, such as stray ones along edges, are ignored. A face
    // with a gradient would break up into many small counts, and two faces lit alike would merge
    // into one, so both mistakes change the total of three.
    for (auto& [shade, count] : shades)
        if (count > 300) ++bigFaces;
    EXPECT_EQ(bigFaces, 3);
}

TEST_F(ScenePictureTest, threeHundredBoxesInTenMaterialsTakeTenDrawCalls) {
    MakeCamera({0, 50, -45}, {40, 0, 0});
    std::vector<MaterialPtr> materials;
    for (int m = 0; m < 10; ++m)
        materials.push_back(Material::Lit({0.1f * m, 0.5f, 1.0f - 0.1f * m, 1.0f}));
    // Twenty columns by fifteen rows, with materials taking turns. Box 37, for example, is in
    // column 17 and row 1, at x = 15 and z = 2, with material 7. Each material ends up on 30 boxes
    // spread over the field, so merging has to collect objects that are not neighbours.
    for (int i = 0; i < 300; ++i)
        Box({float(i % 20) * 2 - 19, 0, float(i / 20) * 2}, {1, 1, 1}, materials[i % 10]);
    Render();
    EXPECT_EQ(Renderer::Stats().drawCalls, 10u);
    // All boxes must be inside the view, or culling would lower this count and the triangles
    // below.
    EXPECT_EQ(Renderer::Stats().objectsDrawn, 300u);
    EXPECT_EQ(Renderer::Stats().triangles, 300u * 12u);
}

TEST_F(ScenePictureTest, objectsOutsideTheViewOrTheCullingMaskAreNotDrawn) {
    const int hidden = Layers::Register("KVT-Night");
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
    auto red = Material::Unlit({1, 0, 0, 1});
    Box({0, 0, 10}, {2, 2, 2}, red);
    Box({0, 0, -10}, {2, 2, 2}, red);  // behind
    Box({80, 0, 10}, {2, 2, 2}, red);  // far off to the side
    // Well within the view, so the mask alone can keep this box out; the second render, with the
    // full mask, proves that.
    SceneObject* night = Box({0, 3, 10}, {1, 1, 1}, Material::Unlit({0, 1, 0, 1}));
    night->SetLayer(hidden);
    camera->cullingMask = Layers::kEverything & ~Layers::Bit(hidden);
    PixelImage picture = Render();
    // One of four boxes is left: two fall outside the view and one is masked.
    EXPECT_EQ(Renderer::Stats().objectsDrawn, 1u);
    EXPECT_EQ(FindColour(picture, test::IsGreen).count, 0);
    camera->cullingMask = Layers::kEverything;
    EXPECT_GT(FindColour(Render(), test::IsGreen).count, 50);
}

TEST_F(ScenePictureTest, deeperCameraDrawsOverTheOtherAndRendersIntoATarget) {
    Camera* back = MakeCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1});
    SceneObject* frontObject = World::CreateObject("Overlay");
    auto* front = frontObject->AddComponent<Camera>();
    // Clearing depth alone keeps the back camera's picture and lets the hero be drawn over it.
    front->clearFlags = CameraClear::Depth;
    // The camera with the higher depth draws later; in the opposite order the blue clear and the
    // wall would cover the hero.
    front->depth = 1;
    front->cullingMask = Layers::Bit(Layers::Register("KVT-Hero"));
    SceneObject* hero = Box({0, 0, 5}, {1, 1, 1}, Material::Unlit({0, 1, 0, 1}));
    hero->SetLayer(Layers::NameToLayer("KVT-Hero"));
    // Without this mask the back camera would draw the hero too, and the last check, that he has
    // left the screen, could not hold.
    back->cullingMask = Layers::Bit(Layers::kDefault);
    Box({0, 0, 20}, {30, 30, 1}, Material::Unlit({1, 0, 0, 1}));  // a red wall behind the hero
    PixelImage picture = Render();
    EXPECT_TRUE(test::IsGreen(picture.At(kWidth / 2, kHeight / 2)));
    // Sixty rows above the centre is past the hero's edge, so the wall shows through from the
    // first camera.
    EXPECT_TRUE(test::IsRed(picture.At(kWidth / 2, kHeight / 2 - 60)));
    EXPECT_EQ(Renderer::Stats().cameras, 2u);

    // The race camera: a 60 x 80 target read back as a picture.
    auto target = std::make_shared<RenderTexture>(60, 80);
    front->targetTexture = target;
    // The target does not receive the back camera's picture, so this camera now has to fill the
    // background itself.
    front->clearFlags = CameraClear::SolidColor;
    front->backgroundColor = {1, 1, 0, 1};
    Render();
    PixelImage live = Renderer::ReadPixels(target.get(), {0, 0, 60, 80});
    ASSERT_EQ(live.width, 60);
    ASSERT_EQ(live.height, 80);
    EXPECT_TRUE(test::IsGreen(live.At(30, 40)));
    // The corner shows the clear colour and not the wall, which is on a layer this camera does not
    // draw.
    EXPECT_TRUE(test::IsYellow(live.At(2, 2)));
    PixelImage screen = Renderer::CaptureScreen();
    EXPECT_TRUE(test::IsRed(screen.At(kWidth / 2, kHeight / 2)));  // the hero left the screen
}

TEST_F(ScenePictureTest, skyGradientTurnsWithItsRotationProperty) {
    auto camera = MakeCamera({0, 0, 0}, {-10, 0, 0});
    // MakeCamera chose a solid colour, which would leave the sky material unused.
    camera->clearFlags = CameraClear::Skybox;
    RenderSettings::skybox =
        Material::Sky({0.1f, 0.3f, 0.8f, 1}, {0.9f, 0.8f, 0.7f, 1}, {0.3f, 0.3f, 0.3f, 1});
    PixelImage first = Render();
    Save(first, "sky.png");
    const glm::u8vec4 top = first.At(kWidth / 2, 2);
    // The upper colour has blue 204 and red 26, a gap of 178, so a limit of 60 leaves room for the
    // blend towards the horizon.
    EXPECT_GT(top.b, top.r + 60);  // deep blue above
    int brightest = 0;
    for (int y = 0; y < kHeight; ++y)
        brightest = std::max(brightest, int(first.At(kWidth / 2, y).r));
    EXPECT_GT(brightest, top.r + 100);  // light towards the horizon
    RenderSettings::skybox->SetFloat("_Rotation", 90);
    PixelImage turned = Render();
    int changed = 0;
    // Four bytes make a pixel, so this compares red values alone, and a pixel counts as changed
    // when they differ by more than 8. Both pictures have the same size, so one index serves both.
    for (size_t i = 0; i < first.rgba.size(); i += 4)
        changed += std::abs(int(first.rgba[i]) - int(turned.rgba[i])) > 8;
    EXPECT_GT(changed, 200);
}

TEST_F(ScenePictureTest, blobShadowDarkensTheGroundUnderItsObject) {
    // Six up, six back and tilted by 45 degrees, the camera looks straight at the origin, where
    // the shadow should fall.
    MakeCamera({0, 6, -6}, {45, 0, 0});
    SceneObject* ground = World::CreateObject("Ground");
    ground->AddComponent<MeshRenderer>(MeshFactory::Plane(40, 40, 1, {220, 220, 220, 255}),
                                       Material::Unlit());
    SceneObject* runner = World::CreateObject("Runner");
    // The runner has no mesh of its own, so nothing but the shadow can darken the ground beneath
    // it.
    runner->transform().SetLocalPosition({0, 2, 0});
    SceneObject* shadowObject = World::CreateObject("Shadow", runner);
    auto* shadow = shadowObject->AddComponent<BlobShadow>();
    shadow->fixedHeight = true;
    shadow->radius = 1.0f;
    shadow->opacity = 0.6f;
    Camera* camera = Camera::main();
    const glm::vec3 under = camera->WorldToScreenPoint({0, 0, 0});
    const glm::vec3 aside = camera->WorldToScreenPoint({4, 0, 0});
    PixelImage picture = Render();
    Save(picture, "blob_shadow.png");
    const glm::u8vec4 dark = picture.At(int(under.x), int(under.y)),
                      lit = picture.At(int(aside.x), int(aside.y));
    // The ground is 220. A black blob at opacity 0.6 would leave 220 * 0.4 = 88, which satisfies
    // both this limit and the next.
    EXPECT_LT(int(dark.r), int(lit.r) - 80);
    EXPECT_GT(dark.r, 40);  // soft, not black
}

TEST_F(ScenePictureTest, particlesShowAsGlowingBillboards) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    SceneObject* effect = World::CreateObject("CoinPop");
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->burstCount = 30;
    // With no steady emission the burst is the sole source, which makes the exact count of 30
    // below possible.
    particles->emissionRate = 0;
    particles->startSize = 0.5f;
    particles->startSpeed = {4.0f, 8.0f};
    particles->coneAngle = 70.0f;
    particles->worldSpace = true;
    particles->startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    particles->Play();
    // Render() does not run the frame loop, so time is moved on by hand. At speeds of 4 to 8 the
    // particles are then roughly 0.6 to 1.2 units out and no longer lie on one spot.
    particles->Simulate(0.15f);
    ASSERT_EQ(particles->particleCount(), 30u);
    PixelImage picture = Render();
    Save(picture, "particles.png");
    EXPECT_GT(FindColour(picture, [](glm::u8vec4 c) { return c.r > 100 && c.b < c.r; }).count, 200);
    // All 30 billboards have to go out in a single draw call.
    EXPECT_EQ(Renderer::Stats().drawCalls, 1u);
}

TEST_F(ScenePictureTest, aWholeFrameOfTheGameTakesTensOfDrawCalls) {
    Camera* camera = MakeCamera({0, 5, -7}, {18, 0, 0});
    camera->clearFlags = CameraClear::Skybox;
    RenderSettings::skybox =
        Material::Sky({0.2f, 0.45f, 0.9f, 1}, {0.95f, 0.85f, 0.75f, 1}, {0.4f, 0.4f, 0.4f, 1});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.95f, 0.85f, 0.75f, 1};
    SceneObject* bend = World::CreateObject("CurvedWorld");
    bend->AddComponent<CurvedWorld>()->SetBend(0.8f, 0.15f, 5, 5);
    SceneObject* road = World::CreateObject("Road");
    road->transform().SetLocalPosition({0, 0, 100});
    road->AddComponent<MeshRenderer>(MeshFactory::Plane(12, 240, 8, {120, 120, 125, 255}),
                                     Material::Lit());
    std::vector<MaterialPtr> looks;
    for (int m = 0; m < 6; ++m) looks.push_back(Material::Lit());
    const glm::u8vec4 colours[] = {{230, 60, 50, 255},  {250, 200, 40, 255}, {60, 190, 90, 255},
                                   {60, 110, 230, 255}, {200, 80, 200, 255}, {240, 240, 240, 255}};
    for (int i = 0; i < 120; ++i) {
        // Even numbers go left and odd ones right, at 8, 10.5 or 13 from the middle, with a new
        // pair every 4 units. Box 7 is on the right at x = 8 and z = 12, 7 high, with look 1 and
        // colour 4.
        const float side = (i % 2 ? 1.0f : -1.0f) * (8.0f + float((i / 2) % 3) * 2.5f);
        Box({side, 2, float(i / 2) * 4.0f}, {3, 4 + float(i % 4), 3}, looks[size_t(i % 6)],
            colours[size_t(i / 2 + i / 6) % 6]);
    }
    SceneObject* runner = Box({0, 1, 0}, {1, 2, 1}, Material::Lit(), colours[3]);
    auto* shadow = World::CreateObject("Shadow", runner)->AddComponent<BlobShadow>();
    shadow->fixedHeight = true;
    shadow->radius = 1.0f;
    SceneObject* sparksObject = World::CreateObject("Sparks", runner);
    sparksObject->transform().SetLocalPosition({0.6f, -0.9f, -0.6f});
    sparksObject->transform().SetLocalEulerAngles({-30, 0, 0});
    auto* sparks = sparksObject->AddComponent<ParticleSystem>();
    sparks->startSpeed = {1.5f, 3.0f};
    sparks->startSize = 0.25f;
    sparks->endSize = 0.05f;
    sparks->loop = true;
    sparks->emissionRate = 60;
    sparks->startColor = {1.0f, 0.7f, 0.2f, 1.0f};
    sparks->Play();
    // Half a second at 60 per second puts about 30 sparks in the air before the single frame is
    // drawn.
    sparks->Simulate(0.5f);
    UiDrawList hud;
    const glm::u8vec4 white(255, 255, 255, 200);
    // A bar from 10, 10 to 150, 40 in screen pixels; the two triangles share the diagonal from the
    // first corner to the third.
    hud.vertices = {{{10, 10}, {0, 0}, white},
                    {{150, 10}, {1, 0}, white},
                    {{150, 40}, {1, 1}, white},
                    {{10, 40}, {0, 1}, white}};
    hud.indices = {0, 1, 2, 0, 2, 3};
    hud.commands.push_back({nullptr, 0, 6});
    // Has to come before Render(), or the frame would be drawn without the bar.
    Renderer::SubmitUi(hud);
    PixelImage picture = Render();
    Save(picture, "game_frame.png");
    const RenderStats& stats = Renderer::Stats();
    // With everything visible the sum is 12: one each for sky, road, runner, shadow, sparks and
    // interface, and six looks. The limits leave some room on both sides.
    EXPECT_GE(stats.drawCalls, 8u);  // sky, road, looks, shadow, sparks, interface
    EXPECT_LE(stats.drawCalls, 15u);
    // There are 122 meshes in the world; the low limit allows for boxes at the sides being culled.
    EXPECT_GT(stats.objectsDrawn, 60u);
    // The sampled pixel is the middle of the bar. Alpha 200 lets 55 / 255, about a fifth, of the
    // sky through, hence the wide tolerance.
    EXPECT_TRUE(
        test::Near(picture.At(80, 25), {255, 255, 255, 255}, 40));  // the HUD bar over the sky
}

}  // namespace
}  // namespace velmora::engine
