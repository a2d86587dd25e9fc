#include "content/scenes/leaderboard_board_builder.h"

#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/all_languages.h"

namespace velmora::content {
namespace {

constexpr glm::vec2 kRowSize{440, 52};
// Language indexes of the text table whose fonts cover other scripts.
constexpr int kArabic = 6, kJapanese = 7, kKorean = 8, kChinese = 9;
constexpr glm::vec4 kRowColor{1, 1, 1, 1};
constexpr glm::vec4 kRowText{0.12f, 0.13f, 0.18f, 1};
constexpr glm::vec4 kAvatarColor{0.55f, 0.60f, 0.70f, 1};

void BuildRow(engine::SceneObject& row, int languageIndex) {
    auto* rt = row.GetComponent<engine::RectTransform>();
    if (!rt) rt = row.AddComponent<engine::RectTransform>();
    rt->sizeDelta = kRowSize;
    ui::Picture(&row, kRowColor);
    ui::Text(ui::Element(&row, "Index", {0, 0.5f}, {24, 0}, {40, 40}), "1", 20, kRowText,
             languageIndex);
    ui::Picture(ui::Element(&row, "Avatar", {0, 0.5f}, {72, 0}, {44, 44}), kAvatarColor);
    engine::Label* name =
        ui::Text(ui::Element(&row, "Name", {0, 0.5f}, {210, 0}, {220, 44}), "", 20, kRowText,
                 languageIndex, false, engine::TextAnchor::MiddleLeft);
    // Other players' names: never markup, and in any script, so the fonts of
    // the scripts the game ships follow the language's own.
    name->richText = false;
    for (const int other : {kArabic, kJapanese, kKorean, kChinese}) {
        const std::vector<engine::FontPtr> more = ui::LanguageFonts(other, false);
        name->fonts.insert(name->fonts.end(), more.begin(), more.end());
    }
    ui::Text(ui::Element(&row, "Score", {1, 0.5f}, {-56, 0}, {100, 44}), "0", 20, kRowText,
             languageIndex, false, engine::TextAnchor::MiddleRight);
}

}  // namespace

void BuildLeaderboardBoard(game::LeaderboardBoard& board, const std::string& name,
                           engine::SceneObject* page, int languageIndex) {
    board.listTemp = engine::ObjectTemplate("ListTemp" + name, [languageIndex](
                                                                   engine::SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->Stretch();
        engine::SceneObject* content = ui::Element(&root, "Content", {0.5f, 1}, {0, 0}, {440, 0});
        content->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
        auto* rows = content->AddComponent<engine::LayoutGroup>();
        rows->spacing = 4;
        rows->fitContent = true;
        BuildRow(*engine::World::CreateObject("Item", content), languageIndex);
    });
    board.rowTemp = engine::ObjectTemplate(
        "Item", [languageIndex](engine::SceneObject& row) { BuildRow(row, languageIndex); });
    board.parentList = ui::Element(page, "ParentList" + name, {0.5f, 0.5f}, {0, -60}, {440, 560});
    engine::SceneObject* loading =
        ui::Element(page, "PanelLoading" + name, {0.5f, 0.5f}, {0, -60}, {440, 80});
    const auto& texts = game::AllLanguages::topLoading();
    ui::Text(loading, texts[static_cast<size_t>(languageIndex)], 24, {1, 1, 1, 1}, languageIndex);
    board.panelLoading = loading;
}

}  // namespace velmora::content
