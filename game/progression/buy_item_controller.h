#pragma once
// The count label of one buy row: "Total: 3", or the mystery box's note.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::game {

class BuyItemController : public engine::Component {
  public:
    int codeItem = 0;
    engine::Ref<engine::Label> textTotal;

    void Start() override { LoadDataNow(); }
    void LoadDataNow();
    // "Total: 3" in the current language; the mystery box reads its own note.
    static std::string NoteOf(int codeItem);
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
