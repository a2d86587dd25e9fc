// The language list dialog: rows, switching, saving, refreshing open screens.
#include "game/flow/message_list_language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/flow/button_language.h"
#include "game/localization/all_languages.h"
#include "game/localization/language_fonts.h"
#include "game/state/list_resources_game.h"
#include "game/state/save_load_data.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Stands in for a screen of another page: it answers its text-setting call
// the way those pages do, by setting its title for the current language.
class ScreenTexts : public engine::Component {
  public:
    std::string method;
    engine::Label* title = nullptr;
    int calls = 0;
    bool CallMethod(std::string_view name, const engine::MethodArg&) override {
        // Answers just the one name it was given, so a screen called by the wrong name keeps its
        // old title and the test sees it.
        if (name != method) return false;
        ++calls;
        // Reads the current language at the moment of the call. The dialog must therefore change
        // indexLanguage before it refreshes the screens, or the old language would be written
        // again.
        title->text = AllLanguages::menuSetting()[static_cast<size_t>(Modules::indexLanguage)];
        return true;
    }
};

// Builds the dialog with its row list, the two boxes it refreshes directly and a main page nested
// as ContainMainGame, CamContent, UI and PageMain. The three screens carry different method names,
// so each refresh has to use the right one.
class LanguageList : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        engine::Input::Install();
        engine::UiSystem::Install();

        auto* resources = World::CreateObject("ListResources");
        auto* list = resources->AddComponent<ListResourcesGame>();
        // One separate sprite per language, so comparing pointers tells whether a row got its own
        // icon.
        for (int i = 0; i < AllLanguages::kLanguageCount; ++i)
            list->listIconLang.push_back(std::make_shared<engine::Sprite>());
        Modules::listResources = resources;

        // Both boxes have to exist before they are handed to the dialog further down.
        settingTitle = Screen("MesSetting", "StartShowMessage", &settingBox);
        pauseTitle = Screen("MesPauseGame", "UpdateLanguages", &pauseBox);
        auto* mainRoot = World::CreateObject("ContainMainGame");
        Modules::containMainGame = mainRoot;
        auto* camContent = World::CreateObject("CamContent", mainRoot);
        SceneObject* page = nullptr;
        mainTitle = Screen("PageMain", "ChangeAllLanguage", &page);
        page->SetParent(World::CreateObject("UI", camContent), false);

        box = World::CreateObject("ListLanguageBox");
        dialog = box->AddComponent<MessageListLanguage>();
        dialog->settingBox = settingBox;
        dialog->pauseBox = pauseBox;
        dialog->textTitle = World::CreateObject("TextTitle", box)->AddComponent<engine::Label>();
        content = World::CreateObject("Content", box);
        dialog->contentList = content;
        // The parts a row needs: a button to click, a ButtonLanguage that holds its index, and
        // children named "Avatar" and "Name" that the tests look up.
        dialog->rowTemplate = engine::ObjectTemplate("Item", [](SceneObject& row) {
            row.AddComponent<engine::RectTransform>();
            row.AddComponent<engine::Image>();
            row.AddComponent<engine::Button>();
            row.AddComponent<ButtonLanguage>();
            World::CreateObject("Avatar", &row)->AddComponent<engine::Image>();
            World::CreateObject("Name", &row)->AddComponent<engine::Label>();
        });
        // One row is already in the list before the dialog opens. It is kept and used for a
        // language, so the list ends with 11 rows and not 12.
        dialog->rowTemplate.Build(content);
    }

    // Returns the title label and gives the screen's object back through out, since the tests
    // watch the first and the dialog needs the second.
    engine::Label* Screen(const std::string& name, const std::string& method, SceneObject** out) {
        *out = World::CreateObject(name);
        auto* texts = (*out)->AddComponent<ScreenTexts>();
        texts->method = method;
        texts->title = World::CreateObject("Title", *out)->AddComponent<engine::Label>();
        return texts->title;
    }

    SceneObject* RowFor(int language) const {
        for (size_t i = 0; i < content->childCount(); ++i) {
            SceneObject* row = content->GetChild(i);
            auto* button = row->GetComponent<ButtonLanguage>();
            // A row whose destruction was requested can still be among the children, and its index
            // may match too, so it is passed over in favour of the live one.
            if (!row->IsDestroyRequested() && button && button->indexLang == language) return row;
        }
        return nullptr;
    }

    SceneObject* settingBox = nullptr;
    SceneObject* pauseBox = nullptr;
    SceneObject* box = nullptr;
    SceneObject* content = nullptr;
    MessageListLanguage* dialog = nullptr;
    engine::Label* settingTitle = nullptr;
    engine::Label* pauseTitle = nullptr;
    engine::Label* mainTitle = nullptr;
};

