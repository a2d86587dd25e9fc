#pragma once
// Creates, while the loading screen shows, one pooled instance per position
// of every track scene, one per physics step, so no piece is ever created
// during play. The pool survives the change to the game scene.
//
// A template's name is its piece code (the authored piece files guarantee
// it equals the piece's codeTerrain), so finding a code's template needs no
// instance.
#include <vector>

#include "engine/core/object_template.h"
#include "game/state/modules_records.h"
#include "game/state/modules_types.h"
#include "game/state/piece_pool.h"

namespace velmora::game {

class CreatePoolTerrains : public PiecePool {
  public:
    std::vector<engine::ObjectTemplate> listTypeTerrain;
    std::vector<ListCodeTerrain> listSceneTerrain;
    std::vector<ListUseTerrain> listUseTerrain;
    int totalObject = 0;
    int runTime = 0;
    bool mesStart = false;
    int indexI = 0;
    int indexJ = 0;
    std::vector<ObjectRef> listTerrainNow;

    void Awake() override;
    void CallStart() override;
    float GetPercent() const override;
    void FixedUpdate() override;

  private:
    const engine::ObjectTemplate* TemplateOf(const std::string& code) const;
    engine::SceneObject* CreateInstance(const std::string& code);
};

}  // namespace velmora::game
