/*
 * Runs the loading screen as a chain of delayed calls: CallStart, CallRun, CheckProgress repeated
 * until the pool is full, then NextScene. Update runs beside the chain and darkens the panel once
 * closing_ is no longer negative. The object and its screen parts outlive the scene change and
 * stay until CloseScreen is called from outside the chain.
 */
#include "game/state/load_controller.h"

#include "engine/core/math_util.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/state/modules.h"
#include "game/state/piece_pool.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

constexpr float kClosingSeconds = 1.2f;
constexpr float kMaxShade = 0.5f;

// Null means either no object or an object without a pool; callers treat both alike.
PiecePool* PoolOf(const ObjectRef& object) {
    return object ? object->GetComponent<PiecePool>() : nullptr;
}

}  // namespace

void LoadController::CallStart() {
    Modules::poolTerrains = poolTerrains;
    Modules::poolOthers = poolOthers;
    Invoke("CallRun", 1.0f);
}

void LoadController::CallRun() {
    if (PiecePool* pool = PoolOf(poolTerrains)) pool->CallStart();
    Invoke("CheckProgress", 0.02f);
}

void LoadController::CheckProgress() {
    // Without a pool object there is nothing to fill.
    const PiecePool* pool = PoolOf(poolTerrains);
    // A missing pool counts as full, so the chain still reaches NextScene instead of polling
    // forever.
    fillProgress = engine::Clamp01(pool ? pool->GetPercent() : 1.0f);
    colorProgress = colorStart + (colorEnd - colorStart) * fillProgress;
    scene_messages::SetFillAmount(imgProgress.Get(), fillProgress);
    if (engine::Graphic* bar = imgProgress ? imgProgress->GetComponent<engine::Graphic>() : nullptr)
        bar->color = colorProgress;
    if (fillProgress < 1.0f) {
        // Each check schedules the next one itself, so polling ends as soon as the pool is full.
        Invoke("CheckProgress", 0.02f);
        return;
    }
    if (effectPanel) {
        effectPanel->SetActive(true);
        scene_messages::SetTrigger(effectPanel.Get(), "TriClose");
    }
    // Zero starts the shade in Update, which lasts as long as the delay before NextScene.
    closing_ = 0;
    Invoke("NextScene", kClosingSeconds);
}

void LoadController::Update() {
    if (closing_ < 0) return;
    // Unscaled time keeps the shade moving whatever timeScale is. After 0.6 of the 1.2 seconds the
    // alpha is 0.25, and the clamp holds it at 0.5 from the end on.
    closing_ += engine::Time::unscaledDeltaTime;
    // A half shade at most: the picture stays readable until the menu is up.
    if (engine::Graphic* shade =
            effectPanel ? effectPanel->GetComponent<engine::Graphic>() : nullptr)
        shade->color.a = kMaxShade * engine::Clamp01(closing_ / kClosingSeconds);
}

void LoadController::NextScene() {
    // Drops calls still pending, so no further check or second NextScene fires during the load.
    CancelInvoke();
    // The object and the screen parts must be marked before the load begins, or they would go with
    // the old scene.
    engine::World::DontDestroyOnLoad(&gameObject());
    for (const ObjectRef& part : screen)
        if (part) engine::World::DontDestroyOnLoad(part.Get());
    sceneLoad_ = engine::Scenes::LoadAsync(nameSceneLoad);
}

void LoadController::CloseScreen() {
    for (const ObjectRef& part : screen)
        if (part) engine::World::Destroy(part.Get());
    screen.clear();
    engine::World::Destroy(&gameObject());
}

bool LoadController::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "CallRun") return CallRun(), true;
    if (method == "CheckProgress") return CheckProgress(), true;
    if (method == "NextScene") return NextScene(), true;
    if (method == "CloseScreen") return CloseScreen(), true;
    return false;
}

}  // namespace velmora::game
