/*
 * Reports which of the main page's roots, dialogs and panels are on show, by testing a fixed table
 * of its fields.
 */
#include "game/flow/shown_pages.h"

#include "game/flow/dialog_box.h"
#include "game/flow/page_main_game.h"

namespace velmora::game {

std::vector<std::string> ShownPages() {
    std::vector<std::string> shown;
    const PageMainGame* page = PageMainGame::Current();
    if (!page) return shown;
    // The macro makes the reported name and the pointer from one word, so the two cannot drift
    // apart: containUIPlay becomes {"containUIPlay", &page->containUIPlay}. Renaming a field
    // therefore changes the reported name too. The table points into the current page, so it is
    // built anew on each call and must not become static. A new dialog is reported only once it
    // has an entry here.
    const std::pair<const char*, const ObjectRef*> fields[] = {
#define VELMORA_SHOWN_FIELD(name) {#name, &page->name},
        VELMORA_SHOWN_FIELD(containMainGame) VELMORA_SHOWN_FIELD(containUIMenu) VELMORA_SHOWN_FIELD(
            containUIPlay) VELMORA_SHOWN_FIELD(containHeroConstruct)
            VELMORA_SHOWN_FIELD(containAchievement) VELMORA_SHOWN_FIELD(containShopItem)
                VELMORA_SHOWN_FIELD(containHighScore) VELMORA_SHOWN_FIELD(containOpenBox)
                    VELMORA_SHOWN_FIELD(mesSaveMeBox) VELMORA_SHOWN_FIELD(mesPauseGame)
                        VELMORA_SHOWN_FIELD(mesCountTime) VELMORA_SHOWN_FIELD(mesNotEnoughKey)
                            VELMORA_SHOWN_FIELD(mesSetting) VELMORA_SHOWN_FIELD(getSkisBox)
                                VELMORA_SHOWN_FIELD(getKeysBox) VELMORA_SHOWN_FIELD(missionsBox)
                                    VELMORA_SHOWN_FIELD(challengeBox) VELMORA_SHOWN_FIELD(
                                        listLanguageBox) VELMORA_SHOWN_FIELD(rateBox)
                                        VELMORA_SHOWN_FIELD(shareFBBox) VELMORA_SHOWN_FIELD(
                                            inviteFBBox) VELMORA_SHOWN_FIELD(networkBox)
                                            VELMORA_SHOWN_FIELD(roomBox) VELMORA_SHOWN_FIELD(
                                                bonusFirstBox) VELMORA_SHOWN_FIELD(findOpponentsBox)
                                                VELMORA_SHOWN_FIELD(resultOnlineBox)
                                                    VELMORA_SHOWN_FIELD(panelGameGuide)
                                                        VELMORA_SHOWN_FIELD(panelHighScoreNow)
                                                            VELMORA_SHOWN_FIELD(
                                                                panelTextEffectBonus)
#undef VELMORA_SHOWN_FIELD
    };
    // Names come out in table order, not in the order the dialogs were opened, and several can be
    // present at once, such as a page root with a dialog above it.
    for (const auto& [name, ref] : fields)
        if (dialog_box::Shown(ref->Get())) shown.emplace_back(name);
    return shown;
}

}  // namespace velmora::game
