/*
 * Turns a board reply into scene objects: the old board is destroyed, the template copied and its
 * rows filled in reply order, and only then is the board attached to its tab area and the loading
 * panel hidden. The avatar list grows by one slot per row, and each picture routine, run on the
 * owner, is given its row's index into that list, so rows and slots must stay in step.
 */
#include "game/online/leaderboard_board.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/online/avatar_download.h"
#include "game/state/modules.h"
#include "game/state/row_direction.h"

namespace velmora::game {
namespace {

void ShowPlain(engine::SceneObject* row, std::string_view child, const std::string& text) {
    engine::SceneObject* object = row->FindChild(child);
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    if (!label) return;
    // Board texts come from other players: never markup.
    label->richText = false;
    label->text = text;
}

}  // namespace

void LeaderboardBoard::ShowLoading() {
    engine::SceneObject* panel = panelLoading.Get();
    if (!panel) return;
    panel->SetActive(true);
    panel->SendMessage("CallStart");
    for (size_t i = 0; i < panel->childCount(); ++i) panel->GetChild(i)->SendMessage("CallStart");
}

void LeaderboardBoard::Build(const BoardDownload& reply, engine::Component& owner,
                             bool downloadAvatars) {
    // Also a reply whose every row was malformed: a board already shown is
    // better than an empty one.
    if (reply.rows.empty()) {
        if (loadingOnNoData) ShowLoading();
        return;
    }
    listAvatar.clear();
    if (engine::SceneObject* old = panelTop.Get()) engine::World::Destroy(old);
    // Emptied before the template check, so an invalid template leaves no reference to the
    // destroyed board.
    panelTop = nullptr;
    if (!listTemp.valid()) return;
    engine::SceneObject* board = listTemp.Instantiate();
    panelTop = board;
    engine::SceneObject* content = board->FindChild("Content");
    engine::SceneObject* first = content ? content->FindChild("Item") : nullptr;
    // The first entry fills the "Item" already inside the template; later ones get copies of
    // rowTemp under "Content". When a row can't be had, the rest of the reply is dropped.
    for (size_t shown = 0; shown < reply.rows.size(); ++shown) {
        const BoardEntry& entry = reply.rows[shown];
        engine::SceneObject* row = shown == 0                     ? first
                                   : (content && rowTemp.valid()) ? rowTemp.Instantiate(content)
                                                                  : nullptr;
        if (!row) break;
        bool mirrored = false;  // every row starts as authored
        row_direction::LayOut(*row, mirrored);
        // The tint follows the rank, not the place in the list: rank 1 gives 0 and stays plain,
        // rank 2 gives 1 and is tinted.
        const int i = entry.rank - 1;
        if (i % 2 == 1)
            if (auto* background = row->GetComponent<engine::Image>())
                background->color = Modules::colorListLine;
        ShowPlain(row, "Name", entry.name);
        ShowPlain(row, "Score", entry.score);
        ShowPlain(row, "Index", std::to_string(entry.rank));
        // Added even when the row has no picture or downloads are off; otherwise the later rows'
        // indices would miss their slots.
        listAvatar.emplace_back();
        engine::SceneObject* avatar = row->FindChild("Avatar");
        engine::Image* image = avatar ? avatar->GetComponent<engine::Image>() : nullptr;
        if (downloadAvatars && image)
            owner.StartRoutine(AvatarDownload::LoadAvatar(entry.avatar, listAvatar, shown, image));
    }
    board->SetParent(parentList.Get(), false);
    // Set after the parent, since a local position is measured from it.
    board->transform().SetLocalPosition(pointList);
    if (engine::SceneObject* loading = panelLoading.Get()) loading->SetActive(false);
}

}  // namespace velmora::game
