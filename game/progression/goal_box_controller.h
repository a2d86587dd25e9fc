#pragma once
// The main page's goal box, shared by the mission and the challenge box:
// fetches the server's offer while no goal of its kind is accepted, shows
// it, and lets the player accept or drop it. From launch until a goal of the
// kind has been accepted or shown as accepted, a valid offer is accepted at
// once.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/text_table.h"

namespace velmora::game {

class GoalBoxController : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> messageBox;
    engine::Ref<engine::SceneObject> parentContent;
    engine::Ref<engine::Image> imageButApplyCancel;
    engine::Ref<engine::Label> textApplyCancel;
    glm::vec4 colorApply{0.2f, 0.7f, 0.3f, 1.0f};
    glm::vec4 colorCancel{0.8f, 0.25f, 0.2f, 1.0f};
    // The request polling rule: a poll every requestTime seconds for maxTime
    // seconds, then the box keeps waiting for the reply (never cancelled).
    float requestTime = 0.1f;
    float maxTime = 10.0f;
    engine::Ref<engine::Label> textTitle, textInfo, textNote, textNoContent;

    void StartShowMessage(bool updateLanguages);
    void UpdateLanguage();
    void ButtonApplyCancelClick();
    void ButtonCloseClick();
    void HandleFailLoad();
    // Accepts the offer on show.
    void AcceptOffer();
    // True while a fetch is in flight (tests and the state dump wait on it).
    bool Fetching() const { return fetching_; }
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    // What differs between missions and challenges.
    struct Kind {
        std::string& use;
        std::string& offered;
        bool& autoAccept;
        const std::string& link;
        const char* table;
        bool (*takes)(const std::string& reply);
        void (*saveUse)();
        void (*reset)();
        const LanguageTexts& (*title)();
        const LanguageTexts& (*instruction)();
        const LanguageTexts& (*note)();
        const LanguageTexts& (*noOffer)();
    };
    virtual Kind GoalKind() const = 0;
    virtual void SetValueContent(const std::string& record) = 0;

  private:
    engine::Routine GetValue();
    void ShowRecord(const std::string& record, bool accepted);
    void SetButton(bool accepted);
    bool fetching_ = false;
    bool offerShown_ = false;
};

}  // namespace velmora::game
