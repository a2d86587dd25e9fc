#pragma once
// One authored stretch of the track: its code, length and variants, and the
// reset of its contents each time it is laid. Displays are shown and
// restarted; insteads (alternates) start hidden.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class TerrainInformation : public engine::Component {
  public:
    std::string codeTerrain = "A00";
    float lengthTerrain = 5.0f;
    StringList listTerrainRan;
    int percentRan = 0;
    bool supportMenu = true;
    ObjectRef objectTwoSide;
    ObjectRef containDisplays;
    ObjectRef containInsteads;
    ObjectRef coinDisplays;
    ObjectRef coinInsteads;
    std::vector<ObjectRef> listObjectChilds;
    std::vector<ObjectRef> listDisplays;
    std::vector<ObjectRef> listInsteads;
    std::vector<glm::vec3> listOriginPointDisplays;
    std::vector<glm::vec3> listOriginPointInsteads;
    int runReset = 0;
    int typeReset = 0;
    bool startReset = false;
    int handelPerTime = 10;

    // Once, right after the pool created the piece.
    void GetStart();
    // Each time the piece is laid; handleSafe spreads the reset over frames.
    void Restart(bool handleSafe);
    void Update() override;

  private:
    void ResetInstead(size_t index);
    void ResetDisplay(size_t index);
};

}  // namespace velmora::game
