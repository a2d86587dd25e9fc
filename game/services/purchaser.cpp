/*
 * Sells the catalogue's products through the platform's purchase service and pays out coins or
 * keys. Awake registers the products with this object as listener. BuyProductID just starts a
 * purchase; the goods are added when the store calls OnPurchaseCompleted, whose answer tells it
 * whether the purchase is settled or must stay pending. The payout changes the totals in Modules
 * and has them saved. Without a purchase service nothing is registered or bought.
 */
#include "game/services/purchaser.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/key_value_store.h"
#include "engine/services/platform_services.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace velmora::game {

namespace {

engine::PurchaseService* Service() { return engine::PlatformServices::purchases; }

// A page open on screen shows the new total at once; a closed one reads it
// when it next opens.
void RefreshOpenPage(engine::SceneObject* container, const char* pageObject, const char* method) {
    if (!container || !container->activeInHierarchy()) return;
    if (engine::SceneObject* page = container->FindChild(pageObject)) page->SendMessage(method);
}

}  // namespace

Purchaser::~Purchaser() {
    // Checks first, so that an older component going away does not clear a newer one's Instance.
    if (Instance == this) Instance = nullptr;
}

void Purchaser::Awake() {
    Instance = this;
    if (!Service()) return;
    InitializePurchasing();
}

void Purchaser::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The service was given this object in InitializePurchasing and must not call it once it is
    // gone.
    if (Service()) Service()->ClearListener();
}

// Needs a service: the last line uses it unchecked, and Awake tests for it before calling.
void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<engine::ProductDefinition> products;
    for (const ProductIAP& entry : productIAP) {
        if (!HasGrant(entry.Type)) continue;
        // Entries may share an id; the store gets it once, with the first granting entry's kind
        // and store ids, while OnPurchaseCompleted still pays for each of them.
        bool registered = false;
        for (const auto& product : products) registered |= product.id == entry.ID;
        if (registered) continue;
        products.push_back({entry.ID,
                            entry.productType,
                            {{"AppleAppStore", entry.IdIOS},
                             {"GooglePlay", entry.IdAndroid},
                             {"WinRT", entry.ID},
                             {"FacebookStore", entry.ID}}});
    }
    Service()->Initialize(std::move(products), this);
}

// False without a service, so code past this test may use Service() directly.
bool Purchaser::IsInitialized() const { return Service() && Service()->IsInitialized(); }

void Purchaser::OnInitialized() { engine::log::Info("OnInitialized: PASS"); }

void Purchaser::OnInitializeFailed(engine::InitializationFailure reason) {
    engine::log::Info("OnInitializeFailed InitializationFailureReason:{}", engine::Name(reason));
}

void Purchaser::OnPurchaseFailed(const std::string& productId, engine::PurchaseFailure reason) {
    const engine::StoreProduct* product = Service() ? Service()->FindProduct(productId) : nullptr;
    engine::log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                      product ? product->storeId : productId, engine::Name(reason));
}

void Purchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        engine::log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const engine::StoreProduct* product = Service()->FindProduct(productId);
    // The tests run left to right, so a purchase is started only for a known, available product.
    if (!product || !product->availableToPurchase || !Service()->InitiatePurchase(productId)) {
        engine::log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    engine::log::Info("Purchasing product asychronously: '{}'", productId);
}

