/*
 * Connects the game to the social network: it starts the service, logs in, loads the player's name
 * and picture, and exchanges scores. Each request answers through a callback that first checks a
 * weak reference, as the component or the row may be gone by then. Uploading takes two trips:
 * PostScore(true) reads the stored score through GetScores, and OnGetScore then calls
 * PostScore(false) to send the higher one. The same OnGetScore also builds the friends panel and,
 * on request, the list of rivals.
 */
#include "game/online/facebook_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/online/board_reply.h"
#include "game/online/row_direction.h"
#include "game/state/modules.h"
#include "game/track/rival_picture.h"

namespace velmora::game {
namespace {

using engine::GraphMethod;
using engine::SocialNetwork;

// A missing row, child or label gives null, which SetPlainText accepts, so a template may leave
// out labels.
engine::Label* LabelOf(engine::SceneObject* row, std::string_view name) {
    engine::SceneObject* child = row ? row->FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::Label>() : nullptr;
}

void SetPlainText(engine::Label* label, std::string text) {
    if (!label) return;
    // Names come from other people's profiles, so markup in them has to appear as typed and not be
    // interpreted.
    label->richText = false;
    label->text = std::move(text);
}

// The score may arrive as a number or as text; any other type, or no score at all, reads as "0".
std::string ScoreText(const nlohmann::json& score) {
    if (score.is_number_integer()) return std::to_string(score.get<long long>());
    if (score.is_string()) return score.get<std::string>();
    return "0";
}

}  // namespace

void FacebookController::Start() {
    // The controller has to survive scene changes, because Modules keeps a pointer to it and
    // replies can arrive much later.
    engine::World::DontDestroyOnLoad(&gameObject());
    if (SocialNetwork::IsInitialized()) {
        SocialNetwork::ActivateApp();
        SetInit();
    } else {
        // Initialisation finishes later, so the callback tests this reference before it touches
        // the component.
        engine::Ref<engine::Component> self = this;
        SocialNetwork::Initialize([this, self] {
            if (!self.Get()) return;
            SocialNetwork::ActivateApp();
            SetInit();
        });
    }
    Modules::facebookController = this;
}

void FacebookController::Update() { SocialNetwork::Pump(); }

bool FacebookController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "SetInit") return SetInit(), true;
    return Component::CallMethod(method, arg);
}

void FacebookController::SetInit() { DealWithFBMenus(SocialNetwork::IsLoggedIn()); }

void FacebookController::DealWithFBMenus(bool isLoggedIn) {
    // Both the start-up and the login path end here; without a login there is no profile to ask
    // for.
    if (!isLoggedIn) return;
    engine::Ref<engine::Component> self = this;
    SocialNetwork::Graph("/me?fields=first_name", GraphMethod::get, {},
                         [this, self](const engine::GraphResult& r) {
                             if (self.Get()) DisplayUsername(r);
                         });
    SocialNetwork::Graph("/me/picture?type=square&height=128&width=128", GraphMethod::get, {},
                         [this, self](const engine::GraphResult& r) {
                             if (self.Get()) DisplayProfilePic(r);
                         });
    Modules::fbID = SocialNetwork::UserId();
}

void FacebookController::FBlogin(const std::string& name,
                                 std::function<void(const engine::LoginResult&)> then) {
    engine::Ref<engine::Component> self = this;
    SocialNetwork::LogIn(name, {"user_friends", "public_profile", "email"},
                         [this, self, then](const engine::LoginResult& r) {
                             // The controller's own handling comes first, so the caller's callback
                             // already sees the bonus credited. That callback runs even if the
                             // component has been destroyed.
                             if (self.Get()) LoginReadCallback(r);
                             if (then) then(r);
                         });
}

void FacebookController::LoginReadCallback(const engine::LoginResult& result) {
    if (!result.error.empty()) {
        engine::log::Info("FB login error: {}", result.error);
        return;
    }
    // A result without an error does not prove a login, so the session itself is asked.
    if (SocialNetwork::IsLoggedIn()) {
        engine::log::Info("FB is logged in");
        SocialNetwork::RequestPublish("publish_actions", nullptr);
        // The bonus is paid once per save: the flag turns to "Yes" together with the 10000 coins,
        // and later logins skip this block.
        if (Modules::bonusFacebook == "No") {
            Modules::totalCoin += 10000;
            Modules::SaveCoin();
            Modules::bonusFacebook = "Yes";
            Modules::SaveBonusFacebook();
            // The leaderboard page, when up, shows the new total at once.
            if (engine::SceneObject* page = Modules::containAchievement.Get();
                page && page->activeInHierarchy())
                if (engine::SceneObject* camera = page->FindChild("MainCamera"))
                    camera->SendMessage("ShowTotalCoin");
        }
    } else {
        engine::log::Info("FB is not logged in");
    }
    DealWithFBMenus(SocialNetwork::IsLoggedIn());
}

