/*
 * Sets up the services that outlive a single scene: purchases, adverts, recording and reminders.
 * One kept object carries the game's components, which get their settings while it is inactive and
 * are then switched on together. After that the builder checks which providers are in use and, for
 * each local one, builds the overlay the player sees. Every overlay has a view component holding
 * pointers to its provider and to the widgets made here, and its buttons call back into that view.
 */
#include "content/scenes/platform_services_builder.h"

#include "content/scenes/flow_icons.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/services/due_reminder_view.h"
#include "engine/services/house_advert_view.h"
#include "engine/services/local_advert_network.h"
#include "engine/services/local_reminder_center.h"
#include "engine/services/local_store.h"
#include "engine/services/local_video_recorder.h"
#include "engine/services/platform_services.h"
#include "engine/services/share_dialog_view.h"
#include "engine/services/store_sheet_view.h"
#include "engine/ui/button.h"
#include "game/services/ads_controller.h"
#include "game/services/call_notifications.h"
#include "game/services/catalogue_check.h"
#include "game/services/purchaser.h"
#include "game/services/recorder.h"
#include "game/services/service_seams.h"
#include "game/state/modules.h"

namespace velmora::content {

namespace {

using engine::SceneObject;

// Sheets and adverts cover every page of the game.
constexpr int kOverlayOrder = 1000;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kShade{0, 0, 0, 0.6f};
const glm::vec4 kPanel{0.13f, 0.15f, 0.22f, 1};
const glm::vec4 kGreen{0.2f, 0.7f, 0.35f, 1};
const glm::vec4 kGrey{0.45f, 0.45f, 0.5f, 1};
const glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1};

// The button comes back without a handler; each caller adds its own to onClick. The caption fills
// the whole button, and the language index is read once, at build time.
engine::Button* LabelledButton(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, glm::vec4 colour,
                               const std::string& text) {
    SceneObject* object = ui::Element(parent, name, anchor, offset, size);
    ui::Picture(object, colour);
    ui::Text(ui::FullScreen(object, "Text"), text, 26, kWhite, game::Modules::indexLanguage);
    return object->AddComponent<engine::Button>();
}

// The entries are filled by position, so their order has to follow the fields of ProductIAP. The
// number after the kind runs 0, 1, 2 in list order, and the type and amount further on describe
// the pack: PackCoinB is Coin with 20000. BuildPlatformServices compares this list with
// Modules::listProductID, so a change here usually needs one there.
std::vector<game::ProductIAP> Catalogue() {
    using game::ModificationType;
    const auto consumable = engine::ProductKind::consumable;
    return {
        {"PackCoinA",
         "ProductCoinA",
         "velmora.coins.a",
         "velmora.coins.a",
         consumable,
         0,
         ModificationType::Coin,
         5000,
         {},
         {}},
        {"PackKeyA",
         "ProductKeyA",
         "velmora.keys.a",
         "velmora.keys.a",
         consumable,
         1,
         ModificationType::Key,
         20,
         {},
         {}},
        {"PackCoinB",
         "ProductCoinB",
         "velmora.coins.b",
         "velmora.coins.b",
         consumable,
         2,
         ModificationType::Coin,
         20000,
         {},
         {}},
    };
}

// Sunday comes first, so the two weekend entries stand at opposite ends of the list. The times are
// 24-hour text: 19:00:00 is seven in the evening.
std::vector<game::DayOfWeek> ReminderDays() {
    // Evenings on weekdays, late morning at the weekend.
    return {{"Sunday", true, "11:00:00"},   {"Monday", true, "19:00:00"},
            {"Tuesday", true, "19:00:00"},  {"Wednesday", true, "19:00:00"},
            {"Thursday", true, "19:00:00"}, {"Friday", true, "19:00:00"},
            {"Saturday", true, "11:00:00"}};
}

// The view sits on the canvas, which stays active, and only the panel beneath it is hidden; on the
// panel, the view would be switched off along with it. The store is kept as a raw pointer, so it
// must outlive this canvas, which itself survives scene changes.
void BuildStoreSheet(engine::LocalStore& store) {
    SceneObject* canvas = ui::Canvas("StoreSheet", kOverlayOrder);
    engine::World::DontDestroyOnLoad(canvas);
    auto* view = canvas->AddComponent<engine::StoreSheetView>();
    view->store = &store;
    SceneObject* panel = ui::FullScreen(canvas, "PanelStoreSheet");
    // Black at 60 percent over the full screen dims the page behind the sheet.
    ui::Picture(panel, kShade);
    SceneObject* sheet = ui::Element(panel, "Sheet", {0.5f, 0}, {0, 190}, {440, 360});
    ui::Picture(sheet, kPanel);
    ui::Text(ui::Element(sheet, "Store", {0.5f, 1}, {0, -36}, {400, 40}), "Velmora Store", 24,
             kGrey, 0);
    view->product =
        ui::Text(ui::Element(sheet, "Product", {0.5f, 1}, {0, -100}, {400, 50}), "", 32, kWhite, 0);
    view->price =
        ui::Text(ui::Element(sheet, "Price", {0.5f, 1}, {0, -160}, {400, 50}), "", 36, kGold, 0);
    LabelledButton(sheet, "ButtonApply", {0.5f, 0}, {0, 130}, {380, 70}, kGreen, "Buy")
        ->onClick.push_back([view] { view->Confirm(); });
    LabelledButton(sheet, "ButtonCancel", {0.5f, 0}, {0, 50}, {380, 60}, kGrey, "Cancel")
        ->onClick.push_back([view] { view->Cancel(); });
    view->panel = panel;
    panel->SetActive(false);
}

// One canvas serves both forms of advert, a banner strip at the top and a full-screen panel, each
// hidden until the view shows it. Its order is 999 against the store sheet's 1000, so a purchase
// sheet lies over an advert.
void BuildHouseAdverts(engine::LocalAdvertNetwork& network) {
    SceneObject* canvas = ui::Canvas("HouseAdverts", kOverlayOrder - 1);
    engine::World::DontDestroyOnLoad(canvas);
    auto* view = canvas->AddComponent<engine::HouseAdvertView>();
    view->network = &network;
    // The game's own pictures: the runner or the hoverboard the advert is for.
    view->creativePicture = [](const std::string& creative) {
        // rfind with start position 0 can match only at the very beginning, which makes it a
        // prefix test. "board:014" gets the board icon; everything else, "character:002" included,
        // gets the person.
        return flow::IconSprite(creative.rfind("board:", 0) == 0 ? flow::Icon::board
                                                                 : flow::Icon::person);
    };
    view->creativeCaption = [](const std::string& creative) {
        // "character:002" -> "Runner 002 - new!"
        const auto colon = creative.find(':');
        // With no colon, find returns npos: substr then takes the whole string as the kind, and
        // the code stays empty. A creative such as "sale" therefore reads just "new!", while
        // "board:014" reads "Hoverboard 014 - new!".
        const std::string kind = creative.substr(0, colon);
        const std::string code = colon == std::string::npos ? "" : creative.substr(colon + 1);
        const std::string what = kind == "board"       ? "Hoverboard "
                                 : kind == "character" ? "Runner "
                                                       : "";
        return what + code + (what.empty() ? "new!" : " - new!");
    };

    SceneObject* banner = ui::Element(canvas, "BannerAdvert", {0.5f, 1}, {0, -30}, {480, 60});
    ui::Picture(banner, kGold);
    view->banner = banner;
    view->bannerText = ui::Text(ui::FullScreen(banner, "Text"), "", 24, kPanel, 0);
    banner->SetActive(false);

    SceneObject* full = ui::FullScreen(canvas, "PanelAdvert");
    ui::Picture(full, kPanel);
    ui::Text(ui::Element(full, "New", {0.5f, 1}, {0, -120}, {400, 90}), "new!", 72, kGold, 0);
    SceneObject* board = ui::Element(full, "Board", {0.5f, 0.5f}, {0, 40}, {300, 300});
    view->picture = ui::Picture(board, kGold);
    view->caption = ui::Text(ui::Element(full, "Caption", {0.5f, 0.5f}, {0, -160}, {440, 60}), "",
                             32, kWhite, 0);
    SceneObject* track = ui::Element(full, "ProgressTrack", {0.5f, 0}, {0, 200}, {400, 16});
    ui::Picture(track, kShade);
    view->progressTrack = track;
    // The bar has the same place and size as the track and is created after it, so it covers the
    // track as it fills. Horizontal fill lets progress be shown without resizing the element.
    SceneObject* bar = ui::Element(full, "Progress", {0.5f, 0}, {0, 200}, {400, 16});
    view->progress = ui::Picture(bar, kGreen);
    view->progress->fillMethod = engine::FillMethod::Horizontal;
    auto* skip =
        LabelledButton(full, "ButtonSkipAdvert", {1, 1}, {-80, -40}, {140, 50}, kGrey, "Skip");
    skip->onClick.push_back([view] { view->Skip(); });
    // Close takes exactly the same spot as Skip. Both objects are handed to the view below so that
    // it can show one in place of the other.
    auto* close =
        LabelledButton(full, "ButtonCloseAdvert", {1, 1}, {-80, -40}, {140, 50}, kGreen, "Close");
    close->onClick.push_back([view] { view->Close(); });
    view->fullScreen = full;
    view->skipButton = &skip->gameObject();
    view->closeButton = &close->gameObject();
    full->SetActive(false);
}

// Order 998 puts this dialog beneath both the adverts and the store sheet. The recorder is held by
// raw pointer and has to outlive the kept canvas, as with the other providers.
void BuildShareDialog(engine::LocalVideoRecorder& recorder) {
    SceneObject* canvas = ui::Canvas("ShareDialog", kOverlayOrder - 2);
    engine::World::DontDestroyOnLoad(canvas);
    auto* view = canvas->AddComponent<engine::ShareDialogView>();
    view->recorder = &recorder;
    SceneObject* panel = ui::FullScreen(canvas, "PanelShareVideo");
    ui::Picture(panel, kShade);
    SceneObject* box = ui::Element(panel, "Box", {0.5f, 0.5f}, {0, 0}, {420, 260});
    ui::Picture(box, kPanel);
    ui::Text(ui::Element(box, "Title", {0.5f, 1}, {0, -50}, {380, 50}), "Share your run", 32,
             kWhite, 0);
    LabelledButton(box, "ButtonShareVideoConfirm", {0.5f, 0}, {0, 120}, {360, 64}, kGreen, "Upload")
        ->onClick.push_back([view] { view->Confirm(); });
    LabelledButton(box, "ButtonShareVideoCancel", {0.5f, 0}, {0, 45}, {360, 56}, kGrey, "Cancel")
        ->onClick.push_back([view] { view->Cancel(); });
    view->panel = panel;
    panel->SetActive(false);
}

// Reminders are looked up once, at launch. If none is due, neither canvas nor view is made, and
// nothing in this builder comes back to make them later.
void BuildDueReminders(engine::LocalReminderCenter& center) {
    if (center.DueAtLaunch().empty()) return;
    SceneObject* canvas = ui::Canvas("DueReminders", kOverlayOrder - 3);
    engine::World::DontDestroyOnLoad(canvas);
    auto* view = canvas->AddComponent<engine::DueReminderView>();
    view->center = &center;
    SceneObject* panel = ui::Element(canvas, "PanelReminder", {0.5f, 1}, {0, -110}, {460, 170});
    ui::Picture(panel, kPanel);
    // The title is narrower than the text and shifted left to clear the close button. Measured
    // from the middle of the panel it ends at -22 + 185 = 163, and the button begins at 230 - 30 -
    // 22 = 178.
    view->title = ui::Text(ui::Element(panel, "Title", {0.5f, 1}, {-22, -34}, {370, 40}), "", 26,
                           kGold, game::Modules::indexLanguage);
    view->text = ui::Text(ui::Element(panel, "Text", {0.5f, 0.5f}, {0, -20}, {430, 80}), "", 20,
                          kWhite, game::Modules::indexLanguage, true);
    LabelledButton(panel, "ButtonCloseReminder", {1, 1}, {-30, -25}, {44, 36}, kGrey, "x")
        ->onClick.push_back([view] { view->Close(); });
    // The panel is left active, unlike the other overlays, because a due reminder is already
    // waiting when it is built.
    view->panel = panel;
}

}  // namespace

