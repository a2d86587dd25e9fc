// Which clip the runner plays, how fast, and how the end of a play-once
// clip moves the run state on.
#include "engine/animation/animation.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/play_clip.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// Has static lifetime because PickClip and RunClipOf return references to it; a temporary would be
// gone before the caller used it.
const ClipName kNoClip;

// Run speed: the base speed plus the ramp, at most the cap.
constexpr float kRunMore = 1;

}  // namespace

// Two states work together here: typeAniRun is the way of running, and mesAniRunNow is the clip
// last started. The second changes only if PlayClip succeeds, so after a missing clip it still
// names the earlier one.
void HeroController::CallAniNew(const ClipName& aniClip, TypeAniRun typeAni, bool loopAni,
                                float speedMore, float speedAdd, float maxSpeed) {
    const engine::WrapMode mode = loopAni ? engine::WrapMode::Loop : engine::WrapMode::Once;
    if (PlayClip(aniHero.Get(), aniClip, mode,
                 ClipSpeed(numSpeedAni, speedMore, speedAdd, maxSpeed)))
        mesAniRunNow = typeAni;
}

// Leaves mesAniRunNow alone, so menu clips do not disturb the run state. Returns the playing time
// in seconds: length 3 at speed 1.5 gives 2, and a missing clip or speed 0 gives 0.
float HeroController::CallAniMenu(const ClipName& aniClip, float speedAni, bool loopAni) {
    const engine::WrapMode mode = loopAni ? engine::WrapMode::Loop : engine::WrapMode::Once;
    const engine::AnimationState* state = PlayClip(aniHero.Get(), aniClip, mode, speedAni);
    return state && speedAni != 0 ? state->length() / speedAni : 0;
}