TEST_F(LanguageList, oneRowPerLanguageEachNamedInItsOwnFont) {
    dialog->StartShowMessage();
    RunFrames(1);
    ASSERT_EQ(content->childCount(), 11u);
    // The row that was there first keeps its plain name, and the added ones are clones.
    EXPECT_EQ(content->GetChild(0)->name(), "Item");
    EXPECT_EQ(content->GetChild(1)->name(), "Item(Clone)");
    EXPECT_EQ(dialog->textTitle->text, "LANGUAGE");
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
        SceneObject* row = RowFor(i);
        ASSERT_NE(row, nullptr) << i;
        auto* name = row->FindChild("Name")->GetComponent<engine::Label>();
        EXPECT_EQ(name->text, AllLanguages::listLanguage()[static_cast<size_t>(i)]);
        // Checked before front() is used below, which is undefined on an empty list.
        ASSERT_FALSE(name->fonts.empty());
        // English is current, yet each name uses its own language's font A.
        const FontFace& own = LanguageFonts::FontA(i).front();
        EXPECT_EQ(name->fonts.front()->path(), own.file) << i;
        EXPECT_EQ(name->fonts.front()->faceIndex(), own.faceIndex) << i;
        EXPECT_EQ(row->FindChild("Avatar")->GetComponent<engine::Image>()->sprite,
                  Modules::listResources->GetComponent<ListResourcesGame>()
                      ->listIconLang[static_cast<size_t>(i)]);
        EXPECT_EQ(row->GetComponent<ButtonLanguage>()->listLanguageBox.Get(), box);
    }
    EXPECT_TRUE(
        RowFor(7)->FindChild("Name")->GetComponent<engine::Label>()->fonts.front()->path().find(
            "CJK") != std::string::npos);
}

TEST_F(LanguageList, openingTwiceDoesNotDuplicateRows) {
    dialog->StartShowMessage();
    // No frame has passed since the first call, so rows that were only marked for destruction may
    // still be in the list when it is filled again.
    dialog->StartShowMessage();  // twice in one frame
    RunFrames(1);
    EXPECT_EQ(content->childCount(), 11u);
    dialog->StartShowMessage();  // and again later
    RunFrames(1);
    EXPECT_EQ(content->childCount(), 11u);
    // The original row has to survive all three openings, still as the first child.
    EXPECT_EQ(content->FindChild("Item"), content->GetChild(0));
}

TEST_F(LanguageList, choosingVietnameseSwitchesSavesAndRefreshesOpenScreens) {
    dialog->StartShowMessage();
    RunFrames(1);
    // Gives the three titles a known old text, so that a new one can only come from the refresh.
    settingTitle->text = pauseTitle->text = mainTitle->text = "SETTINGS";

    auto* vietnamese = RowFor(10);
    ASSERT_NE(vietnamese, nullptr);
    EXPECT_EQ(vietnamese->FindChild("Name")->GetComponent<engine::Label>()->text, "Tiếng Việt");
    // One click runs the whole chain: the index changes, the choice is saved, the open screens are
    // refreshed and the box closes.
    vietnamese->GetComponent<engine::Button>()->Click();  // as a scripted click does

    EXPECT_EQ(Modules::indexLanguage, 10);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "VN");
    const std::string expected = AllLanguages::menuSetting()[10];
    // If the Vietnamese text were the same as the old title, the three checks below would pass
    // without any refresh.
    EXPECT_NE(expected, "SETTINGS");
    EXPECT_EQ(settingTitle->text, expected);
    EXPECT_EQ(pauseTitle->text, expected);
    EXPECT_EQ(mainTitle->text, expected);
    // This box has no animator, so closing hides it directly, unlike in the animation test below.
    EXPECT_FALSE(box->activeSelf());  // closed

    // The next opening titles the dialog in Vietnamese, in the Vietnamese font.
    box->SetActive(true);
    dialog->StartShowMessage();
    EXPECT_EQ(dialog->textTitle->text, AllLanguages::menuLanguage()[10]);
    RunFrames(1);
    EXPECT_EQ(content->childCount(), 11u);
}

TEST_F(LanguageList, closingFiresTheClosingAnimationAndTheBackKeyCloses) {
    // Added after the dialog was built but before it opens. With an animator present, closing sets
    // a trigger and leaves the box active.
    auto* animator = box->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", nullptr);
    animator->SetController(controller);
    dialog->StartShowMessage();
    RunFrames(1);
    EXPECT_FALSE(animator->IsTriggerSet("TriClose"));
    engine::InputEvent back{engine::InputEventType::Back, {}, {}};
    // The event is only queued here; the next frame delivers it to the dialog.
    engine::Input::Push(back);
    RunFrames(1);
    EXPECT_TRUE(animator->IsTriggerSet("TriClose"));
    EXPECT_TRUE(box->activeSelf());  // the closing clip hides it at its end
}

TEST_F(LanguageList, anIndexOutsideTheTableChangesNothing) {
    // With 11 languages the valid indices run from 0 to 10, so 11 and -1 are the nearest values
    // outside on either side.
    box->SendMessage("ChangeLanguage", 11);
    box->SendMessage("ChangeLanguage", -1);
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_TRUE(box->activeSelf());
    // A refused index must not reach the save either, or it would come back at the next launch.
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "");
}

}  // namespace
}  // namespace velmora::game
