// The race's screens in English and Arabic. Arabic reads them from the
// right: the player's own side, the first tab, each name's label and the
// first request button stand on the right, and the close buttons on the
// left. The pictures are written for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/flow/dialog_box.h"
#include "tests/pictures/main_page_pictures.h"

namespace velmora::pictures {
namespace {

using game::Modules;

constexpr int kEnglish = 0, kArabic = 6;

// Two elements of a screen, `first` read before `second`.
struct ReadingOrder {
    const char* panel;  // the element both stand in
    const char* first;
    const char* second;
};

class RaceScreenPictures : public MainPagePictures {
  protected:
    static float CanvasX(engine::SceneObject* object) {
        const auto* rt = object->GetComponent<engine::RectTransform>();
        return (rt->ToCanvas() * glm::vec4(rt->rect().center(), 0, 1)).x;
    }
    // Opens the dialog as its button does, checks each pair reads in the
    // language's direction, and keeps the picture.
    void Look(engine::SceneObject* dialog, const char* start, const std::string& picture,
              std::initializer_list<ReadingOrder> orders) {
        ASSERT_NE(dialog, nullptr) << picture;
        game::dialog_box::Open(dialog);
        dialog->SendMessage(start);
        for (int i = 0; i < 20; ++i) engine::FrameLoop::RunFrame(1.0f / 60);  // the box grows in
        const bool fromTheRight = Modules::indexLanguage == kArabic;
        for (const ReadingOrder& order : orders) {
            engine::SceneObject* panel = dialog->FindDescendant(order.panel);
            ASSERT_NE(panel, nullptr) << order.panel;
            engine::SceneObject* first = panel->FindChild(order.first);
            engine::SceneObject* second = panel->FindChild(order.second);
            ASSERT_TRUE(first && second) << order.first << ", " << order.second;
            EXPECT_EQ(CanvasX(first) > CanvasX(second), fromTheRight)
                << picture << ": " << order.first << " before " << order.second;
        }
        SavePicture(Render(), picture);
        dialog->SetActive(false);
    }
};

TEST_F(RaceScreenPictures, eachRaceScreenReadsFromTheRightInArabicAndFromTheLeftOtherwise) {
    // Twice in each, so a screen shown again after a change of language
    // is laid out for the new one.
    for (int language : {kEnglish, kArabic, kEnglish, kArabic}) {
        SCOPED_TRACE(language);
        Modules::indexLanguage = language;
        page->ChangeAllLanguage();
        page->ResetGame();
        const std::string suffix = language == kArabic ? "_ar.png" : "_en.png";
        Look(
            page->findOpponentsBox.Get(), "StartShowMessage", "race_match" + suffix,
            {{"Box", "MyAvatarFrame", "EnemyAvatarFrame"}, {"Box", "TextTitle", "ButtonCloseBox"}});
        Look(page->networkBox.Get(), "CallStart", "race_lobby" + suffix,
             {{"Box", "ButtonNetwork", "ButtonRanking"},
              {"Box", "PanelNetwork", "ButtonCloseBox"},
              {"PanelNetwork", "LabelInputNamePlay", "InputNamePlay"},
              {"PanelNetwork", "ButtonCreateRoom", "ButtonJoinRandom"}});
        Look(page->roomBox.Get(), "CallStart", "race_room" + suffix,
             {{"Box", "ButtonKick", "ButtonStart"},
              {"Box", "TextTitle", "ButtonClose"},
              {"PanelCompetitor", "Icon", "NameCompetitor"}});
    }
}

}  // namespace
}  // namespace velmora::pictures