// Picks one variant at random; three entries give index 0, 1 or 2. The result refers into the
// list, so it holds only as long as the list is unchanged.
const ClipName& HeroController::PickClip(const ClipNameList& list) const {
    // An empty list is a character without that clip, like an unset single.
    if (list.empty()) return kNoClip;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Maps a way of running to its loop clip. Values that are not a way of running give the empty
// name.
const ClipName& HeroController::RunClipOf(TypeAniRun state) const {
    switch (state) {
        case TypeAniRun::runNormal:
            return aniRunNormal;
        case TypeAniRun::runMagnet:
            return aniRunMagnet;
        case TypeAniRun::runSkis:
            return aniRunSkis;
        case TypeAniRun::runSkisMagnet:
            return aniRunSkisMagnet;
        case TypeAniRun::runRocket:
            return aniRunRocket;
        case TypeAniRun::runRocketMagnet:
            return aniRunRocketMagnet;
        case TypeAniRun::runCable:
            return aniRunCable;
        case TypeAniRun::runCableMagnet:
            return aniRunCableMagnet;
        case TypeAniRun::runJumper:
            return aniRunJumper;
        default:
            return kNoClip;
    }
}

// Starts the loop for the current typeAniRun, so callers that change the way of running must
// assign it first. The same value is stored as the clip state, as the ways of running are clip
// states too.
void HeroController::SetAniRunBasic() {
    CallAniNew(RunClipOf(typeAniRun), typeAniRun, true, kRunMore, Modules::moreSpeedAni,
               Modules::maxSpeedAni);
}

// Chooses the sidestep clip by way of running and direction. typeAniRun itself is not changed,
// which is how SetReturnRunBasic knows which loop to resume when the clip ends.
void HeroController::PlaySideClip(bool left) {
    const ClipName* clip = nullptr;
    TypeAniRun type = TypeAniRun::none;
    switch (typeAniRun) {
        case TypeAniRun::runNormal:
            clip = left ? &aniLeftNormal : &aniRightNormal;
            type = left ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight;
            break;
        case TypeAniRun::runMagnet:
            clip = left ? &aniLeftMagnet : &aniRightMagnet;
            type = left ? TypeAniRun::moveMagnetLeft : TypeAniRun::moveMagnetRight;
            break;
        case TypeAniRun::runSkis:
            clip = left ? &aniLeftSkis : &aniRightSkis;
            type = left ? TypeAniRun::moveSkisLeft : TypeAniRun::moveSkisRight;
            break;
        case TypeAniRun::runSkisMagnet:
            clip = left ? &aniLeftSkisMagnet : &aniRightSkisMagnet;
            type = left ? TypeAniRun::moveSkisMagnetLeft : TypeAniRun::moveSkisMagnetRight;
            break;
        case TypeAniRun::runRocket:
            clip = left ? &aniLeftRocket : &aniRightRocket;
            type = left ? TypeAniRun::moveRocketLeft : TypeAniRun::moveRocketRight;
            break;
        case TypeAniRun::runRocketMagnet:
            clip = left ? &aniLeftRocketMagnet : &aniRightRocketMagnet;
            type = left ? TypeAniRun::moveRocketMagnetLeft : TypeAniRun::moveRocketMagnetRight;
            break;
        case TypeAniRun::runCable:
            // Taking the address is sound because PickClip returns a reference to a list entry or
            // to kNoClip, not a temporary.
            clip = &PickClip(left ? aniLeftCable : aniRightCable);
            type = left ? TypeAniRun::moveCableLeft : TypeAniRun::moveCableRight;
            break;
        case TypeAniRun::runCableMagnet:
            clip = &PickClip(left ? aniLeftCableMagnet : aniRightCableMagnet);
            type = left ? TypeAniRun::moveCableMagnetLeft : TypeAniRun::moveCableMagnetRight;
            break;
        default:
            return;  // the trampoline has no side clip
    }
    CallAniNew(*clip, type, false, 0.75f, 0, -1);
}

// Chooses the jump clip by way of running and by whether the power is in use. Rocket, cable and
// trampoline have no jump clip and leave the current one playing.
void HeroController::PlayJumpClip() {
    const bool power = Modules::usePower;
    const ClipNameList* list = nullptr;
    TypeAniRun type = TypeAniRun::none;
    switch (typeAniRun) {
        case TypeAniRun::runNormal:
            list = power ? &aniJumpPower : &aniJumpNormal;
            type = power ? TypeAniRun::jumpPower : TypeAniRun::jumpNormal;
            break;
        case TypeAniRun::runMagnet:
            list = power ? &aniJumpMagnetPower : &aniJumpMagnet;
            type = power ? TypeAniRun::jumpMagnetPower : TypeAniRun::jumpMagnet;
            break;
        case TypeAniRun::runSkis:
            list = power ? &aniJumpSkisPower : &aniJumpSkis;
            type = power ? TypeAniRun::jumpSkisPower : TypeAniRun::jumpSkis;
            break;
        case TypeAniRun::runSkisMagnet:
            list = power ? &aniJumpSkisMagnetPower : &aniJumpSkisMagnet;
            type = power ? TypeAniRun::jumpSkisMagnetPower : TypeAniRun::jumpSkisMagnet;
            break;
        default:
            return;
    }
    // On foot the power jump loops at 2.0, while the other jumps, including the power jumps on a
    // board, play once at 1.75. A looping clip does not run out, so ReturnRunBasic's test for an
    // ended clip does not bring back the run from it.
    const bool footPower = type == TypeAniRun::jumpPower || type == TypeAniRun::jumpMagnetPower;
    CallAniNew(PickClip(*list), type, footPower, footPower ? 2.0f : 1.75f, 0, -1);
}

// Chooses the clip for going down. Unlike the jump it has no power variants, and in flight or on
// the trampoline it does nothing.
void HeroController::PlayDownClip() {
    const ClipNameList* list = nullptr;
    TypeAniRun type = TypeAniRun::none;
    switch (typeAniRun) {
        case TypeAniRun::runNormal:
            list = &aniDownNormal;
            type = TypeAniRun::downNormal;
            break;
        case TypeAniRun::runMagnet:
            list = &aniDownMagnet;
            type = TypeAniRun::downMagnet;
            break;
        case TypeAniRun::runSkis:
            list = &aniDownSkis;
            type = TypeAniRun::downSkis;
            break;
        case TypeAniRun::runSkisMagnet:
            list = &aniDownSkisMagnet;
            type = TypeAniRun::downSkisMagnet;
            break;
        default:
            return;
    }
    CallAniNew(PickClip(*list), type, false, 1, 0, -1);
}

void HeroController::SetAniFalling() {
    // Set before the switch, so the state is fall even where no clip is chosen. The chaser records
    // this state and plays its own fall after its delay.
    statusHero = StatusHero::fall;
    switch (typeAniRun) {
        case TypeAniRun::runNormal:
            CallAniNew(aniFallNormal, TypeAniRun::fallNormal, false, 1, 0, -1);
            break;
        case TypeAniRun::runMagnet:
            CallAniNew(aniFallMagnet, TypeAniRun::fallMagnet, false, 1, 0, -1);
            break;
        case TypeAniRun::runSkis:
            CallAniNew(aniFallSkis, TypeAniRun::fallSkis, false, 1, 0, -1);
            break;
        case TypeAniRun::runSkisMagnet:
            CallAniNew(aniFallSkisMagnet, TypeAniRun::fallSkisMagnet, false, 1, 0, -1);
            break;
        default:
            break;
    }
}

// Chooses the fall clip by the flight that is ending, with one clip for both magnet variants. It
// must run while typeAniRun still names that flight: SetAniAfterFall replaces it with a way of
// running on the ground, for which nothing is played here. Unlike SetAniFalling it leaves
// statusHero alone.
void HeroController::PlayFallAfterFlight() {
    switch (typeAniRun) {
        case TypeAniRun::runRocket:
        case TypeAniRun::runRocketMagnet:
            CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false, 1, 0, -1);
            break;
        case TypeAniRun::runJumper:
            CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false, 1, 0, -1);
            break;
        case TypeAniRun::runCable:
        case TypeAniRun::runCableMagnet:
            CallAniNew(aniFallCable, TypeAniRun::fallCable, false, 1, 0, -1);
            break;
        default:
            break;
    }
}