engine::PurchaseProcessing Purchaser::OnPurchaseCompleted(const engine::PurchaseReceipt& receipt) {
    // Looks for a grant before anything is changed: a product that pays nothing stays pending
    // instead of being settled with no goods.
    bool grants = false;
    for (const ProductIAP& entry : productIAP)
        grants |= entry.ID == receipt.productId && HasGrant(entry.Type);
    if (!grants) return engine::PurchaseProcessing::keepPending;
    // The goods and the note that this purchase paid them commit together,
    // so a purchase reported again (the game stopped before the store heard
    // "granted") is recognised and never paid twice.
    engine::KeyValueStore* save = SaveLoadData::store();
    const std::string paidKey = "PurchaseGranted." + receipt.transactionId;
    // A receipt without a transaction id is paid without this test. Such receipts share the bare
    // key, so the first one would otherwise make later ones look paid.
    if (save && !receipt.transactionId.empty() && save->HasKey(paidKey))
        return engine::PurchaseProcessing::granted;
    std::optional<engine::KeyValueStore::Transaction> together;
    // Opened before AddCoin and AddKey, so that the saves they make fall inside it.
    if (save) together.emplace(*save);
    const int coinsBefore = Modules::totalCoin;
    const int keysBefore = Modules::totalKey;
    // Every entry with the id grants (ids are exact and case-sensitive).
    for (const ProductIAP& entry : productIAP) {
        if (entry.ID != receipt.productId || !HasGrant(entry.Type)) continue;
        if (entry.Type == ModificationType::Coin) AddCoin(entry.Count);
        if (entry.Type == ModificationType::Key) AddKey(entry.Count);
    }
    // Without a save, together is empty, so this must return before the Commit below.
    if (!save) return engine::PurchaseProcessing::granted;
    save->SetString(paidKey, receipt.productId);
    if (!together->Commit()) {
        // Nothing was saved: take the goods back and let the store ask again.
        engine::log::Error("purchase {} not saved: {}", receipt.transactionId, save->LastError());
        // With 100 coins and a pack of 500, the total went to 600 and returns to 100 here.
        Modules::totalCoin = coinsBefore;
        Modules::totalKey = keysBefore;
        return engine::PurchaseProcessing::keepPending;
    }
    return engine::PurchaseProcessing::granted;
}

void Purchaser::AddCoin(int quantity) {
    engine::log::Info("Xử lý cộng {} Coins", quantity);
    // The total changes first, because the save and the page refresh that follow are meant to see
    // the new value.
    Modules::totalCoin += quantity;
    Modules::SaveCoin();
    RefreshOpenPage(Modules::containShopItem.Get(), "MainCamera", "UpdateCoins");
}

void Purchaser::AddKey(int quantity) {
    engine::log::Info("Xử lý cộng {} Keys", quantity);
    Modules::totalKey += quantity;
    Modules::SaveKey();
    RefreshOpenPage(Modules::containShopItem.Get(), "MainCamera", "UpdateKeys");
    RefreshOpenPage(Modules::containMainGame.Get(), "CamContent", "UpdateKeys");
}

void Purchaser::AddDoubleCoin() { engine::log::Info("Xử lý cộng Double Coin"); }

void Purchaser::AddStarterPack() { engine::log::Info("Xử lý thêm Starter Pack"); }

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        engine::log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // The desktop store restores like a phone's: earlier purchases come back
    // as completed purchases.
    engine::log::Info("RestorePurchases started ...");
    // The callback captures nothing, so it may run after this object is gone; it logs the
    // request's result and grants no goods itself.
    Service()->RestoreTransactions([](bool result) {
        engine::log::Info(
            "RestorePurchases continuing: {}. If no further messages, no purchases available to "
            "restore.",
            result ? "True" : "False");
    });
}

void Purchaser::AutoBuy(engine::ProductKind type, int quantity) {
    for (const ProductIAP& entry : productIAP) {
        // Takes the first entry that is large enough, not the nearest: with counts 100, 500 and
        // 300 and a quantity of 200, it buys the 500.
        if (entry.productType == type && entry.Count >= quantity) {
            BuyProductID(entry.ID);
            return;
        }
    }
}

std::string Purchaser::LocalizedPrice(const std::string& productId) const {
    // An empty string stands both for a store that is not ready and for a product it does not
    // know.
    if (!IsInitialized()) return "";
    const engine::StoreProduct* product = Service()->FindProduct(productId);
    return product ? product->localizedPrice : "";
}

bool Purchaser::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "RestorePurchases") return RestorePurchases(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
