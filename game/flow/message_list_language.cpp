/*
 * StartShowMessage builds the list: it clears the rows of the last opening, fills the kept row
 * named Item with the first offered language and makes the others from rowTemplate. FillRow gives
 * a row its language index and a reference to this object, so that a click on the row comes back
 * as ChangeLanguage. That call stores and saves the index before it refreshes the open screens,
 * because they choose their texts by Modules::indexLanguage, and then closes the dialog.
 */
#include "game/flow/message_list_language.h"

#include <functional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/text/font.h"
#include "engine/ui/image.h"
#include "game/flow/button_language.h"
#include "game/localization/all_languages.h"
#include "game/localization/language_fonts.h"
#include "game/state/list_resources_game.h"
#include "game/state/modules.h"

namespace velmora::game {

namespace {

const ListResourcesGame* Resources() {
    engine::SceneObject* holder = Modules::listResources.Get();
    return holder ? holder->GetComponent<ListResourcesGame>() : nullptr;
}

// Font A of a language: the one the resource list assigns, then the
// installed faces of that language, so every glyph finds a face.
std::vector<engine::FontPtr> FontChainA(int language) {
    // Without the resource list the chain still gets the installed faces.
    const ListResourcesGame* resources = Resources();
    return resources ? resources->FontChainA(language) : LanguageFonts::LoadA(language);
}

void SetLabel(engine::Label* label, int fontLanguage, const std::string& text) {
    if (!label) return;
    label->fonts = FontChainA(fontLanguage);
    label->text = text;
}

}  // namespace

void MessageListLanguage::StartShowMessage() {
    const auto& title = AllLanguages::menuLanguage();
    // An index outside the title list falls back to entry 0, so the list needs at least one entry.
    const int current =
        Modules::indexLanguage >= 0 && Modules::indexLanguage < static_cast<int>(title.size())
            ? Modules::indexLanguage
            : 0;
    SetLabel(textTitle.Get(), current, title[static_cast<size_t>(current)]);

    engine::SceneObject* content = contentList.Get();
    if (!content) return;
    engine::SceneObject* item = content->FindChild("Item");
    // Rows of the previous opening go; they disappear at the end of the frame.
    for (size_t i = 0; i < content->childCount(); ++i) {
        // Destruction is deferred, so the child count and positions hold still during this loop.
        // Children already marked by an earlier call in the same frame are passed over.
        engine::SceneObject* child = content->GetChild(i);
        if (child != item && !child->IsDestroyRequested()) engine::World::Destroy(child);
    }
    if (!item) {
        engine::log::Warn("Language list: no row named Item");
        return;
    }

    const auto& names = AllLanguages::listLanguage();
    const auto& support = AllLanguages::listSupport();
    bool first = true;
    // The loop index stays the language index even when languages are skipped: if entry 1 of three
    // is not supported, the two rows carry 0 and 2. A language past the end of the support list
    // counts as offered.
    for (size_t i = 0; i < names.size(); ++i) {
        if (i < support.size() && !support[i]) continue;
        engine::SceneObject* row = item;
        if (!first) {
            // With no template the list ends after the Item row.
            if (!rowTemplate.valid()) break;
            row = rowTemplate.Instantiate(glm::vec3(0.0f), glm::vec3(0.0f));
            row->SetParent(content, false);
        }
        first = false;
        FillRow(*row, static_cast<int>(i));
    }
}

void MessageListLanguage::FillRow(engine::SceneObject& row, int indexLang) {
    const auto index = static_cast<size_t>(indexLang);
    if (engine::SceneObject* avatar = row.FindChild("Avatar")) {
        const ListResourcesGame* resources = Resources();
        auto* image = avatar->GetComponent<engine::Image>();
        if (image && resources && index < resources->listIconLang.size())
            image->sprite = resources->listIconLang[index];
    }
    if (engine::SceneObject* name = row.FindChild("Name"))
        // Each name in its own language's font, whatever the current language.
        SetLabel(name->GetComponent<engine::Label>(), indexLang,
                 AllLanguages::listLanguage()[index]);
    if (auto* button = row.GetComponent<ButtonLanguage>()) {
        button->indexLang = indexLang;
        button->listLanguageBox = &gameObject();
    }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
    // The index arrives as a message argument, so it is checked against the language list before
    // it is stored and saved.
    if (indexLang < 0 || indexLang >= static_cast<int>(AllLanguages::listLanguage().size())) {
        engine::log::Warn("Language list: no language {}", indexLang);
        return;
    }
    Modules::indexLanguage = indexLang;
    Modules::SaveSettingValue();
    RefreshOpenScreens();
    CloseListLanguage();
}

void MessageListLanguage::RefreshOpenScreens() {
    // The settings box is refilled by the same message that fills it on opening. The pause box
    // gets UpdateLanguages instead, since its ShowMessageBox would also stop game time and record
    // a new frame.
    if (settingBox) settingBox->SendMessage("StartShowMessage");
    if (pauseBox) pauseBox->SendMessage("UpdateLanguages");
    if (engine::SceneObject* mainPage = Modules::containMainGame.Get())
        if (engine::SceneObject* content = mainPage->FindChild("CamContent"))
            content->SendMessageToFirstBelow("ChangeAllLanguage");
}

void MessageListLanguage::CloseListLanguage() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>();
        animator && animator->controller())
        animator->SetTrigger("TriClose");
    else
        gameObject().SetActive(false);  // nothing would hide it at the end of a closing clip
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageListLanguage::Update() {
    // The back key leaves the list without changing the language.
    if (engine::Input::backPressed()) CloseListLanguage();
}

bool MessageListLanguage::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartShowMessage") return StartShowMessage(), true;
    if (method == "ChangeLanguage") return ChangeLanguage(engine::ArgInt(arg)), true;
    if (method == "CloseListLanguage") return CloseListLanguage(), true;
    return false;
}

}  // namespace velmora::game