void HeroController::PlayLookBack() {
    // The roll is 0 or 1, and 0 looks left.
    const bool left = engine::Random::Range(0, 2) == 0;
    CallAniNew(left ? aniSideLeft : aniSideRight,
               left ? TypeAniRun::seeSideLeft : TypeAniRun::seeSideRight, false, 1, 0, -1);
}

// Refuses a second jump while a jump clip is the current one, and refuses any in flight or on the
// trampoline.
bool HeroController::CheckAniAllowJump() const {
    return !IsJumpClip(mesAniRunNow) && !Modules::useRocket && !Modules::useJumper &&
           !Modules::useCable;
}

// Has no test for a jump clip, so going down is allowed in the middle of a jump.
bool HeroController::CheckAniAllowDown() const {
    return !Modules::useRocket && !Modules::useJumper && !Modules::useCable;
}

// Also refuses while a board is already in use.
bool HeroController::CheckAniAllowSkis() const {
    return !Modules::useSkis && !Modules::useRocket && !Modules::useJumper && !Modules::useCable;
}

// --- Run state transitions --------------------------------------------------

void HeroController::SetAniAddMagnet() {
    // Moves to the magnet twin of the current way of running. The trampoline has no twin and the
    // magnet states are already there, so both return without restarting a clip.
    switch (typeAniRun) {
        case TypeAniRun::runNormal:
            typeAniRun = TypeAniRun::runMagnet;
            break;
        case TypeAniRun::runSkis:
            typeAniRun = TypeAniRun::runSkisMagnet;
            break;
        case TypeAniRun::runRocket:
            typeAniRun = TypeAniRun::runRocketMagnet;
            break;
        case TypeAniRun::runCable:
            typeAniRun = TypeAniRun::runCableMagnet;
            break;
        default:
            return;
    }
    ResetDown(false, false);
    SetAniRunBasic();
}

