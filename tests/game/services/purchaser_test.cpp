/*
 * Takes purchases from the store's sheet to the player's saved totals, including launches that end
 * halfway. A test opens a local store, creates a Purchaser with a catalogue, confirms a purchase
 * and advances time until the store reports it. The store's ledger and the game's save data both
 * outlast a launch, and the tests rely on this to check that a purchase is neither lost nor paid
 * twice. The rest covers the product buttons, the button list built from the catalogue, and the
 * checker that reports catalogue mistakes.
 */
#include "game/services/purchaser.h"

#include <gtest/gtest.h>

#include "engine/services/local_store.h"
#include "game/services/catalogue_check.h"
#include "game/services/initialize_purchaser_button.h"
#include "game/services/product_button.h"
#include "game/state/save_load_data.h"
#include "tests/game/services/services_fixture.h"

namespace velmora::game {
namespace {

class PurchaserTest : public testing::ServicesFixture {
  protected:
    // A launch's store; the one before goes with the launch's objects.
    engine::LocalStore& OpenStore() {
        // Ends the launch before, so the old purchaser and store are gone before a new store opens
        // the same ledger.
        Relaunch();
        engine::LocalStoreSettings settings;
        // The path is the same for each store in a test, which is how a purchase left pending in
        // one launch is found again in the next.
        settings.ledgerPath = DataFile("store-ledger.sqlite");
        // Both delays are 0.2 s, so the 0.3 s steps in the helpers are enough to finish
        // initializing or to report a purchase.
        settings.initializeDelaySeconds = 0.2;
        settings.purchaseDelaySeconds = 0.2;
        // ProductKeyA has an empty price on purpose; the button test uses it for the case where
        // the store has no price to show.
        settings.products = {{"ProductCoinA", "1000 Coins", "0,99 €", true},
                             {"ProductKeyA", "1 Key", "", true},
                             {"ProductCoinB", "2 Coins", "1,99 €", true},
                             {"ProductDouble", "Double", "2,99 €", true}};
        store = std::make_unique<engine::LocalStore>(settings);
        engine::PlatformServices::purchases = store.get();
        return *store;
    }
    // The order matters: the world goes first because its objects use the store, then the shared
    // pointer is cleared, and the store is destroyed last.
    void Relaunch() {
        engine::World::Reset();
        engine::PlatformServices::purchases = nullptr;
        store.reset();
    }
    void TearDown() override {
        Relaunch();
        ServicesFixture::TearDown();
    }
    std::unique_ptr<engine::LocalStore> store;
    // Three entries grant coins or keys. The fourth, DoubleCoin, is offered by the store but
    // grants nothing, which the refusal and filter tests rely on.
    static std::vector<ProductIAP> Catalogue() {
        return {{"coinsA",
                 "ProductCoinA",
                 "",
                 "",
                 engine::ProductKind::consumable,
                 0,
                 ModificationType::Coin,
                 1000,
                 {},
                 {}},
                {"keysA",
                 "ProductKeyA",
                 "",
                 "",
                 engine::ProductKind::consumable,
                 1,
                 ModificationType::Key,
                 1,
                 {},
                 {}},
                {"coinsB",
                 "ProductCoinB",
                 "",
                 "",
                 engine::ProductKind::consumable,
                 2,
                 ModificationType::Coin,
                 2,
                 {},
                 {}},
                {"double",
                 "ProductDouble",
                 "",
                 "",
                 engine::ProductKind::consumable,
                 0,
                 ModificationType::DoubleCoin,
                 1,
                 {},
                 {}}};
    }
    // The catalogue is set while the object is being created, before its first frame. The zero
    // step starts the purchaser and the 0.3 s step carries it past the store's initialization.
    Purchaser* CreatePurchaser(std::vector<ProductIAP> catalogue = Catalogue()) {
        Purchaser* purchaser =
            Create<Purchaser>("Purchaser", [&](Purchaser& p) { p.productIAP = catalogue; });
        Advance(0);
        Advance(0.3);
        return purchaser;
    }
    // Buys one product the way a player does: request, sheet, confirmation, then time for the
    // report. A failed ASSERT here leaves just this helper, so the calling test still runs its own
    // checks.
    void BuyThroughTheSheet(Purchaser& purchaser, const std::string& id) {
        purchaser.BuyProductID(id);
        ASSERT_NE(store->OpenSheet(), nullptr) << id;
        ASSERT_TRUE(store->ConfirmSheet());
        Advance(0.3);
    }
};

// 50 + 1000 gives 1050, and five more seconds must not add the pack again.
TEST_F(PurchaserTest, coinPackAddsItsCountOnceAndSavesAtOnce) {
    OpenStore();
    Purchaser* purchaser = CreatePurchaser();
    ASSERT_TRUE(purchaser->IsInitialized());
    Modules::totalCoin = 50;
    BuyThroughTheSheet(*purchaser, "ProductCoinA");
    EXPECT_EQ(Modules::totalCoin, 1050);
    Advance(5);
    EXPECT_EQ(Modules::totalCoin, 1050) << "granted twice";
    // Clearing the total before the load means 1050 can only come from the save data.
    Modules::totalCoin = 0;
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 1050) << "not saved";
}

// Entries are matched by product id without stopping at the first match. The key entry is in the
// catalogue twice with a count of 1, so one purchase adds 2 keys.
TEST_F(PurchaserTest, twoEntriesWithOneIdBothGrant) {
    OpenStore();
    auto catalogue = Catalogue();
    catalogue.push_back(catalogue[1]);
    Purchaser* purchaser = CreatePurchaser(catalogue);
    const int keys = Modules::totalKey;
    BuyThroughTheSheet(*purchaser, "ProductKeyA");
    EXPECT_EQ(Modules::totalKey, keys + 2);
}

// No sheet may open for something that could not be granted. Ids are compared with case, and
// ProductDouble is refused although the store sells it, because its kind grants nothing.
TEST_F(PurchaserTest, buyingBeforeInitializationOrAnUnknownOrCaseChangedIdOpensNoSheet) {
    OpenStore();
    Purchaser* purchaser =
        Create<Purchaser>("Purchaser", [](Purchaser& p) { p.productIAP = Catalogue(); });
    purchaser->BuyProductID("ProductCoinA");
    EXPECT_EQ(store->OpenSheet(), nullptr) << "before initialization";
    Advance(0);
    Advance(0.3);
    for (const char* id : {"productcoina", "ProductNone", "ProductDouble"}) {
        purchaser->BuyProductID(id);
        EXPECT_EQ(store->OpenSheet(), nullptr) << id;
    }
}

// Spans three launches: the purchase is confirmed, then reported to a catalogue that can't grant
// it, then reported to one that can.
TEST_F(PurchaserTest, purchaseTheCatalogueCannotGrantStaysPendingUntilItCan) {
    {
        OpenStore();
        Purchaser* purchaser = CreatePurchaser();
        purchaser->BuyProductID("ProductCoinB");
        // No time is advanced after the confirmation, so the 0.2 s report never reaches this
        // launch and the purchase stays in the ledger.
        ASSERT_TRUE(store->ConfirmSheet());  // the game stops before the report
    }
    // Next launch: this catalogue lost its coinsB entry (an authoring slip).
    auto catalogue = Catalogue();
    // The product is still listed but now has a kind that grants nothing, so its report can't be
    // answered with granted.
    catalogue[2].Type = ModificationType::DoubleCoin;
    Modules::totalCoin = 0;
    {
        OpenStore();
        CreatePurchaser(catalogue);
        EXPECT_EQ(Modules::totalCoin, 0);
        // The purchase has to stay pending here; finishing it would take the payment and leave the
        // player without the coins.
        EXPECT_EQ(store->PendingCount(), 1) << "confirmed as complete with nothing granted";
    }
    OpenStore();
    CreatePurchaser();
    // The full catalogue pays the 2 coins when the store reports the purchase again, and only then
    // is it finished.
    EXPECT_EQ(Modules::totalCoin, 2) << "the purchase was lost";
    EXPECT_EQ(store->FinishedCount(), 1);
}

// Same interruption as above but with a catalogue that can grant at once, so the next launch pays
// during its initialization with no new purchase.
TEST_F(PurchaserTest, purchaseConfirmedJustBeforeQuittingIsGrantedAfterTheNextInitialization) {
    {
        OpenStore();
        Purchaser* purchaser = CreatePurchaser();
        purchaser->BuyProductID("ProductCoinA");
        ASSERT_TRUE(store->ConfirmSheet());  // the game stops before the report
    }
    Modules::totalCoin = 0;
    OpenStore();
    CreatePurchaser();
    EXPECT_EQ(Modules::totalCoin, 1000);
}

// Calls the report handler directly, twice with one receipt, as happens when the game stops
// between saving the grant and the store marking it.
TEST_F(PurchaserTest, purchaseReportedAgainAfterItsGrantWasSavedIsNotPaidTwice) {
    OpenStore();
    Purchaser* purchaser = CreatePurchaser();
    Modules::totalCoin = 0;
    const engine::PurchaseReceipt receipt{"txn.00000007", "ProductCoinA", false};
    EXPECT_EQ(purchaser->OnPurchaseCompleted(receipt), engine::PurchaseProcessing::granted);
    // The game stopped before the store marked it: the store reports it again.
    EXPECT_EQ(purchaser->OnPurchaseCompleted(receipt), engine::PurchaseProcessing::granted);
    EXPECT_EQ(Modules::totalCoin, 1000);
    // Reloading checks that the coins reached the save data with the first grant.
    Modules::totalCoin = 0;
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 1000) << "the coins and the note were not saved together";
}

