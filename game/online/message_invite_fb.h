#pragma once
// The box that invites friends. The development graph has no friend picker
// of its own, so the box takes the friends' codes (their graph ids, which
// each player's box shows as "your code") in an input field. The box also
// lists the invitations this player received; accepting them makes the
// senders friends.
#include "engine/core/object_ref.h"
#include "engine/services/social_network.h"
#include "engine/ui/input_field.h"
#include "game/online/social_message_box.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageInviteFB : public SocialMessageBox {
  public:
    engine::Ref<engine::InputField> inputFriendCodes;
    LabelRef textMyCode;
    LabelRef textRequests;    // the senders of the invitations received
    ObjectRef panelRequests;  // shown while there are invitations to accept
    // The received invitations, as the graph last listed them.
    std::vector<std::string> requestIds;

    void ButtonInviteClick();
    // The invitation's outcome: coins for every friend it reached.
    void RewardInviteFB(const engine::GraphResult& result);
    // Accepts every invitation listed: each sender becomes a friend.
    void ButtonAcceptClick();
    void ShowRequests(const engine::GraphResult& result);
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
    void OnEnable() override;

    // Ids separated by commas or blanks; anything but digits is dropped.
    static std::vector<std::string> FriendCodes(std::string_view text);

  protected:
    const LanguageTexts& TitleTexts() const override;
    const LanguageTexts& NoteTexts() const override;
    const LanguageTexts& ButtonTexts() const override;
};

}  // namespace velmora::game