// The reverse of SetAniAddMagnet: it keeps board, rocket or cable and drops only the magnet. A
// state without a magnet is left as it is, so a repeated call does not restart the run loop.
void HeroController::SetAniRemoveMagnet() {
    switch (typeAniRun) {
        case TypeAniRun::runMagnet:
            typeAniRun = TypeAniRun::runNormal;
            break;
        case TypeAniRun::runSkisMagnet:
            typeAniRun = TypeAniRun::runSkis;
            break;
        case TypeAniRun::runRocketMagnet:
            typeAniRun = TypeAniRun::runRocket;
            break;
        case TypeAniRun::runCableMagnet:
            typeAniRun = TypeAniRun::runCable;
            break;
        default:
            return;
    }
    SetAniRunBasic();
}

// Steps off the board but keeps the magnet: runSkisMagnet becomes runMagnet. In flight it does
// nothing, so the flight clip is not interrupted.
void HeroController::SetAniRemoveSkis() {
    if (typeAniRun == TypeAniRun::runSkis) {
        typeAniRun = TypeAniRun::runNormal;
    } else if (typeAniRun == TypeAniRun::runSkisMagnet) {
        typeAniRun = TypeAniRun::runMagnet;
    } else {
        return;
    }
    SetAniRunBasic();
}

// Rebuilds the way of running from the flags instead of the old state, since board or magnet may
// have changed during the flight. With both in use the result is runSkisMagnet. It starts no clip;
// the caller has to do that.
void HeroController::SetAniAfterFall() {
    if (Modules::useSkis) {
        typeAniRun = Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
    } else {
        typeAniRun = Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
    }
}

// --- Clip completion --------------------------------------------------------

void HeroController::ReturnRunBasic() {
    engine::Animation* animation = aniHero.Get();
    // A character without an animation counts as not playing, so the steps below still move the
    // state on instead of waiting for a clip.
    const bool playing = animation && animation->isPlaying();
    // Looked at whether or not the clip has ended, unlike the two cases below.
    if (Modules::statusGame == StatusGame::flyScene &&
        (mesAniRunNow == TypeAniRun::balloonUp || mesAniRunNow == TypeAniRun::balloonDown))
        BalloonPhases();
    // The crack panel waits for the fallB clip to run out; the return keeps a finished run from
    // going back to running.
    if (Modules::statusGame == StatusGame::over && statusHero == StatusHero::fallB && !playing) {
        ShowPanelCrack();
        return;
    }
    // In play, an ended clip that is not a run loop, such as a sidestep or a landing, leads back
    // to the run.
    if (Modules::statusGame == StatusGame::play && !CheckAniRunBasic() && !playing)
        SetReturnRunBasic(true);
}

// Goes back to the run loop after another clip. With autoReturn true, as from ReturnRunBasic,
// CheckAniAllowReturnRun can refuse; a direct call with false skips that test.
void HeroController::SetReturnRunBasic(bool autoReturn) {
    // ResetDown stands first, so it runs on a bonus road too. If it returns true, the return to
    // the run ends here.
    if (ResetDown(true, true) || overBonusRoad) return;
    if (autoReturn && !CheckAniAllowReturnRun()) return;
    const bool onBoard =
        typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet;
    // mesAniRunNow has to be read before SetAniRunBasic overwrites it. The end of the clip that
    // calls the board also lifts the slowdown, and this path leaves without AutoControlLast.
    if (mesAniRunNow == TypeAniRun::callSkis && onBoard) {
        SetAniRunBasic();
        RemoveSpeedSlow();
        statusHero = StatusHero::run;
        return;
    }
    SetAniRunBasic();
    statusHero = StatusHero::run;
    AutoControlLast();
}

}  // namespace velmora::game
