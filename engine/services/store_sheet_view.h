#pragma once
// The local store's purchase sheet, drawn over the game: the product, its
// price, and the confirm and cancel buttons ("ButtonApply", "ButtonCancel",
// so a script can answer it). Shown while the store has a sheet open; the
// objects are authored by a builder and wired here.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::engine {

class LocalStore;
class SceneObject;

class StoreSheetView : public Component {
  public:
    LocalStore* store = nullptr;
    Ref<SceneObject> panel;
    Ref<Label> product;
    Ref<Label> price;

    void Update() override;
    void Confirm();
    void Cancel();

  private:
    bool shown_ = false;
};

}  // namespace velmora::engine
