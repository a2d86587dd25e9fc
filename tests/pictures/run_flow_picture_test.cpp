// The run-flow dialogs and pages in every language: each shown label finds a
// glyph for every letter in its fonts, and the pictures of English, Arabic
// and Japanese are written for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "game/flow/page_main_game.h"
#include "game/flow/run_end.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "tests/pictures/main_page_pictures.h"

namespace velmora::pictures {
namespace {

using game::AllLanguages;
using game::Modules;

// Characters no font has to supply: control characters and the plain space, the zero-width and
// direction marks U+200B to U+200F, and the line separator. Other spaces are not listed, so a
// label that uses U+00A0 needs a font with that glyph.
bool Invisible(char32_t c) { return c <= 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0x2028; }

// Letters of the shown labels below `root` that no font of their label has.
std::string MissingLetters(engine::SceneObject& root) {
    std::string missing;
    for (engine::Label* label : root.GetComponentsInChildren<engine::Label>())
        for (char32_t c : engine::DecodeUtf8(label->text)) {
            if (Invisible(c)) continue;
            bool found = false;
            // One font in the label's list is enough for a letter. A label without fonts reports
            // each of its visible letters.
            for (const auto& font : label->fonts) found = found || font->HasGlyph(c);
            if (!found)
                missing +=
                    label->gameObject().name() + " U+" + std::to_string(static_cast<int>(c)) + "; ";
        }
    return missing;
}

class RunFlowPictures : public MainPagePictures {
  protected:
    // Shows one screen in the language, checks its letters, keeps its picture.
    void Look(int language, const std::string& screen, engine::SceneObject* root) {
        // A null root ends only this call; the test body carries on with its next step.
        ASSERT_NE(root, nullptr) << screen;
        EXPECT_EQ(MissingLetters(*root), "") << screen << " in language " << language;
        // Drawn in every language, although the picture is kept for just three, so drawing is
        // exercised for the others too.
        engine::PixelImage picture = Render();
        if (language == 0 || language == 6 || language == 7) {
            static const char* names[] = {"en", "ru", "fr", "de", "es", "pt", "ar", "ja"};
            SavePicture(picture, "flow_" + screen + "_" + names[language] + ".png");
        }
    }
};

// One page goes through the screens in each language. State carries over from step to step, so the
// dialogs are switched off after their pictures to stay out of the next one.
TEST_F(RunFlowPictures, everyScreenOfTheRunFlowHasGlyphsForItsTextsInEveryLanguage) {
    for (int language = 0; language < AllLanguages::kLanguageCount; ++language) {
        Modules::indexLanguage = language;
        page->ChangeAllLanguage();
        page->ResetGame();
        Look(language, "menu", page->containUIMenu.Get());

        page->containUIMenu->SetActive(false);
        page->containUIPlay->SetActive(true);
        Modules::totalHeadStart = 2;
        Modules::totalScoreBooster = 1;
        page->CreateButtonItemBuys();
        page->panelGameGuide->SetActive(true);
        Look(language, "hud", page->containUIPlay.Get());

        page->mesPauseGame->SetActive(true);
        page->mesPauseGame->SendMessage("ShowMessageBox");
        Look(language, "pause", page->mesPauseGame.Get());
        page->mesPauseGame->SetActive(false);
        page->mesCountTime->SetActive(true);
        page->mesCountTime->SendMessage("StartCount");
        Look(language, "countdown", page->mesCountTime.Get());
        page->mesCountTime->SetActive(false);
        // Normal speed again after the pause and countdown screens, so no changed time scale
        // carries into the later screens or the next language.
        engine::Time::timeScale = 1;

        Modules::totalKey = 1;
        Modules::timeSaveMe = 1;
        page->mesSaveMeBox->SetActive(true);
        page->mesSaveMeBox->SendMessage("StartShowMessage");
        Look(language, "saveme", page->mesSaveMeBox.Get());
        page->mesSaveMeBox->SetActive(false);
        page->mesNotEnoughKey->SetActive(true);
        page->mesNotEnoughKey->SendMessage("StartShowMessage");
        Look(language, "keys", page->mesNotEnoughKey.Get());
        page->mesNotEnoughKey->SetActive(false);
        page->bonusFirstBox->SetActive(true);
        Look(language, "bonus", page->bonusFirstBox.Get());
        page->bonusFirstBox->SetActive(false);
        page->mesSetting->SetActive(true);
        page->mesSetting->SendMessage("StartShowMessage");
        Look(language, "settings", page->mesSetting.Get());
        page->mesSetting->SetActive(false);

        // A score above the best one leads the end of the run to the new-best screen. With
        // totalScore at 100, as the end of this loop leaves it, the score is 1334.
        Modules::scorePlayer = Modules::totalScore + 1234;
        Modules::bonusFirst = 1;
        game::RunEnd::HandleGameOver();
        Look(language, "newbest", page->containHighScore.Get());
        engine::SceneObject* highScoreCamera = page->containHighScore->FindChild("MainCamera");
        // The result screen is reached from the new-best screen by the same message a tap sends,
        // so this step depends on the one before.
        highScoreCamera->SendMessage("TapToContinue");
        Look(language, "result", page->containAchievement.Get());
        page->containAchievement->SetActive(false);
        Modules::totalScore = 100;
    }
}

}  // namespace
}  // namespace velmora::pictures
