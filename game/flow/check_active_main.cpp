/*
 * OnEnable and OnDisable pass this component's own state on to Modules::poolTerrains, and do
 * nothing while that is unset.
 */
#include "game/flow/check_active_main.h"

#include "game/state/modules.h"

namespace velmora::game {

void CheckActiveMain::OnEnable() {
    if (Modules::poolTerrains) Modules::poolTerrains->SetActive(true);
}

void CheckActiveMain::OnDisable() {
    if (Modules::poolTerrains) Modules::poolTerrains->SetActive(false);
}

}  // namespace velmora::game