// Amounts come from the catalogue and prices from the store. An empty store price is shown as
// question marks.
TEST_F(PurchaserTest, productButtonShowsAmountPriceAndBadge) {
    OpenStore();
    CreatePurchaser();
    struct Case {
        const char* name;
        const char* modification;
        const char* price;
    };
    const Case cases[] = {{"coinsA", "1000 Coins", "0,99 €"},
                          {"keysA", "1 Key", "????"},
                          {"coinsB", "2 Coins", "1,99 €"}};
    for (const Case& c : cases) {
        engine::SceneObject* object = engine::World::CreateObject(c.name);
        // The object stays inactive while its labels and name are set, because activating it is
        // what fills the labels; the checks follow with no frame in between.
        object->SetActive(false);
        auto* button = object->AddComponent<ProductButton>();
        button->modification =
            engine::World::CreateObject("Modification", object)->AddComponent<engine::Label>();
        button->price = engine::World::CreateObject("Price", object)->AddComponent<engine::Label>();
        button->iconSale =
            engine::World::CreateObject("Sale", object)->AddComponent<engine::Image>();
        button->price->text = "old";
        button->Name = c.name;
        object->SetActive(true);
        EXPECT_EQ(button->modification->text, c.modification);
        EXPECT_EQ(button->price->text, c.price);
        // These entries have no sale badge, so the icon has to be made fully transparent.
        EXPECT_EQ(button->iconSale->color.a, 0.0f) << "a stale sale badge";
    }
}

