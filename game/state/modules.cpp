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

// Each field's default from the one list, for the operations that put part
// of the store back.
namespace field_default {
// Turns each field into a small function returning its default, so one field can be reset by name
// without repeating its value. Many of these functions go uncalled, hence maybe_unused.
#define VELMORA_FIELD_DEFAULT(type, name, value) \
    [[maybe_unused]] type name() { return value; }
VELMORA_MODULES_ALL_FIELDS(VELMORA_FIELD_DEFAULT)
#undef VELMORA_FIELD_DEFAULT
}  // namespace field_default

// The field name is pasted on both sides, so it must match the shared list exactly. The macro is
// handed to the per-run and per-life lists below, which apply it to each of their fields.
#define VELMORA_RESET_TO_DEFAULT(name) Modules::name = field_default::name();

void Hide(const ObjectRef& object) {
    if (object) object->SetActive(false);
}

void DestroyChildren(const ObjectRef& parent) {
    if (!parent) return;
    // The walk by index counts on Destroy leaving the child list as it is during the loop; if
    // children left at once, every second one would be skipped.
    for (size_t i = 0; i < parent->childCount(); ++i) engine::World::Destroy(parent->GetChild(i));
}

// The item code of the in-run head-start button, which is also its name.
constexpr std::string_view kHeadStartCode = "headStart";

// A missing field reads as 0, so a short or damaged record does not index past the end.
int FieldOr(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? Modules::IntParseFast(fields[index]) : 0;
}

}  // namespace

// Puts the whole store back from the same list that holds the defaults. The sensitivity hook is
// cleared separately, so it has to be installed again before UpdateValueSensitivity has an effect.
void Modules::ResetAllFields() {
#define VELMORA_RESET_MODULES_FIELD(type, name, value) name = value;
    VELMORA_MODULES_ALL_FIELDS(VELMORA_RESET_MODULES_FIELD)
#undef VELMORA_RESET_MODULES_FIELD
    applySensitivityOffset = nullptr;
}

void Modules::SetServerBase(const std::string& base) {
    std::string root = base;
    // The script names are appended directly, so the root must end in one slash; "base" and
    // "base/" give the same links. The empty test also guards back(), which must not be called on
    // an empty string.
    if (root.empty() || root.back() != '/') root += '/';
    linkPost = root + protocol::kPostScoreScript;
    linkGet = root + protocol::kWorldBoardScript;
    linkGetCountry = root + protocol::kCountryBoardScript;
    linkGetDataMultiplayer = root + protocol::kMultiplayerBoardScript;
    linkGetMissions = root + protocol::kMissionScript;
    linkGetChallenge = root + protocol::kChallengeScript;
    linkChange = root + "Others/ChangeLink.php";
    linkIconGame = root + "Others/Icons/IconTramolo.png";
    linkGeocoder = root;
}

// Prepares a new run: values first, then missions and challenge from their saved text, then the
// panels, the guide and the pooled items. RebornGame is the smaller reset for going on with the
// same run.
void Modules::ResetGame() {
    // Every value first, so no scene object told of the reset below sees a
    // value of the last run.
    VELMORA_MODULES_RESET_PER_RUN(VELMORA_RESET_TO_DEFAULT)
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
    // Only while the guide is switched on is it wound back to its first step, with its children
    // shown, its arrow unturned and the buy icon hidden.
    if (gameGuide == "YES") {
        stepGuide = field_default::stepGuide();
        if (engine::SceneObject* guide = panelGameGuide.Get()) {
            for (size_t i = 0; i < guide->childCount(); ++i) guide->GetChild(i)->SetActive(true);
            scene_messages::SetText(guide->FindChild("TextGuide"), "Swipe left");
            if (engine::SceneObject* arrow = guide->FindChild("ArrowGuide"))
                arrow->transform().SetLocalEulerAngles(glm::vec3(0.0f));
            scene_messages::SetPictureShown(guide->FindChild("IconItemBuy"), false);
        }
    }
    // Buttons and messages of the last run go here; SetAllowHoverbike skips buttons already marked
    // for destruction.
    DestroyChildren(containButtonBuy);
    DestroyChildren(containMesItems);
    scene_messages::SetText(textXPointPlay.object(), "x" + std::to_string(xPointPlayer));
    if (poolOthers) poolOthers->SendMessage("ResetAllItems");
}