void BuildPlatformServices() {
    // Built once per launch and kept across scene changes, like the services.
    if (engine::World::Find("PlatformServices")) return;
    // The name is what the check above looks for. Changing it in only one of the two places would
    // build a second set of services at the next scene load.
    SceneObject* root = engine::World::CreateObject("PlatformServices");
    engine::World::DontDestroyOnLoad(root);
    // Switched off before any component is added, so that none starts with empty fields. The
    // catalogue and the reminder days have to be assigned before SetActive(true) below.
    root->SetActive(false);
    auto* purchaser = root->AddComponent<game::Purchaser>();
    purchaser->productIAP = Catalogue();
    // A mismatch is only logged: the purchaser keeps its list and the set-up carries on.
    for (const std::string& problem :
         game::CheckCatalogue(purchaser->productIAP, game::Modules::listProductID))
        engine::log::Error("product catalogue: {}", problem);
    root->AddComponent<game::ADSController>();
    root->AddComponent<game::Recorder>();
    auto* reminder = root->AddComponent<game::CallNotifications>();
    reminder->dayOfWeek = ReminderDays();
    root->SetActive(true);
    game::InstallServiceSeams();

    // dynamic_cast gives null both when no provider is set and when it is of another type, so the
    // sheet is built for the local store alone. The three blocks below follow the same rule for
    // their own overlays.
    if (auto* store = dynamic_cast<engine::LocalStore*>(engine::PlatformServices::purchases))
        BuildStoreSheet(*store);
    if (auto* network =
            dynamic_cast<engine::LocalAdvertNetwork*>(engine::PlatformServices::adverts))
        BuildHouseAdverts(*network);
    if (auto* recorder =
            dynamic_cast<engine::LocalVideoRecorder*>(engine::PlatformServices::recorder))
        BuildShareDialog(*recorder);
    if (auto* center =
            dynamic_cast<engine::LocalReminderCenter*>(engine::PlatformServices::notifications))
        BuildDueReminders(*center);
}

}  // namespace velmora::content
