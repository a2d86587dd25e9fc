#pragma once
// Shows, at launch, the reminders that fell due while the game was closed
// (no desktop notification service showed them): one at a time over the
// game, each for a few seconds of unscaled time, or until "ButtonCloseReminder".
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::engine {

class LocalReminderCenter;
class SceneObject;

class DueReminderView : public Component {
  public:
    static constexpr double kShowSeconds = 6.0;
    LocalReminderCenter* center = nullptr;
    Ref<SceneObject> panel;
    Ref<Label> title;
    Ref<Label> text;

    void Start() override;
    void Update() override;
    void Close();

  private:
    void ShowNext();
    std::size_t next_ = 0;
    double hideAt_ = 0;
    bool shown_ = false;
};

}  // namespace velmora::engine