// Here the purchaser exists but has not started, so activating the button finds no store price and
// leaves the placeholder alone.
TEST_F(PurchaserTest, productButtonKeepsItsPriceUntilTheStoreReportsOne) {
    OpenStore();
    Create<Purchaser>("Purchaser", [](Purchaser& p) { p.productIAP = Catalogue(); });
    engine::SceneObject* object = engine::World::CreateObject("coinsA");
    object->SetActive(false);
    auto* button = object->AddComponent<ProductButton>();
    button->price = engine::World::CreateObject("Price", object)->AddComponent<engine::Label>();
    button->price->text = "...";
    button->Name = "coinsA";
    object->SetActive(true);
    EXPECT_EQ(button->price->text, "...");
    Advance(0);
    Advance(0.3);
    // After initialization the button picks up the price during a frame, without being activated
    // again.
    engine::FrameLoop::RunFrame(1.0f / 60);
    EXPECT_EQ(button->price->text, "0,99 €");
}

// A list is filtered by the kind it is given, and a kind with no grant yields no buttons even if
// the catalogue holds a matching entry.
TEST_F(PurchaserTest, buttonListOffersOnlyKindsWithAGrantNamedByProductId) {
    OpenStore();
    auto catalogue = Catalogue();
    catalogue[3].Type = ModificationType::Coin;  // ensure the filter is on the kind
    catalogue.push_back({"starter",
                         "ProductStarter",
                         "",
                         "",
                         engine::ProductKind::consumable,
                         0,
                         ModificationType::StarterPack,
                         1,
                         {},
                         {}});
    CreatePurchaser(catalogue);
    // Coin should give three buttons in catalogue order, skipping the key entry between them.
    // StarterPack has an entry too but should give none.
    for (ModificationType type : {ModificationType::Coin, ModificationType::StarterPack}) {
        auto* list = Create<InitializePurchaserButton>("List", [&](InitializePurchaserButton& l) {
            l.Type = type;
            l.itemButton = engine::ObjectTemplate("ItemButton", [](engine::SceneObject& root) {
                root.AddComponent<ProductButton>();
            });
        });
        engine::FrameLoop::RunFrame(1.0f / 60);
        std::vector<std::string> names;
        // The children's names are compared because the list names its buttons by product id, not
        // by the entry's own name.
        for (std::size_t i = 0; i < list->gameObject().childCount(); ++i)
            names.push_back(list->gameObject().GetChild(i)->name());
        if (type == ModificationType::Coin)
            EXPECT_EQ(names,
                      (std::vector<std::string>{"ProductCoinA", "ProductCoinB", "ProductDouble"}));
        else
            EXPECT_TRUE(names.empty()) << "a starter pack was offered";
        // Removes this list before the next kind is tried, so its buttons don't remain in the
        // world.
        engine::World::Destroy(&list->gameObject());
    }
}

