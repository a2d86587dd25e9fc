#pragma once
// The coins and pickups high over the track during flights, laid in lines
// in front of the runner, and the pooled pickup effects.
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class HighItemsController : public engine::Component {
  public:
    static constexpr float kLaneWidth = 5;

    float heighItems = 27;
    float farMaxItems = 50;
    glm::vec2 rangeChange{15, 30};
    int percentItems = 5;
    std::vector<ObjectRef> listCoins;
    std::vector<ObjectRef> listItems;
    std::vector<ObjectRef> listParCoins;
    std::vector<ObjectRef> listParEatCoins;
    std::vector<ObjectRef> listParEatItems;
    bool lockAllItem = true;
    int oldIndexCoins = 0;
    int runCoinLane = 0;
    int totalCoinLane = 15;
    int indexLane = 0;
    int oldLane = 0;
    float distance = 5;

    // The one stream, on Modules.poolOthers.
    static HighItemsController* Instance();

    void Start() override;
    void FixedUpdate() override;
    void ResetAllItems();
    // Answers "ResetAllItems", which the store sends at every new run.
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
    void PlayEffectEatCoins(const glm::vec3& point);
    void PlayEffectEatItems(const glm::vec3& point);
    void PlayEffectCoin(engine::SceneObject* parent);

  private:
    int DrawLineLength() const;
    void Place(engine::SceneObject* object, float x);
    void StartLine();
    void AddNextCoin();
    void AddPickups();
    void ChangeLane();
    std::vector<engine::SceneObject*> candidates_;
};

}  // namespace velmora::game
