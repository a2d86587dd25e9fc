#pragma once
// Board templates as the page's editor values would make them: a board with
// "Content" and its first row "Item"; a row has a tinted background, an
// "Avatar" picture and the labels "Name", "Score" and "Index".
#include <string>

#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/online/leaderboard_board.h"

namespace velmora::game::testing {

inline void BuildBoardRow(engine::SceneObject& row) {
    row.AddComponent<engine::Image>();
    engine::World::CreateObject("Avatar", &row)->AddComponent<engine::Image>();
    for (const char* name : {"Name", "Score", "Index"})
        engine::World::CreateObject(name, &row)->AddComponent<engine::Label>();
}

inline void UseBoardTemplates(LeaderboardBoard& board, const std::string& name) {
    board.listTemp = engine::ObjectTemplate("ListTemp" + name, [](engine::SceneObject& root) {
        engine::SceneObject* content = engine::World::CreateObject("Content", &root);
        BuildBoardRow(*engine::World::CreateObject("Item", content));
    });
    board.rowTemp = engine::ObjectTemplate("Item", BuildBoardRow);
    board.parentList = engine::World::CreateObject("ParentList" + name);
    board.panelLoading = engine::World::CreateObject("PanelLoading" + name);
}

}  // namespace velmora::game::testing
