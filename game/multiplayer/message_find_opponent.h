#pragma once
// The random-match box the main page's online button opens: connect, join a
// random two-player room or make one, exchange avatars, count down 3, 2, 1, 0
// and start the race (the host begins the handshake; the guest starts when
// it reaches it). Closing the box cancels its timers and leaves the room.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageFindOpponent : public engine::Component {
  public:
    engine::Ref<engine::Image> myAvatar, enemyAvatar;
    ObjectRef iconLoading, numLoading;
    // The two players' online names under their avatars.
    LabelRef textMyName, textEnemyName;
    bool randomRoom = false;
    int countTime = 3;
    bool isClose = false;
    // A room this box asked for is still being made.
    bool createRequested = false;

    void CallStart();
    void CheckRooms();
    void RunCountTime();
    void ButtonCloseBox();
    void UpdateAvatarEnemy();
    void OnJoinRandomFailed();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void ShowCount();
    void ShowNames();
};

}  // namespace velmora::game
