#pragma once
// On every coin and pickup: whether it shows when its piece is laid (or the
// high stream places it), how coins pop into view, the spin of its visual,
// and its retirement behind the runner.
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"
#include "game/state/type_items.h"
#include "game/track/piece_content.h"

namespace velmora::game {

class ItemInformation : public PieceContent {
  public:
    TypeItems typeItem = TypeItems::coin;
    int percentShow = 100;
    ObjectRef objectOther;
    ObjectRef pointFllow;
    ObjectRef meshShow;
    float speedRotate = 50;
    bool heightItem = false;
    std::string valueText;
    int indexText = -1;
    bool checkShowItems = false;
    bool startNow = false;

    void Awake() override;
    void CallStart() override;
    void ResetItem();
    void FixedUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    // A magnet is pulling it (it carries a MoveToMagnet).
    bool IsPulled() const;
    void Hide();

  private:
    bool AllowedByPhase() const;
    bool WaitsForPopIn() const;
    void PopIn();
    void SetChildrenActive(bool value);
    void TakeChallengeValue();
    void TakeMissionModel();
    void ShowAlternate();
    void ReplaceMeshShow(engine::SceneObject* model);
    engine::SceneObject* ModelCopy(const Template& model);

    // This pickup's copies of goal models, by template name.
    std::vector<std::pair<std::string, ObjectRef>> modelCopies_;
    glm::vec3 modelPoint_{0.0f};  // where the pickup's own model stood
    bool modelPointKnown_ = false;
};

}  // namespace velmora::game
