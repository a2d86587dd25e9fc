// Contact sheets of the runners, one render per cell composed into one
// picture in <build>/pictures/: the seven characters and ten hoverboards in
// the menu pose, and each character wearing the power-up models. The checks
// are that every cell shows its subject and that every body has a mount for
// every worn model.
#include "content/characters/character_catalogue.h"
#include "content/scenes/hero_template.h"
#include "content/scenes/hoverboard_template.h"
#include "content/scenes/worn_items.h"
#include "engine/core/frame_loop.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/gameplay/hero_controller.h"
#include "game/state/modules.h"
#include "runner_picture_fixture.h"

namespace velmora::content {
namespace {

// Places the subjects far apart in one world, moves a single camera from one to the next and
// copies each render into its cell of a large sheet. Subjects are created first and given 20
// frames, then pictured without further frames, so their poses hold still while the sheet is made.
// A cell passes when enough of its pixels differ from the sky, and the finished sheet is saved for
// a person to look at.
constexpr int kCellW = 240, kCellH = 320;
constexpr float kSpacing = 40;  // between subjects: one in view at a time

class ContactSheet : public RunnerPictureFixture {
  protected:
    ContactSheet() : RunnerPictureFixture(kCellW, kCellH) {}

    void SetUp() override {
        RunnerPictureFixture::SetUp();
        engine::SceneObject* o = engine::World::CreateObject("MainCamera");
        camera_ = o->AddComponent<engine::Camera>();
        // A plain sky colour behind the subject is what lets Cell count the pixels that belong to
        // it.
        camera_->clearFlags = engine::CameraClear::SolidColor;
        camera_->backgroundColor = kPictureSky;
    }

    // Puts a runner in the menu pose at `x`, turned by `turn` degrees about the vertical axis. The
    // world owns it.
    static engine::SceneObject* Runner(const CharacterEntry& entry, float x, float turn) {
        engine::SceneObject* o = HeroTemplate(entry).Instantiate({x, 0, 0}, {0, turn, 0});
        auto* h = o->GetComponent<game::HeroController>();
        h->SetupShowMenu(1);
        h->CallAniMenu(h->aniIdleMenu, 1, true);
        return o;
    }

    // Renders the camera's view into cell `index` of `sheet` (`columns` wide)
    // and tells whether the middle of the cell shows something.
    bool Cell(engine::PixelImage& sheet, int index, int columns, glm::vec3 eye, glm::vec3 angles) {
        camera_->transform().SetPosition(eye);
        camera_->transform().SetEulerAngles(angles);
        engine::Renderer::RenderFrame();
        const engine::PixelImage cell = engine::Renderer::CaptureScreen();
        // Cells fill row by row: index 8 in 6 columns is column 2 of row 1, so its corner is at
        // 480, 320.
        const int ox = (index % columns) * kCellW, oy = (index / columns) * kCellH;
        int drawn = 0;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x) {
                const glm::u8vec4 c = cell.At(x, y);
                sheet.Set(ox + x, oy + y, c);
                // Adds 1 for a pixel that is not sky, counted over the whole cell.
                drawn += NotSky(c);
            }
        // More than a fiftieth of the cell has to be drawn: 1536 of the 76800 pixels in a 240 by
        // 320 cell.
        return drawn > cell.width * cell.height / 50;
    }

    // Paints the sheet in the sky colour, so cells that stay unused match the background of the
    // others.
    static void Fill(engine::PixelImage& sheet) {
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x)
                sheet.Set(x, y, glm::u8vec4(kPictureSky * 255.0f));
    }

    engine::Camera* camera_ = nullptr;
};

