// Run state operations of the game state store.
#include "game/state/modules.h"

#include <cmath>
#include <cstdint>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/scene_messages.h"
#include "game/state/text_split.h"
#include "protocol/score_scripts.h"

namespace velmora::game {
namespace {

void Hide(const ObjectRef& object) {
    if (object) object->SetActive(false);
}

void DestroyChildren(const ObjectRef& parent) {
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) engine::World::Destroy(parent->GetChild(i));
}

int FieldOr(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? Modules::IntParseFast(fields[index]) : 0;
}

}  // namespace

void Modules::ResetAllFields() {
#define VELMORA_RESET_MODULES_FIELD(type, name, value) name = value;
    VELMORA_MODULES_ALL_FIELDS(VELMORA_RESET_MODULES_FIELD)
#undef VELMORA_RESET_MODULES_FIELD
    applySensitivityOffset = nullptr;
}

void Modules::SetServerBase(const std::string& base) {
    std::string root = base;
    if (root.empty() || root.back() != '/') root += '/';
    linkPost = root + protocol::kPostScoreScript;
    linkGet = root + protocol::kWorldBoardScript;
    linkGetCountry = root + protocol::kCountryBoardScript;
    linkGetDataMultiplayer = root + protocol::kMultiplayerBoardScript;
    linkGetMissions = root + protocol::kMissionScript;
    linkGetChallenge = root + protocol::kChallengeScript;
    linkChange = root + "Others/ChangeLink.php";
    linkIconGame = root + "Others/Icons/IconTramolo.png";
}

void Modules::ResetGame() {
    statusGame = StatusGame::menu;
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1;
    coinPlayer = 0;
    scorePlayer = 0;
    xPointPlayer = numberXpoint = 1;
    useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus =
        false;
    allowUseHoverbike = true;
    distanceEnemy = 1;
    timeSaveMe = 0;
    totalMysteryBox = 0;
    pitchCoin = 0.95f;
    oldTime = 0;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;
    ResetMissions();
    ResetChallenge();
    Hide(panelCrackGlass);
    // The rival loader rides on the resource object and starts over every run.
    if (listResources) listResources->SendMessage("CallStart");
    Hide(panelHighScoreNow);
    Hide(panelViewEnemy);
    Hide(panelBonus);
    Hide(panelBGEffectBonus);
    Hide(panelTextEffectBonus);
    Hide(panelTextEffectWinLose);
    Hide(parentResultOnline);
    if (gameGuide == "YES") {
        stepGuide = 0;
        if (engine::SceneObject* guide = panelGameGuide.Get()) {
            for (size_t i = 0; i < guide->childCount(); ++i) guide->GetChild(i)->SetActive(true);
            scene_messages::SetText(guide->FindChild("TextGuide"), "Swipe left");
            if (engine::SceneObject* arrow = guide->FindChild("ArrowGuide"))
                arrow->transform().SetLocalEulerAngles(glm::vec3(0.0f));
            scene_messages::SetPictureShown(guide->FindChild("IconItemBuy"), false);
        }
    }
    DestroyChildren(containButtonBuy);
    DestroyChildren(containMesItems);
    scene_messages::SetText(textXPointPlay.object(), "x" + std::to_string(xPointPlayer));
    if (poolOthers) poolOthers->SendMessage("ResetAllItems");
    startViewOnline = false;
}

void Modules::RebornGame() {
    statusGame = StatusGame::play;
    speedAddMoreUse = 1;
    useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus =
        false;
    distanceEnemy = 2;
    ++timeSaveMe;
    Hide(panelCrackGlass);
    runGameOverEffect = false;
    getPointFirst = false;
}

void Modules::ResetMissions() {
    if (dataMissionsUse.empty()) return;
    const std::vector<std::string> fields = SplitText(dataMissionsUse, ';');
    indexItemMissions = FieldOr(fields, 2);
    totalItemMissions = FieldOr(fields, 3);
    indexBonusMissions = FieldOr(fields, 4);
    totalBonusMissions = FieldOr(fields, 5);
    runItemMissions = 0;
}

void Modules::ResetChallenge() {
    if (dataChallengeUse.empty()) return;
    const std::vector<std::string> fields = SplitText(dataChallengeUse, ';');
    listTextRequire.clear();
    if (fields.size() > 2)
        for (char letter : fields[2]) listTextRequire.emplace_back(1, letter);
    listTextColect.clear();
    indexBonusChallenge = FieldOr(fields, 3);
    const std::vector<std::string> range =
        SplitText(fields.size() > 4 ? fields[4] : std::string(), ',');
    totalBonusChallenge = engine::Random::Range(FieldOr(range, 0), FieldOr(range, 1));
}

void Modules::SetAllowHoverbike(bool value) {
    if (allowUseHoverbike == value) return;
    allowUseHoverbike = value;
    if (!containButtonBuy) return;
    // The head-start button is the buy button that carries the lock.
    for (size_t i = 0; i < containButtonBuy->childCount(); ++i) {
        engine::SceneObject* lock = containButtonBuy->GetChild(i)->FindChild("IconLock");
        if (!lock) continue;
        scene_messages::SetPictureShown(lock, !value);
        for (size_t c = 0; c < lock->childCount(); ++c) lock->GetChild(c)->SetActive(!value);
        break;
    }
}

Pair Modules::GetTimeItemUse(TypeItems item) {
    Pair range = timeUseSkis;
    int level = levelUpgradeSkis;
    switch (item) {
        case TypeItems::sneaker:
            range = timeUsePower, level = levelUpgradePower;
            break;
        case TypeItems::magnet:
            range = timeUseMagnet, level = levelUpgradeMagnet;
            break;
        case TypeItems::jetpack:
            range = timeUseRocket, level = levelUpgradeRocket;
            break;
        case TypeItems::xpoint:
            range = timeUseXPoint, level = levelUpgradeXPoint;
            break;
        case TypeItems::hoverbike:
            range = timeUseCable, level = levelUpgradeCable;
            break;
        default:
            break;
    }
    const float more = timeAddPerLevel * static_cast<float>(level);
    return Pair(range.x + more, range.y + more);
}

int Modules::SecondsToTimePerFrame(int seconds) {
    // The step is a float (0.02 is not exact), so a whole number of steps
    // must not round up to one more.
    const double steps = seconds / static_cast<double>(engine::Time::fixedDeltaTime);
    return static_cast<int>(std::ceil(steps - 1e-4));
}

int Modules::IntParseFast(const std::string& value) {
    // Wraps like the 32-bit arithmetic it stands for instead of overflowing.
    uint32_t result = 0;
    for (char c : value) result = result * 10u + static_cast<uint32_t>(static_cast<int>(c) - 48);
    return static_cast<int>(result);
}

int Modules::SensitivityOffset() {
    return engine::RoundToInt((50.0f - static_cast<float>(valueSensitivity)) / 10.0f * 2.0f);
}

void Modules::UpdateValueSensitivity() {
    if (applySensitivityOffset) applySensitivityOffset(SensitivityOffset());
}

}  // namespace velmora::game
