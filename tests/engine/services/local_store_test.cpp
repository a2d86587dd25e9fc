/*
 * Takes a simulated shop from initialization to purchases recorded in a ledger on disk, with time
 * moved by polling. InitiatePurchase opens a sheet, ConfirmSheet records the purchase as pending,
 * and a later Poll reports it to the listener, whose answer either finishes it or leaves it
 * pending for the next launch. Building another LocalStore on the same ledger path plays that next
 * launch. Outcomes are compared as the listener's event strings, which gather across stores until
 * a test clears them.
 */
#include "engine/services/local_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/services/purchase_test_listener.h"

namespace velmora::engine {
namespace {

using ::testing::ElementsAre;
using testing::RecordingPurchaseListener;
using testing::TempDir;

// Supplies settings, a catalogue and two helpers around one ledger path, one listener and one
// clock. Stores built one after another in a test share all three, so time runs on across a
// relaunch.
class LocalStoreTest : public ::testing::Test {
  protected:
    LocalStoreSettings Settings() {
        LocalStoreSettings settings;
        settings.ledgerPath = dir.File("ledger.sqlite");
        settings.initializeDelaySeconds = 0.5;
        settings.purchaseDelaySeconds = 0.25;
        // One product with a price, one with an empty price, and one marked unavailable, which the
        // catalogue lists all the same.
        settings.products = {{"ProductCoinA", "1000 Coins", "0,99 €", true},
                             {"ProductKeyA", "5 Keys", "", true},
                             {"ProductGone", "Gone", "9,99 €", false}};
        return settings;
    }
    static std::vector<ProductDefinition> Catalogue() {
        // Only the coins carry an id of their own for this store; a product without one is
        // reported under its catalogue id.
        return {{"ProductCoinA", ProductKind::consumable, {{"LocalStore", "coins.1000"}}},
                {"ProductKeyA", ProductKind::consumable, {}},
                {"ProductGone", ProductKind::consumable, {}}};
    }
    // Initializes and runs the clock past the initialization delay.
    void Start(LocalStore& store) {
        // The first poll sets the starting point of the clock. The two below reach 0.4 and 0.6
        // seconds, either side of the 0.5-second delay. A failed ASSERT leaves only this helper,
        // so the calling test carries on.
        store.Poll(now);
        store.Initialize(Catalogue(), &listener);
        store.Poll(now += 0.4);
        ASSERT_FALSE(store.IsInitialized()) << "initialized before its delay";
        store.Poll(now += 0.2);
        ASSERT_TRUE(store.IsInitialized());
    }
    void Buy(LocalStore& store, const std::string& id) {
        ASSERT_TRUE(store.InitiatePurchase(id));
        ASSERT_NE(store.OpenSheet(), nullptr);
        ASSERT_TRUE(store.ConfirmSheet());
        // 0.3 seconds exceeds the 0.25-second purchase delay, so the listener has had its report
        // by the time this returns.
        store.Poll(now += 0.3);
    }