void FacebookController::DisplayUsername(const engine::GraphResult& result) {
    if (!result.error.empty()) {
        engine::log::Info("FB name error: {}", result.error);
        return;
    }
    const auto& reply = result.parsed;
    // An unexpected reply leaves both the name and nameKnown unchanged.
    if (!reply.is_object() || !reply.contains("first_name") || !reply["first_name"].is_string())
        return;
    const std::string name = BoardReply::PlainName(reply["first_name"].get<std::string>());
    // The score server refuses an empty name, so a blank one keeps the old.
    if (name.find_first_not_of(' ') != std::string::npos) Modules::fbName = name;
    // Set for a blank name as well: the question has been answered even though fbName keeps its
    // old value.
    nameKnown = true;
}

void FacebookController::DisplayProfilePic(const engine::GraphResult& result) {
    if (!result.error.empty()) return;
    Picture picture = RivalPicture::FromBytes(result.bytes);
    // Bytes that are no usable picture leave the old avatar and its link in place, so the two stay
    // a pair.
    if (!picture) return;
    Modules::fbMyAvatar = std::move(picture);
    Modules::fbLinkAvatar =
        SocialNetwork::GraphAddress() + SocialNetwork::UserId() + "/picture?g&width=128&height=128";
}

// With check set, this only starts the lookup of the stored score; the upload follows from
// OnGetScore once postNewScore and oldScore are known.
void FacebookController::PostScore(bool check) {
    checkScore = check;
    if (check) return GetScores();
    // With 500 stored and a new total of 800, it sends 800. With 900 stored it sends 900 again, so
    // a worse run never replaces a better one.
    const int score = postNewScore ? engine::RoundToInt(Modules::totalScore) : oldScore;
    engine::Ref<engine::Component> self = this;
    SocialNetwork::Graph("/me/scores", GraphMethod::post, {{"score", std::to_string(score)}},
                         [this, self](const engine::GraphResult& r) {
                             if (self.Get()) OnPostScore(r);
                         });
}

void FacebookController::OnPostScore(const engine::GraphResult& result) {
    engine::log::Info("Post score {}", result.error.empty() ? result.rawText : result.error);
    // Means that the attempt is over, not that it worked; a failed post sets it too.
    isPostDone = true;
}

void FacebookController::GetScores() {
    // The check asks for the player's own score only, the other path for the app's score list, and
    // OnGetScore tells the replies apart by the same checkScore.
    const std::string path = checkScore ? "/" + SocialNetwork::UserId() + "/scores"
                                        : "/app/scores?fields=score,user.limit(30)";
    engine::Ref<engine::Component> self = this;
    SocialNetwork::Graph(path, GraphMethod::get, {}, [this, self](const engine::GraphResult& r) {
        if (self.Get()) OnGetScore(r);
    });
}

// Returns nullopt when the text is not a JSON object, but an empty list when the object has no
// data array. OnGetScore stops on the first and shows an empty panel for the second.
std::optional<std::vector<FriendScore>> FacebookController::DeserializeScores(
    std::string_view response) {
    // With exceptions switched off, broken JSON gives a discarded value, which fails the object
    // test below.
    const nlohmann::json reply = nlohmann::json::parse(response, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    std::vector<FriendScore> entries;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) return entries;
    for (const nlohmann::json& entry : *data) {
        if (entries.size() == BoardReply::kMaxRows) break;
        if (!entry.is_object()) continue;
        FriendScore score;
        score.score = ScoreText(entry.value("score", nlohmann::json()));
        const nlohmann::json user = entry.value("user", nlohmann::json::object());
        if (user.is_object()) {
            if (user.contains("name") && user["name"].is_string())
                score.name = BoardReply::PlainName(user["name"].get<std::string>());
            if (user.contains("id") && user["id"].is_string())
                score.id = user["id"].get<std::string>();
        }
        // An entry without a name or id is still kept with those fields empty, so the numbering of
        // the rows follows the reply.
        entries.push_back(std::move(score));
    }
    return entries;
}

std::string FacebookController::GetPictureURL(const std::string& facebookID,
                                              std::optional<int> width, std::optional<int> height,
                                              const std::string& type) {
    // Every parameter starts with "&", and the bare "?g" in front makes that valid. Id 42 at 128
    // by 128 gives "/42/picture?g&width=128&height=128", and with no parameters just
    // "/42/picture".
    std::string query;
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (!type.empty()) query += "&type=" + type;
    const std::string path = "/" + facebookID + "/picture";
    return query.empty() ? path : path + "?g" + query;
}

std::string FacebookController::FirstName(const std::string& name) {
    // Without a space find returns npos, and substr then keeps the whole name.
    return name.substr(0, name.find(' '));
}

