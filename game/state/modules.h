#pragma once
// The game's global state store: every field static, read and written by
// name from everywhere (Modules::speedGame). The fields and their defaults are
// listed once in modules_fields.h; the operations are grouped by topic in the
// modules_*.cpp files.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/platform/local_calendar.h"
#include "game/state/modules_fields.h"
#include "game/state/modules_types.h"
#include "game/state/status_game.h"
#include "game/state/type_items.h"

namespace velmora::game {

struct Modules {
#define VELMORA_DECLARE_MODULES_FIELD(type, name, value) static inline type name = value;
    VELMORA_MODULES_ALL_FIELDS(VELMORA_DECLARE_MODULES_FIELD)
#undef VELMORA_DECLARE_MODULES_FIELD

    // Puts every field back to its default (tests; a restart of the game).
    static void ResetAllFields();
    // Points the score server, missions and link addresses at `base`
    // ("http://127.0.0.1:8642/").
    static void SetServerBase(const std::string& base);

    // Run state.
    static void ResetGame();
    static void RebornGame();
    static void ResetMissions();
    static void ResetChallenge();
    static void SetAllowHoverbike(bool value);
    static Pair GetTimeItemUse(TypeItems item);
    static int SecondsToTimePerFrame(int seconds);
    static int IntParseFast(const std::string& value);
    // d = round((50 - valueSensitivity) / 10 * 2), half to even; the main
    // page adds it to its swipe thresholds (it installs the hook below).
    static int SensitivityOffset();
    static void UpdateValueSensitivity();
    static inline std::function<void(int offset)> applySensitivityOffset;

    // Scene-tree utilities; each tolerates a missing object or child.
    static engine::SceneObject* GetChildObject(engine::SceneObject* obj, const std::string& name);
    static engine::SceneObject* SetModelUseItem(engine::SceneObject* transform,
                                                const std::string& codeBody,
                                                const ItemAddHero& itemAdd,
                                                const std::string& nameItem, bool autoScale);
    static void RemoveModelUseItem(engine::SceneObject* transform, const std::string& nameItem);
    static engine::SceneObject* HideModelUseItem(engine::SceneObject* transform,
                                                 const std::string& nameItem);
    // RendererT is the renderer component the drawing module provides.
    template <class RendererT>
    static void SetAllRenderer(engine::SceneObject* transform, const StringList& nameStop,
                               bool status) {
        SetAllRendererWith(transform, nameStop, status, [](engine::SceneObject& o) {
            return static_cast<engine::Component*>(o.GetComponent<RendererT>());
        });
    }
    static void SetAllRendererWith(
        engine::SceneObject* transform, const StringList& nameStop, bool status,
        const std::function<engine::Component*(engine::SceneObject&)>& rendererOf);
    static void SetLayer(engine::SceneObject* parent, const std::string& layerName,
                         bool includeChildren);

    // Sound.
    static void PlayAudioClipFree(const AudioClipRef& clip, bool typeCoin);
    static void PlayAudioClipLoop(const AudioClipRef& clip, engine::SceneObject* transform);

    // Floating score labels and power-up timer panels.
    static engine::SceneObject* ShowPanelEffectAddPoint(int pointAdd, glm::vec3 location,
                                                        engine::SceneObject* parent,
                                                        float timeDestroy);
    static engine::SceneObject* SetPanelShowItem(TypeItems item, const Picture& icon);

    // Save data (the keys and formats are the save data's, see
    // save_load_data.h).
    static void LoadDataSave();
    static void SaveScore();
    static void SaveCoin();
    static void SaveKey();
    static void SaveSkis();
    static void SaveHeadStart();
    static void SaveScoreBooster();
    // The totals a run's pickups raise (keys, hoverboards, head starts, score
    // boosters), in one batch: saved with the run's coins when a run ends.
    static void SavePickedTotals();
    static void SaveBodyHero();
    static void SaveSkisHero();
    static void SaveLevelRocket();
    static void SaveLevelPower();
    static void SaveLevelMagnet();
    static void SaveLevelXPoint();
    static void SaveLevelCable();
    static void SaveLevelSkis();
    static void SaveListHeroUnlock();
    static void SaveListSkisUnlock();
    static void SaveBonusFacebook();
    static void SaveCheckLanguage();
    static void SaveSettingValue();
    static void SaveRateGame();
    static void SaveCheckInviteFB();
    static void SaveIndexTypeTerrain();
    static void SaveIndexRunTerrain();
    static void SavePointRunTerrain();
    static void SavePointHeroTerrain();
    static void SaveCodeRunTerrain();
    static void SaveGameGuide();
    static void SaveDataMissions();
    static void SaveDataChallenge();
    static void SaveDataMissionsOld();
    static void SaveDataChallengeOld();
    static void SaveNetworkNamePlay();
    static void SaveNetworkNameRoom();
    static void SaveBonusWinFirst();
    static void UpdateIndexRunTerrain();
    static void SaveNewDateTime(const std::string& firstSave);
    static engine::LocalDateTime LoadOldDateTime(const std::string& firstSave);

    // Sharing the game on the social network; defined with the online game
    // (game/online/modules_share.cpp), which the callers link.
    static void ClickShareFB();
    static void RewardShareFB();
    static bool CheckReceivedFB();
    static std::string ShareText();
};

}  // namespace velmora::game