// Each bad entry shows one mistake: b repeats the id of a, c has a kind that grants nothing, and d
// has a count of 0.
TEST(CatalogueCheck, reportsMissingUnofferedAndDuplicateIds) {
    std::vector<ProductIAP> catalogue = {
        {"a",
         "ProductCoinA",
         "",
         "",
         engine::ProductKind::consumable,
         0,
         ModificationType::Coin,
         1000,
         {},
         {}},
        {"b",
         "ProductCoinA",
         "",
         "",
         engine::ProductKind::consumable,
         0,
         ModificationType::Coin,
         10,
         {},
         {}},
        {"c",
         "ProductKeyA",
         "",
         "",
         engine::ProductKind::consumable,
         0,
         ModificationType::DoubleCoin,
         1,
         {},
         {}},
        {"d",
         "ProductZero",
         "",
         "",
         engine::ProductKind::consumable,
         0,
         ModificationType::Key,
         0,
         {},
         {}},
    };
    // Problems inside the catalogue come first, then those of the offered ids, with indexes
    // counted in their own list. ProductKeyA is therefore index 1 in the offered list although its
    // entry is index 2 in the catalogue.
    EXPECT_EQ(CheckCatalogue(catalogue, {"ProductCoinA", "ProductKeyA", "ProductKeyB"}),
              (std::vector<std::string>{
                  "productIAP[1]: ID: 'ProductCoinA' already used by productIAP[0]",
                  "productIAP[3]: Count: must be at least 1",
                  "listProductID[1]: 'ProductKeyA' grants nothing (DoubleCoin)",
                  "listProductID[2]: 'ProductKeyB' is not in the catalogue",
              }));
    // Leaves only the first entry, which is valid and offered, so the checker has nothing to
    // report.
    catalogue.resize(1);
    EXPECT_TRUE(CheckCatalogue(catalogue, {"ProductCoinA"}).empty());
}

}  // namespace
}  // namespace velmora::game
