#pragma once
// The game's one purchase component: registers the catalogue with the
// purchase service on creation, grants coins and keys when a purchase
// completes (also one paid for in an earlier launch), and buys for the
// shop's buttons. Everything runs on the main thread, in the service's
// Poll. A purchase the catalogue cannot grant stays pending in the store,
// never confirmed for nothing.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/purchase_service.h"
#include "game/services/product_iap.h"

namespace velmora::game {

class Purchaser : public engine::Component, public engine::PurchaseListener {
  public:
    static inline Purchaser* Instance = nullptr;
    std::vector<ProductIAP> productIAP;

    ~Purchaser() override;
    void Awake() override;
    void OnDestroy() override;

    bool IsInitialized() const;
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    void AutoBuy(engine::ProductKind type, int quantity);
    void AddCoin(int quantity);
    void AddKey(int quantity);
    void AddDoubleCoin();
    void AddStarterPack();
    // The entry shown for a product: its store price, "" before initialization.
    std::string LocalizedPrice(const std::string& productId) const;

    void OnInitialized() override;
    void OnInitializeFailed(engine::InitializationFailure reason) override;
    engine::PurchaseProcessing OnPurchaseCompleted(const engine::PurchaseReceipt& receipt) override;
    void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailure reason) override;

    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void InitializePurchasing();
};

}  // namespace velmora::game
