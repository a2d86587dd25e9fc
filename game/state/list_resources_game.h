#pragma once
// The editor-assigned pictures, sounds and lists of the game, copied into the
// game state store on the first frame, once the save data is restored.
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_fields.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class ListResourcesGame : public engine::Component {
  public:
    static constexpr int kTargetFrameRate = 60;

    // For the language list (flags) and the two fonts of each language.
    PictureList listIconLang;
    std::vector<std::shared_ptr<engine::Font>> listFontLangA;
    std::vector<std::shared_ptr<engine::Font>> listFontLangB;

    PictureList listIconItem;
    PictureList listIconBonus;
    MissionsList listMissions;
    ChallengeList listChallenge;
    Picture iconHeadStart;
    Picture iconScoreBooster;
    Picture iconAvatarNull;
    LabelRef textWaitAMoment;
    ChannelList audioSource;
#define VELMORA_DECLARE_CLIP(type, name, value) type name = value;
    VELMORA_MODULES_CLIPS(VELMORA_DECLARE_CLIP)
#undef VELMORA_DECLARE_CLIP

    void Start() override;

    // A label's fonts for a language: the font this list assigns to it
    // (when there is one), then the installed faces of the language tables,
    // so every letter of the language finds a face.
    std::vector<std::shared_ptr<engine::Font>> FontChainA(int languageIndex) const;
    std::vector<std::shared_ptr<engine::Font>> FontChainB(int languageIndex) const;
};

}  // namespace velmora::game