TEST_F(ContactSheet, sevenRunnersAndTenBoardsEachInItsOwnCell) {
    const auto& runners = CharacterCatalogue();
    const auto& boards = HoverboardCatalogue();
    for (size_t i = 0; i < runners.size(); ++i)
        Runner(runners[i], static_cast<float>(i) * kSpacing, 180);
    // The boards stand in a row of their own at z = 200, far behind the runners, and are tipped up
    // so the camera sees more than their edge.
    for (size_t i = 0; i < boards.size(); ++i)
        HoverboardTemplate(boards[i].idSkis)
            .Instantiate({static_cast<float>(i) * kSpacing, 1.0f, 200}, {-70, 0, 0});
    // A third of a second lets the menu pose take hold before the first picture.
    for (int i = 0; i < 20; ++i) engine::FrameLoop::RunFrame(1.0f / 60);

    constexpr int kColumns = 6;
    const int cells = static_cast<int>(runners.size() + boards.size());
    // Rounds the rows up: 17 cells in 6 columns give (17 + 5) / 6 = 3 rows, with one cell left
    // over.
    engine::PixelImage sheet(kColumns * kCellW, (cells + kColumns - 1) / kColumns * kCellH);
    Fill(sheet);
    for (size_t i = 0; i < runners.size(); ++i) {
        const float x = static_cast<float>(i) * kSpacing;
        EXPECT_TRUE(Cell(sheet, static_cast<int>(i), kColumns, {x, 1.5f, -3.5f}, {3, 0, 0}))
            << runners[i].idHero;
    }
    for (size_t i = 0; i < boards.size(); ++i) {
        const float x = static_cast<float>(i) * kSpacing;
        // Boards carry on where the runners stop; with seven runners the first board takes index
        // 7. The camera stands 2.4 in front of their row.
        EXPECT_TRUE(Cell(sheet, static_cast<int>(runners.size() + i), kColumns, {x, 1.3f, 197.6f},
                         {8, 0, 0}))
            << boards[i].idSkis;
    }
    Save(sheet, "runner_contact_sheet.png");
}

TEST_F(ContactSheet, everyBodyWearsEveryPowerUpModel) {
    // Fills the item fields whose addresses the table below takes, so it has to come before the
    // models are mounted.
    SetUpWornItems();
    const auto& runners = CharacterCatalogue();
    struct Worn {
        const game::ItemAddHero* item;
        const char* name;
    } const worn[] = {{&game::Modules::itemShoeLeft, "ShoeLeft"},
                      {&game::Modules::itemShoeRight, "ShoeRight"},
                      {&game::Modules::itemMagnet, "Magnet"},
                      {&game::Modules::itemRocket, "Rocket"}};
    for (size_t i = 0; i < runners.size(); ++i) {
        // One runner wears the four models together, so the picture also shows how they fit side
        // by side.
        engine::SceneObject* o = Runner(runners[i], static_cast<float>(i) * kSpacing, 180);
        for (const Worn& w : worn)
            EXPECT_NE(game::Modules::SetModelUseItem(o, runners[i].codeBody, *w.item, w.name, true),
                      nullptr)
                << runners[i].codeBody << " " << w.name;
        // The hoverbike goes where the board would: on its own runner.
        engine::SceneObject* rider = Runner(runners[i], static_cast<float>(i) * kSpacing, 180);
        // Moves the rider to its own row at z = 300, out of view of the first row's camera and
        // clear of the runner made at the same spot.
        rider->transform().SetPosition({static_cast<float>(i) * kSpacing, 0, 300});
        EXPECT_NE(game::Modules::SetModelUseItem(rider, runners[i].codeBody,
                                                 game::Modules::itemCable, "Cable", true),
                  nullptr)
            << runners[i].codeBody;
    }
    for (int i = 0; i < 20; ++i) engine::FrameLoop::RunFrame(1.0f / 60);

    constexpr int kColumns = 7;
    // Two rows of seven: the worn models on top and the riders below, in the same order of
    // runners. An eighth runner would need more columns.
    engine::PixelImage sheet(kColumns * kCellW, 2 * kCellH);
    Fill(sheet);
    for (size_t i = 0; i < runners.size(); ++i) {
        const float x = static_cast<float>(i) * kSpacing;
        // From behind: the jetpack on the back shows.
        EXPECT_TRUE(
            Cell(sheet, static_cast<int>(i), kColumns, {x + 1.9f, 2.1f, 3.4f}, {12, 210, 0}));
        // Adding the column count moves the cell to the second row, right under the same runner.
        EXPECT_TRUE(Cell(sheet, kColumns + static_cast<int>(i), kColumns, {x + 2.4f, 2.2f, 295.6f},
                         {10, -28, 0}));
    }
    Save(sheet, "runner_worn_items.png");
}

}  // namespace
}  // namespace velmora::content
