#pragma once
// The in-app purchase service as the game sees it: initialize with a product
// catalogue, read each product's localized title and price, buy by
// identifier, restore earlier purchases.
//
// Every listener call happens inside Poll() on the main thread, in the order
// the store produced the events. A completed purchase stays pending in the
// store until the listener answers `granted`; a pending purchase is reported
// again after every later initialization, also in a later launch, so goods
// paid for are never lost. The listener answers `keepPending` for a product
// it cannot grant (unknown, or a kind without goods): the store keeps it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::engine {

enum class ProductKind { consumable, nonConsumable, subscription };

struct ProductDefinition {
    std::string id;
    ProductKind kind = ProductKind::consumable;
    // Per-store identifiers ("GooglePlay" -> "coins_500"); the id is used
    // where a store has none.
    std::vector<std::pair<std::string, std::string>> storeIds;
};

struct StoreProduct {
    std::string id;
    std::string storeId;
    ProductKind kind = ProductKind::consumable;
    std::string localizedTitle;
    std::string localizedPrice;  // empty when the store reports none
    bool availableToPurchase = false;
};

enum class InitializationFailure { purchasingUnavailable, noProductsAvailable, appNotKnown };
enum class PurchaseFailure {
    purchasingUnavailable,
    existingPurchasePending,
    productUnavailable,
    userCancelled,
    paymentDeclined,
    unknown,
};
const char* Name(InitializationFailure reason);
const char* Name(PurchaseFailure reason);

struct PurchaseReceipt {
    std::string transactionId;  // unique per purchase, stable across launches
    std::string productId;
    bool restored = false;  // reported by a restore, not by a new purchase
};

enum class PurchaseProcessing { granted, keepPending };

class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailure reason) = 0;
    virtual PurchaseProcessing OnPurchaseCompleted(const PurchaseReceipt& receipt) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason) = 0;
};

class PurchaseService {
  public:
    virtual ~PurchaseService() = default;

    // Starts initialization once; the outcome arrives as OnInitialized or
    // OnInitializeFailed. A second call while initializing or initialized
    // only changes the listener (a reloaded scene's new component). The
    // listener must outlive the service or be cleared.
    virtual void Initialize(std::vector<ProductDefinition> catalogue,
                            PurchaseListener* listener) = 0;
    virtual void ClearListener() = 0;
    virtual bool IsInitialized() const = 0;

    // Null before initialization and for identifiers outside the catalogue.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;

    // Starts the store's purchase flow; the outcome arrives as
    // OnPurchaseCompleted or OnPurchaseFailed. False (and no event) before
    // initialization or for an unknown or unavailable product.
    virtual bool InitiatePurchase(const std::string& id) = 0;

    // Reports finished non-consumable purchases again (receipt.restored) and
    // then calls done(true); done(false) when restoring is not possible.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;

    // The store's name as a platform name ("LocalStore").
    virtual std::string PlatformName() const = 0;

    // Delivers the events due at `now` (unscaled seconds on the frame clock).
    virtual void Poll(double now) = 0;
};

}  // namespace velmora::engine
