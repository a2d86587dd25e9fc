#pragma once
// One board of the leaderboard page (country, world or multiplayer) built
// from a board reply: a copy of the board's template whose "Content" gets
// one row per displayed reply row ("Avatar", "Name", "Score", "Index"),
// alternate rows tinted, names as plain text, and the row's picture
// downloaded into the avatar list at the row's own slot.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "game/online/board_request.h"
#include "game/state/modules_types.h"

namespace velmora::game {

struct LeaderboardBoard {
    engine::ObjectTemplate listTemp;            // the board: "Content" with its first row "Item"
    engine::ObjectTemplate rowTemp;             // every further row
    engine::Ref<engine::SceneObject> panelTop;  // the finished board
    PictureList listAvatar;
    glm::vec3 pointList{0};
    engine::Ref<engine::SceneObject> parentList;  // the board's tab area
    engine::Ref<engine::SceneObject> panelLoading;
    // A reply without data shows the loading panel again (country, world)
    // or changes nothing (multiplayer).
    bool loadingOnNoData = true;

    // Avatar routines run on owner, so they stop with the page.
    void Build(const BoardDownload& reply, engine::Component& owner, bool downloadAvatars);
    // Shows the loading panel and restarts its animated label.
    void ShowLoading();
};

}  // namespace velmora::game
