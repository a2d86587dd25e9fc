#pragma once
// The character page: the characters panel and the hoverboards panel, each a
// scrolled list of the catalogue (one entry built per physics step, each a
// small live model), a large preview of the item in focus, its description
// and one price button that reads the price, "UNLOCKED" or "SELECTED" and
// buys or selects. The item chosen here is the one the next run is built
// with (Modules::codeHeroUse, codeSkisUse). The back key leads home.
//
// Prices are the catalogue entries' own numbers, read from the preview's
// components, never from the button's text. A refusal ("NOT ENOUGH") shows
// on the button for one second, during which the button does nothing.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progression/catalogue_purchase.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class PageConstructHero : public engine::Component {
  public:
    engine::Ref<engine::Label> textKey, textCoin, textHighScore, textValueHero, textValueSkis,
        textNoteHero, textNoteSkis, textCharactersA, textCharactersB, textHoverboardA,
        textHoverboardB, textPlay;
    engine::Ref<engine::SceneObject> panelBuyHero, panelBuySkis, contentHero, contentSkis;
    Template itemTempHero, itemTempSkis;
    glm::vec3 pointShowHero{0}, pointShowSkis{0}, pointShowThumHero{0}, pointShowThumSkis{0};
    glm::vec3 scaleShowHero{1}, scaleShowSkis{1}, scaleShowThumHero{1}, scaleShowThumSkis{1};
    std::vector<float> valueScrollHero, valueScrollSkis;
    std::vector<AudioClipRef> audioHero;
    engine::Ref<engine::Image> iconHeroSale, iconSkisSale;
    // The coin beside each price: shown only while the button reads a price.
    engine::Ref<engine::SceneObject> iconCoinHero, iconCoinSkis;

    glm::vec4 colorError{1, 0, 0, 1};
    glm::vec4 colorOriginButBuyHero{1, 1, 1, 1}, colorOriginButBuySkis{1, 1, 1, 1};
    std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
    engine::Ref<engine::SceneObject> heroChooseShow;
    std::string codeHeroChoose = "001", codeSkisChoose = "001";
    int indexChooseHero = 0, indexChooseSkis = 0;
    bool mesLoadListHero = false, mesLoadListSkis = false;
    int runLoadListHero = 0, runLoadListSkis = 0;
    bool showErrorHero = false, showErrorSkis = false;

    void CallStart();
    void ButtonBuyHeroClick(bool playAudio);
    void ButtonBuySkisClick(bool playAudio);
    void ButtonHeroClick(const std::string& codeHero);
    void ButtonSkisClick(const std::string& codeSkis);
    void ButtonCoinHeroClick();
    void ButtonCoinSkisClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void ChangeAllLanguage();

    void LoadHeroChoose();
    void LoadSkisChoose();
    void LoadListHero();
    void LoadListSkis();
    void ResetButtonListHero(const std::string& codeActive);
    void ResetButtonListSkis(const std::string& codeActive);
    void ShowMessageErrorHero(const std::string& textError);
    void ResetValueOriginHero();
    void ShowMessageErrorSkis(const std::string& textError);
    void ResetValueOriginSkis();
    void PlayAudioHero(const AudioClipRef& clip);

    void Update() override;
    void FixedUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    // One panel's price button: its parts and state on this page, and the
    // catalogue's rules for that panel.
    struct PriceButton {
        engine::Label* label;
        engine::SceneObject* coin;
        bool& showError;
        std::string& valueOrigin;
        const glm::vec4& colorOrigin;
        const std::string& code;
        float cost;
        ChoiceOutcome (*choose)(const std::string& code, float cost);
        PriceButtonState (*state)(const std::string& code);
        const char* resetMethod;
    };
    PriceButton HeroButton();
    PriceButton SkisButton();
    void PressPrice(const PriceButton& button);
    void ShowError(const PriceButton& button, const std::string& textError);
    void ResetOrigin(const PriceButton& button);

    void PlaceEntry(engine::SceneObject* entry, engine::SceneObject* model, const Template& item,
                    const std::string& code, const Picture& sale, bool focused);
    void BuildHeroEntry(int index);
    void BuildSkisEntry(int index);
    void FinishList(engine::SceneObject* content, const std::vector<float>& scroll, int index);
    void UpdatePriceLabel(engine::Label* label, engine::SceneObject* coinIcon, float cost,
                          PriceButtonState state);

    // The focused items' catalogue prices, read from their previews; NaN
    // when no preview could be made (the button then buys nothing).
    float costHeroChoose_ = 0, costSkisChoose_ = 0;
};

}  // namespace velmora::game