    TempDir dir;
    RecordingPurchaseListener listener;
    double now = 0;
};

TEST_F(LocalStoreTest, delaysCountFromTheFirstPollNotFromLaunch) {
    LocalStore store(Settings());
    store.Initialize(Catalogue(), &listener);
    // Measured from zero, 100 seconds would be long past the 0.5-second delay. The store is still
    // not initialized, because the wait begins at this first poll.
    store.Poll(now = 100);
    EXPECT_FALSE(store.IsInitialized());
    store.Poll(now += 0.6);
    EXPECT_TRUE(store.IsInitialized());
}

TEST_F(LocalStoreTest, reportsPricesAndStoreIdsAfterInitializing) {
    LocalStore store(Settings());
    EXPECT_EQ(store.FindProduct("ProductCoinA"), nullptr) << "a product before initialization";
    Start(store);
    const StoreProduct* coins = store.FindProduct("ProductCoinA");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->localizedPrice, "0,99 €");
    EXPECT_EQ(coins->storeId, "coins.1000");
    EXPECT_EQ(store.FindProduct("ProductKeyA")->localizedPrice, "");
    EXPECT_EQ(store.FindProduct("ProductKeyA")->storeId, "ProductKeyA");
    EXPECT_EQ(store.FindProduct("productcoina"), nullptr) << "ids compare exactly";
    EXPECT_THAT(listener.events, ElementsAre("initialized"));
}

TEST_F(LocalStoreTest, confirmedPurchaseIsReportedAfterItsDelayAndFinishedWhenGranted) {
    LocalStore store(Settings());
    Start(store);
    ASSERT_TRUE(store.InitiatePurchase("ProductCoinA"));
    EXPECT_EQ(store.OpenSheet()->price, "0,99 €");
    EXPECT_EQ(store.OpenSheet()->title, "1000 Coins");
    ASSERT_TRUE(store.ConfirmSheet());
    EXPECT_EQ(store.OpenSheet(), nullptr);
    // The ledger already holds the purchase while the listener knows nothing of it, so a game that
    // stops in between can still be told at its next launch.
    EXPECT_EQ(store.PendingCount(), 1) << "durable as pending before the report";
    store.Poll(now += 0.1);
    EXPECT_THAT(listener.events, ElementsAre("initialized"));
    // 0.1 + 0.2 = 0.3 seconds since confirming, past the 0.25-second delay. The listener grants
    // the purchase, which moves it from pending to finished.
    store.Poll(now += 0.2);
    EXPECT_THAT(listener.events, ElementsAre("initialized", "completed ProductCoinA"));
    EXPECT_EQ(store.PendingCount(), 0);
    EXPECT_EQ(store.FinishedCount(), 1);
}

// These refusals come back as false straight away and open no sheet, unlike a cancelled or
// declined purchase, which is accepted first and fails later through the listener.
TEST_F(LocalStoreTest, refusesEveryPurchaseItCannotSell) {
    LocalStore store(Settings());
    EXPECT_FALSE(store.InitiatePurchase("ProductCoinA")) << "before initialization";
    Start(store);
    EXPECT_FALSE(store.InitiatePurchase("ProductUnknown"));
    EXPECT_FALSE(store.InitiatePurchase("ProductGone")) << "unavailable product";
    EXPECT_EQ(store.OpenSheet(), nullptr);
}

TEST_F(LocalStoreTest, cancelledSheetFailsWithUserCancelledAndChargesNothing) {
    LocalStore store(Settings());
    Start(store);
    ASSERT_TRUE(store.InitiatePurchase("ProductKeyA"));
    store.CancelSheet();
    store.Poll(now += 1);
    EXPECT_THAT(listener.events, ElementsAre("initialized", "failed ProductKeyA UserCancelled"));
    // Both counts are zero or more, so a sum of zero means the ledger has neither a pending nor a
    // finished entry.
    EXPECT_EQ(store.PendingCount() + store.FinishedCount(), 0);
}

TEST_F(LocalStoreTest, declinedPaymentFailsAndChargesNothing) {
    auto settings = Settings();
    settings.failNextPurchase = PurchaseFailure::paymentDeclined;
    LocalStore store(settings);
    Start(store);
    // Buy expects ConfirmSheet to succeed even here: the refusal is not its return value but an
    // event from the poll that follows.
    Buy(store, "ProductCoinA");
    EXPECT_THAT(listener.events, ElementsAre("initialized", "failed ProductCoinA PaymentDeclined"));
    EXPECT_EQ(store.PendingCount() + store.FinishedCount(), 0);
    Buy(store, "ProductCoinA");
    EXPECT_EQ(listener.events.back(), "completed ProductCoinA")
        << "the refusal was for one purchase";
}

TEST_F(LocalStoreTest, secondPurchaseWhileTheSheetIsOpenFailsAsPending) {
    LocalStore store(Settings());
    Start(store);
    ASSERT_TRUE(store.InitiatePurchase("ProductCoinA"));
    // Returns true although the purchase is bound to fail, since the failure travels through the
    // listener. It arrives after 0.01 seconds, without waiting for the purchase delay, and the
    // first sheet stays open.
    ASSERT_TRUE(store.InitiatePurchase("ProductKeyA"));
    store.Poll(now += 0.01);
    EXPECT_EQ(listener.events.back(), "failed ProductKeyA ExistingPurchasePending");
    EXPECT_EQ(store.OpenSheet()->productId, "ProductCoinA");
}

TEST_F(LocalStoreTest, initializationFailuresAreReportedWithTheirReason) {
    struct Case {
        std::optional<InitializationFailure> forced;
        std::vector<LocalStoreProduct> products;
        const char* expected;
    };
    // The first case forces a reason despite having a product to sell; the second forces none and
    // fails because the shop is empty.
    const Case cases[] = {
        {InitializationFailure::appNotKnown,
         {{"ProductCoinA", "", "1", true}},
         "initializeFailed AppNotKnown"},
        {std::nullopt, {}, "initializeFailed NoProductsAvailable"},
    };
    for (const Case& c : cases) {
        auto settings = Settings();
        settings.failInitialization = c.forced;
        settings.products = c.products;
        LocalStore store(settings);
        listener.events.clear();
        store.Initialize(Catalogue(), &listener);
        // `now` carries over from the case before, so this poll gives the new store its own
        // starting point; the next one, a second later, is past the delay.
        store.Poll(now);
        store.Poll(now += 1);
        EXPECT_THAT(listener.events, ElementsAre(c.expected));
        EXPECT_FALSE(store.IsInitialized());
        EXPECT_FALSE(store.InitiatePurchase("ProductCoinA"));
    }
}

TEST_F(LocalStoreTest, unreadableLedgerMakesPurchasingUnavailable) {
    auto settings = Settings();
    // The folder does not exist, so the ledger cannot be opened. The constructor keeps the error
    // for LedgerError, and the listener hears of it only once the initialization delay is over.
    settings.ledgerPath = dir.File("missing-folder/ledger.sqlite");
    LocalStore store(settings);
    EXPECT_FALSE(store.LedgerError().empty());
    store.Initialize(Catalogue(), &listener);
    store.Poll(now);
    store.Poll(now += 1);
    EXPECT_THAT(listener.events, ElementsAre("initializeFailed PurchasingUnavailable"));
}

TEST_F(LocalStoreTest, purchaseKeptPendingIsReportedAgainAtTheNextLaunchOnly) {
    // Answering false means not granted, so the reported purchase stays pending in the ledger.
    listener.grants = [](const PurchaseReceipt&) { return false; };
    {
        LocalStore store(Settings());
        Start(store);
        Buy(store, "ProductKeyA");
        EXPECT_EQ(store.PendingCount(), 1);
    }
    listener.events.clear();
    listener.grants = [](const PurchaseReceipt&) { return true; };
    {
        LocalStore store(Settings());
        Start(store);
        // Nothing was bought in this run: the completed event comes from the ledger during Start,
        // right after initialization. This time the listener grants it, so the third launch stays
        // quiet.
        EXPECT_THAT(listener.events, ElementsAre("initialized", "completed ProductKeyA"));
        EXPECT_EQ(store.PendingCount(), 0);
    }
    listener.events.clear();
    LocalStore store(Settings());
    Start(store);
    EXPECT_THAT(listener.events, ElementsAre("initialized")) << "a granted purchase came back";
}

TEST_F(LocalStoreTest, pendingPurchaseOfAProductNoLongerInTheCatalogueStaysPending) {
    listener.grants = [](const PurchaseReceipt&) { return false; };
    {
        LocalStore store(Settings());
        Start(store);
        Buy(store, "ProductKeyA");
    }
    listener.events.clear();
    LocalStore store(Settings());
    // Leaves out ProductKeyA, the product still pending. The purchase is neither reported nor
    // dropped, so the ledger keeps it on record.
    store.Initialize({{"ProductCoinA", ProductKind::consumable, {}}}, &listener);
    store.Poll(now);
    store.Poll(now += 1);
    EXPECT_THAT(listener.events, ElementsAre("initialized"));
    EXPECT_EQ(store.PendingCount(), 1);
}

TEST_F(LocalStoreTest, restoreReportsFinishedNonConsumablesOnly) {
    auto catalogue = Catalogue();
    // Index 1 is ProductKeyA. Start always passes the unchanged catalogue, so the test goes
    // through initialization by hand.
    catalogue[1].kind = ProductKind::nonConsumable;
    LocalStore store(Settings());
    store.Poll(now);
    store.Initialize(catalogue, &listener);
    store.Poll(now += 1);
    Buy(store, "ProductCoinA");
    Buy(store, "ProductKeyA");
    listener.events.clear();
    // Starts as false, so the check below passes only if the callback really ran and reported
    // success.
    bool answer = false;
    store.RestoreTransactions([&](bool ok) { answer = ok; });
    store.Poll(now += 1);
    EXPECT_TRUE(answer);
    EXPECT_THAT(listener.events, ElementsAre("restored ProductKeyA"));
    // Both purchases are still in the ledger: restoring reports the non-consumable again without
    // adding or removing an entry.
    EXPECT_EQ(store.FinishedCount(), 2);
}

}  // namespace
}  // namespace velmora::engine