void FacebookController::OnGetScore(const engine::GraphResult& result) {
    // Rivals are collected only when asked for, and never from the reply to a score check. The old
    // lists are emptied before parsing, so a bad reply leaves no stale rivals.
    const bool fillRivals = getEnemy && Modules::countryEnemy != 1 && !checkScore;
    if (fillRivals) {
        Modules::fbAvatarEnemy.clear();
        Modules::fbNameEnemy.clear();
        Modules::fbHighScore.clear();
    }
    std::optional<std::vector<FriendScore>> entries = DeserializeScores(result.rawText);
    if (!entries) return;  // not a scores reply: the page keeps its loading panel
    scoresList = std::move(*entries);

    // A panel from an earlier download is removed first, so two never lie on top of each other.
    if (engine::SceneObject* old = panelGetInfo.Get()) engine::World::Destroy(old);
    panelGetInfo = nullptr;
    engine::SceneObject* content = nullptr;
    engine::SceneObject* first = nullptr;
    if (panelListFriend.valid()) {
        engine::SceneObject* panel = panelListFriend.Instantiate();
        panelGetInfo = panel;
        content = panel->FindChild("Content");
        first = content ? content->FindChild("Item") : nullptr;
    }
    for (size_t i = 0; i < scoresList.size(); ++i) {
        const FriendScore& entry = scoresList[i];
        const int score = Modules::IntParseFast(entry.score);
        // Only friends at or above the player's total become rivals. The three lists grow
        // together, so one index means the same friend in all of them.
        if (fillRivals && score >= Modules::totalScore) {
            Modules::fbNameEnemy.push_back(FirstName(entry.name));
            Modules::fbHighScore.push_back(static_cast<float>(score));
            Modules::fbAvatarEnemy.push_back(SocialNetwork::GraphAddress() + entry.id +
                                             "/picture?g&width=128&height=128");
        }
        if (checkScore) oldScore = score;
        // The panel already contains its first row, "Item"; further rows are copied from the
        // template. Without panel or template the row is null, and ShowRow skips it while the
        // score is still processed.
        engine::SceneObject* row = i == 0                           ? first
                                   : (content && friendRow.valid()) ? friendRow.Instantiate(content)
                                                                    : nullptr;
        ShowRow(row, i, entry, score);
    }
    if (!checkScore) {
        isGetDone = true;
        // The wish for rivals is used up here, so the next download does not refill the lists
        // unless it is set again.
        getEnemy = false;
    } else {
        // Must be settled before PostScore, which uses it to choose between the new total and
        // oldScore.
        postNewScore = oldScore < Modules::totalScore;
        PostScore(false);
    }
}

void FacebookController::ShowRow(engine::SceneObject* row, size_t i, const FriendScore& entry,
                                 int score) {
    if (!row) return;
    bool mirrored = false;  // every row starts as authored
    row_direction::LayOut(*row, mirrored);
    // Every second row gets the line colour, starting with the one shown as number 2.
    if (i % 2 == 1)
        if (auto* background = row->GetComponent<engine::Image>())
            background->color = Modules::colorListLine;
    SetPlainText(LabelOf(row, "Name"), FirstName(entry.name));
    SetPlainText(LabelOf(row, "Score"), std::to_string(score));
    SetPlainText(LabelOf(row, "Index"), std::to_string(i + 1));
    engine::SceneObject* avatar = row->FindChild("Avatar");
    // Held weakly, because the panel can be destroyed before the picture arrives. The callback
    // captures only this slot, so it does not depend on the controller.
    engine::Ref<engine::Image> slot = avatar ? avatar->GetComponent<engine::Image>() : nullptr;
    if (entry.id.empty() || !slot.Get()) return;
    SocialNetwork::Graph(GetPictureURL(entry.id, 128, 128, ""), GraphMethod::get, {},
                         [slot](const engine::GraphResult& r) {
                             if (!r.error.empty())
                                 return engine::log::Info("FB picture error: {}", r.error);
                             Picture picture = RivalPicture::FromBytes(r.bytes);
                             if (engine::Image* image = slot.Get(); image && picture)
                                 image->sprite = std::move(picture);
                         });
}

// Pays for sent invitations out of a shrinking allowance. The ids arrive as one comma-separated
// text, so "1,2,3" counts as 3 friends; at 100 coins each that is 300, but with 250 left it pays
// 250 and the allowance drops to 0.
int FacebookController::RewardInviteFB(const engine::GraphResult& result) {
    const auto& reply = result.parsed;
    if (!reply.is_object() || !reply.contains("to") || !reply["to"].is_string()) return 0;
    const std::string to = reply["to"].get<std::string>();
    if (to.empty()) return 0;
    const auto friends = static_cast<int>(std::count(to.begin(), to.end(), ',')) + 1;
    // Multiplied in 64 bits, since a long list times the bonus could exceed an int.
    const long long wanted = static_cast<long long>(friends) * Modules::coinBonusInvite;
    // The upper bound is raised to at least 0 because clamp needs it no lower than the lower one;
    // a used-up allowance therefore pays 0.
    const int reward =
        static_cast<int>(std::clamp<long long>(wanted, 0, std::max(0, Modules::coinMaxInvite)));
    Modules::totalCoin += reward;
    Modules::SaveCoin();
    Modules::coinMaxInvite -= reward;
    Modules::SaveCheckInviteFB();
    return reward;
}

}  // namespace velmora::game
