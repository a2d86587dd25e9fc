#pragma once
// A free-reward dialog: a bar that fills over the cooldown, a status line,
// and a video button that works once the cooldown is over. CooldownKey and
// CooldownSkis are its two variants.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/text_table.h"

namespace velmora::game {

class CooldownReward : public engine::Component {
  public:
    int secondsCooldown = 15;
    engine::Ref<engine::Image> runProgress;
    engine::Ref<engine::Label> textNumMenu;
    engine::Ref<engine::SceneObject> messageBox;
    bool allowClick = false;
    engine::Ref<engine::Label> textTitle, textInfo, textStatus;

    // Where the rewarded video is asked for: the advert service installs
    // itself here and calls back with true only for a video watched to the
    // end. Until it does, a video button restarts the cooldown and pays
    // nothing.
    static inline std::function<void(std::function<void(bool)> callBack)> requestRewardedVideo;

    void ShowMessageBox();
    void UpdateTime();
    void ButtonCloseClick();
    void ButtonViewAdsClick();
    void CallReward(bool watched);
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    struct Variant {
        const char* prefix;
        const char* payment;
        const LanguageTexts& (*title)();
        const LanguageTexts& (*info)();
    };
    virtual Variant Kind() const = 0;

  private:
    void ShowOwnedCount();  // textNumMenu: the keys or hoverboards owned
};

}  // namespace velmora::game
