#pragma once
// The purchase service on this machine: a store of our own whose purchase
// sheet the game draws over itself (OpenSheet, then ConfirmSheet or
// CancelSheet from the sheet's buttons).
//
// The ledger is a key-value file in the data folder. A confirmed purchase is
// durable before ConfirmSheet returns, as "pending"; it turns "finished" only
// when the listener answers `granted`. A game killed in between finds the
// purchase pending at the next launch and is told again after initializing:
// granted once, never lost. Delays and refusals are settings so tests can
// drive every path; events come out of Poll() in the order described in
// purchase_service.h.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/purchase_service.h"

namespace velmora::engine {

class KeyValueStore;

struct LocalStoreProduct {
    std::string id;
    std::string title;
    std::string price;  // shown as is; empty reports no price
    bool available = true;
};

struct LocalStoreSettings {
    std::string ledgerPath;
    double initializeDelaySeconds = 0.25;
    double purchaseDelaySeconds = 0.5;  // from confirming the sheet to the report
    std::optional<InitializationFailure> failInitialization;
    // Refuses the next confirmed sheet with this reason (a declined card).
    std::optional<PurchaseFailure> failNextPurchase;
    // What the store knows; catalogue products missing here are unavailable.
    std::vector<LocalStoreProduct> products;
};

struct PurchaseSheet {
    std::string productId;
    std::string title;
    std::string price;
};

class LocalStore final : public PurchaseService {
  public:
    explicit LocalStore(LocalStoreSettings settings);
    ~LocalStore() override;

    void Initialize(std::vector<ProductDefinition> catalogue, PurchaseListener* listener) override;
    void ClearListener() override { listener_ = nullptr; }
    bool IsInitialized() const override { return state_ == State::initialized; }
    const StoreProduct* FindProduct(const std::string& id) const override;
    bool InitiatePurchase(const std::string& id) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    std::string PlatformName() const override { return "LocalStore"; }
    void Poll(double now) override;

    // The sheet waiting for the player, or null.
    const PurchaseSheet* OpenSheet() const { return sheet_ ? &*sheet_ : nullptr; }
    // Records the purchase in the ledger (durable on return) and reports it
    // after the purchase delay. False when no sheet is open or the ledger
    // cannot be written (the purchase then fails, nothing is charged).
    bool ConfirmSheet();
    void CancelSheet();

    LocalStoreSettings& Settings() { return settings_; }
    // Ledger entries by state, for the state dump and tests.
    int PendingCount() const;
    int FinishedCount() const;
    const std::string& LedgerError() const { return ledgerError_; }

  private:
    enum class State { idle, initializing, initialized, failed };
    // Before the first poll the clock is unknown: due times then count from
    // that poll, so a store created long after launch keeps its delays whole.
    struct Scheduled {
        double delay;
        std::optional<double> due;
        std::function<void()> fire;
    };
    void After(double delay, std::function<void()> fire);
    void FinishInitialize();
    void ReportPending(bool restoredOnly);
    void Report(const PurchaseReceipt& receipt);
    bool InCatalogue(const std::string& id) const;
    std::vector<std::string> TransactionsIn(int state) const;

    LocalStoreSettings settings_;
    std::unique_ptr<KeyValueStore> ledger_;
    std::string ledgerError_;
    PurchaseListener* listener_ = nullptr;
    State state_ = State::idle;
    std::vector<ProductDefinition> catalogue_;
    std::vector<StoreProduct> products_;
    std::optional<PurchaseSheet> sheet_;
    bool purchaseInFlight_ = false;
    std::vector<Scheduled> scheduled_;
    double now_ = 0;
    bool polled_ = false;
};

}  // namespace velmora::engine
