/*
 * Builds the rows, scrolled lists and tab areas of the leaderboards. BuildBoardRow is the one
 * place that lays out a row; the row template, the first row of a list and the player's own row on
 * the leaderboard page go through it, so they look alike. BuildLeaderboardBoard stores both
 * templates in the board, then makes the tab area and hands back its labels. The templates run
 * later, when they are copied, while the tab area is made at once.
 */
#include "content/scenes/leaderboard_board_builder.h"

#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/flow/text_loading.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

constexpr glm::vec2 kRowSize{440, 52};
// Language indexes of the text table whose fonts cover other scripts.
constexpr int kArabic = 6, kJapanese = 7, kKorean = 8, kChinese = 9;
constexpr glm::vec4 kRowColor{1, 1, 1, 1};
constexpr glm::vec4 kRowText{0.12f, 0.13f, 0.18f, 1};
constexpr glm::vec4 kAvatarColor{0.55f, 0.60f, 0.70f, 1};

// Turns kCurrentLanguage into the index set at the moment of the call; other values pass
// unchanged. The result indexes the text table, so -1 must not get past this point.
int Language(int languageIndex) {
    return languageIndex == kCurrentLanguage ? game::Modules::indexLanguage : languageIndex;
}

}  // namespace

// The child names are a contract: the leaderboard page finds "Index", "Avatar", "Name" and "Score"
// by them.
void BuildBoardRow(engine::SceneObject& row, int languageIndex) {
    const int language = Language(languageIndex);
    auto* rt = row.GetComponent<engine::RectTransform>();
    // An object from ui::Element may bring its own rectangle; a bare one from CreateObject may
    // not.
    if (!rt) rt = row.AddComponent<engine::RectTransform>();
    rt->sizeDelta = kRowSize;
    ui::Picture(&row, kRowColor);
    ui::Text(ui::Element(&row, "Index", {0, 0.5f}, {24, 0}, {40, 40}), "1", 20, kRowText, language);
    ui::Picture(ui::Element(&row, "Avatar", {0, 0.5f}, {72, 0}, {44, 44}), kAvatarColor);
    engine::Label* name = ui::Text(ui::Element(&row, "Name", {0, 0.5f}, {210, 0}, {220, 44}), "",
                                   20, kRowText, language, false, engine::TextAnchor::MiddleLeft);
    // Other players' names: never markup, and in any script, so the fonts of
    // the scripts the game ships follow the language's own.
    name->richText = false;
    name->wrap = false;
    // Appended after the language's own fonts, so those keep their place at the front.
    for (const int other : {kArabic, kJapanese, kKorean, kChinese}) {
        const std::vector<engine::FontPtr> more = ui::LanguageFonts(other, false);
        name->fonts.insert(name->fonts.end(), more.begin(), more.end());
    }
    ui::Text(ui::Element(&row, "Score", {1, 0.5f}, {-56, 0}, {100, 44}), "0", 20, kRowText,
             language, false, engine::TextAnchor::MiddleRight);
}

// Captures the unresolved index, so that a language change reaches the rows made after it.
engine::ObjectTemplate BoardRowTemplate(int languageIndex) {
    return engine::ObjectTemplate(
        "Item", [languageIndex](engine::SceneObject& row) { BuildBoardRow(row, languageIndex); });
}

engine::ObjectTemplate BoardListTemplate(const std::string& name, int languageIndex,
                                         float headroom) {
    return engine::ObjectTemplate(
        "ListTemp" + name, [languageIndex, headroom](engine::SceneObject& root) {
            auto* rt = root.AddComponent<engine::RectTransform>();
            rt->Stretch();
            // Shrinks the list by the headroom and moves it down by half, which keeps its bottom
            // edge on the parent's: 328 units with a headroom of 36 leave 292, centred 18 lower.
            rt->sizeDelta = {0, -headroom};
            rt->SetAnchoredPosition({0, -headroom / 2});
            // The rows scroll inside the board's own rectangle.
            root.AddComponent<engine::RectMask>();
            engine::SceneObject* content =
                ui::Element(&root, "Content", {0.5f, 1}, {0, 0}, {kRowSize.x, 0});
            auto* contentRect = content->GetComponent<engine::RectTransform>();
            // Pivot on the top edge, so the content grows downwards as rows are added: three rows
            // take 3 * 52 + 2 * 4 = 164 units.
            contentRect->pivot = {0.5f, 1};
            auto* rows = content->AddComponent<engine::LayoutGroup>();
            rows->spacing = 4;
            rows->fitContent = true;
            root.AddComponent<engine::ScrollRect>()->content = contentRect;
            BuildBoardRow(*engine::World::CreateObject("Item", content), languageIndex);
        });
}

BoardArea BuildLeaderboardBoard(game::LeaderboardBoard& board, const std::string& name,
                                engine::SceneObject* page, int languageIndex, glm::vec2 offset,
                                glm::vec2 size, float headroom) {
    // Resolved here once, so the title and loading text keep this language, unlike rows copied
    // later.
    const int language = Language(languageIndex);
    board.listTemp = BoardListTemplate(name, languageIndex, headroom);
    board.rowTemp = BoardRowTemplate(languageIndex);
    engine::SceneObject* area = ui::Element(page, "ParentList" + name, {0.5f, 0.5f}, offset, size);
    board.parentList = area;
    BoardArea parts;
    // Without headroom there is no room for a title, and parts.title stays null.
    if (headroom > 0)
        parts.title = ui::Text(
            ui::Element(area, "TextTop" + name, {0.5f, 1}, {0, -headroom / 2}, {size.x, headroom}),
            "", 22, {1, 0.86f, 0.25f, 1}, language);
    // Inside the tab area, so a hidden tab hides its loading panel too.
    engine::SceneObject* loading =
        ui::Element(area, "PanelLoading" + name, {0.5f, 0.5f}, {0, 0}, {size.x, 80});
    engine::SceneObject* text =
        ui::Element(loading, "TextLoading", {0.5f, 0.5f}, {0, 0}, {size.x, 80});
    const auto& texts = game::AllLanguages::topLoading();
    parts.loading =
        ui::Text(text, texts[static_cast<size_t>(language)], 24, {1, 1, 1, 1}, language);
    text->AddComponent<game::TextLoading>()->textLoading = parts.loading;
    board.panelLoading = loading;
    return parts;
}

}  // namespace velmora::content