// Resets only the per-life fields, so missions and challenge are not read again and the guide is
// left alone.
void Modules::RebornGame() {
    VELMORA_MODULES_RESET_PER_LIFE(VELMORA_RESET_TO_DEFAULT)
    statusGame = StatusGame::play;
    // Set after the defaults are applied, so these values stand even if the per-life list contains
    // the same fields.
    distanceEnemy = 2;
    // Counts the revivals, so it must be raised once for each call.
    ++timeSaveMe;
    Hide(panelCrackGlass);
}

// Reads fields 2 to 5 of the semicolon-separated record: "a;b;3;20;1;5" gives item 3, target 20,
// bonus 1 and bonus amount 5. Empty text returns early and leaves the former values, including the
// progress count.
void Modules::ResetMissions() {
    if (dataMissionsUse.empty()) return;
    const std::vector<std::string> fields = SplitText(dataMissionsUse, ';');
    indexItemMissions = FieldOr(fields, 2);
    totalItemMissions = FieldOr(fields, 3);
    indexBonusMissions = FieldOr(fields, 4);
    totalBonusMissions = FieldOr(fields, 5);
    runItemMissions = 0;
}

// Splits the record into the letters to collect and the bonus: "a;b;CAT;1;5,10" asks for C, A and
// T, sets bonus 1 and draws the amount from the range 5 to 10. Empty text changes nothing.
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
    // A missing range reads as 0 and 0. The amount is drawn anew on each call, so it can differ
    // between runs of the same challenge.
    totalBonusChallenge = engine::Random::Range(FieldOr(range, 0), FieldOr(range, 1));
}

void Modules::SetAllowHoverbike(bool value) {
    // An unchanged value returns before the buttons are searched. A new value is stored even when
    // no button container exists.
    if (allowUseHoverbike == value) return;
    allowUseHoverbike = value;
    if (!containButtonBuy) return;
    // Every buy button carries a lock; only the head start's follows the flag.
    // The buttons are named by their item code.
    for (size_t i = 0; i < containButtonBuy->childCount(); ++i) {
        engine::SceneObject* button = containButtonBuy->GetChild(i);
        // A button marked for destruction can still be in the list under the same name; without
        // this test the search could stop at it and leave the live button's lock wrong.
        if (button->name() != kHeadStartCode || button->IsDestroyRequested()) continue;
        engine::SceneObject* lock = button->FindChild("IconLock");
        if (!lock) return;
        scene_messages::SetPictureShown(lock, !value);
        for (size_t c = 0; c < lock->childCount(); ++c) lock->GetChild(c)->SetActive(!value);
        return;
    }
}

// Starts from the hoverboard's range and level, which therefore also serve any item without a case
// of its own. The level lengthens both ends equally: a range of 10 to 15 with 2 seconds per level
// at level 3 becomes 16 to 21.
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
    // Expects digits only, since each character's code minus 48 is added without a check. "407"
    // goes through 4 and 40 to 407, and empty text gives 0.
    for (char c : value) result = result * 10u + static_cast<uint32_t>(static_cast<int>(c) - 48);
    return static_cast<int>(result);
}

// Maps the setting around its midpoint of 50 and reverses the direction: 50 gives 0, 75 gives -5,
// 100 gives -10 and 0 gives 10.
int Modules::SensitivityOffset() {
    return engine::RoundToInt((50.0f - static_cast<float>(valueSensitivity)) / 10.0f * 2.0f);
}

// Passes the offset on through the hook, so call it after valueSensitivity changes. Without a hook
// nothing happens.
void Modules::UpdateValueSensitivity() {
    if (applySensitivityOffset) applySensitivityOffset(SensitivityOffset());
}

}  // namespace velmora::game

#undef VELMORA_RESET_TO_DEFAULT
