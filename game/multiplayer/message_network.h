#pragma once
// The lobby: the player's online name and a room name, create a named room,
// join a random or a listed room (at most ten listed, each "1/2"), and the
// multiplayer ranking from the score server. Names are checked as typed: an
// empty name, or one holding ";" (it would split the room's name list),
// flashes its field's placeholder red for a second and requests nothing.
// The lobby does not connect by itself; until the room client is connected
// it keeps its loading text.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "game/online/leaderboard_board.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageNetwork : public engine::Component {
  public:
    static constexpr int kMaxListed = 10;

    ObjectRef contentFullA, loadingTextA, contentFullB, loadingTextB;
    engine::Ref<engine::InputField> inputNamePlay, inputNameRoom;
    glm::vec4 originColorPlay{1}, originColorRoom{1};
    ObjectRef contentListRoom;
    // The look of one room entry: "Item" under contentListRoom is built
    // from it, and so is every listed room.
    Template itemRoom;
    ObjectRef quickMessageBox;
    LabelRef textContentMessage;
    ObjectRef panelNetwork, panelRanking;
    // The multiplayer board: listTempMultiPlayer, pointListMultiPlayer,
    // listAvatarMultiPlayer and panelTopMultiPlayer of the board layout.
    LeaderboardBoard ranking;
    bool statusPost = false;
    // The room screen, opened once a room of this lobby's asking is joined.
    ObjectRef roomBox;
    // Create and join random ask the room service: usable once connected.
    ObjectRef butCreateRoom, butJoinRandom;

    void Awake() override;
    void CallStart();
    void UpdateRooms();
    bool CheckAndSavePlay();
    bool CheckAndSaveRoom();
    void ButtonCreateRoom();
    void ButtonJoinRandom();
    void ButtonJoinSelect(const std::string& nameRoom);
    void ButtonCloseBox();
    void ButtonNetwork();
    void ButtonRanking();
    void ShowQuickMessage(const std::string& text);
    void PostDataMultiplayer();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    engine::Routine LoadBoard();
    void Flash(engine::InputField* field, const char* restore);
    void RestoreColor(engine::InputField* field, glm::vec4 color);
    void OnRoomRequestFailed(int kind);
    void OnJoinedRoom();
    void SetRequestButtons(bool enabled);

    bool shownRooms_ = false;
    bool requested_ = false;
    BoardDownload reply_;
};

}  // namespace velmora::game
