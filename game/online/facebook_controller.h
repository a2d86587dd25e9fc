#pragma once
// The game's side of the social network: log-in and its one-time bonus, the
// player's first name and picture (what the score server then receives),
// the player's score on the network, the friends board and the friends who
// become a run's rivals. Lives as long as the application; the network's
// replies reach it through the provider, which it pumps every frame.
//
// Names from the network are shown as plain text, never as markup.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "engine/services/social_network.h"

namespace velmora::game {

struct FriendScore {
    std::string name;  // the full display name
    std::string id;
    std::string score;  // as the reply wrote it
};

class FacebookController : public engine::Component {
  public:
    // The friends board: a scroll list whose child "Content" holds one row
    // "Item" with "Avatar", "Name", "Score" and "Index"; further rows are
    // copies of friendRow.
    engine::ObjectTemplate panelListFriend;
    engine::ObjectTemplate friendRow;
    engine::Ref<engine::SceneObject> panelGetInfo;
    bool isPostDone = false;
    bool isGetDone = false;
    bool getEnemy = true;
    bool checkScore = true;
    int oldScore = 0;
    bool postNewScore = true;
    std::vector<FriendScore> scoresList;
    // The network has told this launch the player's first name (uploads of
    // a logged-in player wait for it).
    bool nameKnown = false;

    void Start() override;
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    void SetInit();
    void DealWithFBMenus(bool isLoggedIn);
    // The name the game's log-in dialog asked for; `then` hears how the
    // log-in ended, after the game has dealt with it.
    void FBlogin(const std::string& name,
                 std::function<void(const engine::LoginResult&)> then = nullptr);
    void PostScore(bool check);
    void GetScores();

    void LoginReadCallback(const engine::LoginResult& result);
    void DisplayUsername(const engine::GraphResult& result);
    void DisplayProfilePic(const engine::GraphResult& result);
    void OnPostScore(const engine::GraphResult& result);
    void OnGetScore(const engine::GraphResult& result);

    // The "data" entries of a scores reply; none for anything else.
    static std::optional<std::vector<FriendScore>> DeserializeScores(std::string_view response);
    static std::string GetPictureURL(const std::string& facebookID, std::optional<int> width,
                                     std::optional<int> height, const std::string& type);
    // The first word of a display name.
    static std::string FirstName(const std::string& name);
    // The coins an app request pays: coinBonusInvite per friend it reached,
    // within what is left of today's allowance; paid and saved at once.
    static int RewardInviteFB(const engine::GraphResult& result);

  private:
    void ShowRow(engine::SceneObject* row, size_t i, const FriendScore& entry, int score);
};

}  // namespace velmora::game
