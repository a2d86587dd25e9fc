// A game launch reduced to its purchases, for the durability test.
//   buy DIR     confirm one coin pack, say "confirmed", then hang before the
//               grant is ever delivered (the test kills it with SIGKILL)
//   launch DIR  initialize, grant what the store reports into DIR/save.sqlite
//               as the game would, print "coins N" and exit
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/key_value_store.h"
#include "engine/services/local_store.h"

using namespace velmora::engine;

namespace {

class Granter : public PurchaseListener {
  public:
    explicit Granter(KeyValueStore* save) : save_(save) {}
    void OnInitialized() override {}
    void OnInitializeFailed(InitializationFailure) override {}
    PurchaseProcessing OnPurchaseCompleted(const PurchaseReceipt& receipt) override {
        if (!save_ || receipt.productId != "ProductCoinA") return PurchaseProcessing::keepPending;
        const bool saved = save_->SetInt("coins", save_->GetInt("coins") + 1000);
        return saved ? PurchaseProcessing::granted : PurchaseProcessing::keepPending;
    }
    void OnPurchaseFailed(const std::string&, PurchaseFailure) override {}

  private:
    KeyValueStore* save_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    const std::string dir = argv[2];
    LocalStoreSettings settings;
    settings.ledgerPath = dir + "/ledger.sqlite";
    settings.initializeDelaySeconds = 0;
    settings.purchaseDelaySeconds = 0;
    settings.products = {{"ProductCoinA", "1000 Coins", "0,99", true}};
    LocalStore store(settings);
    auto save = KeyValueStore::Open(dir + "/save.sqlite");
    Granter granter(save.store.get());
    store.Initialize({{"ProductCoinA", ProductKind::consumable, {}}}, &granter);
    store.Poll(0);
    store.Poll(1);
    if (!store.IsInitialized()) return 3;
    if (mode == "buy") {
        if (!store.InitiatePurchase("ProductCoinA") || !store.ConfirmSheet()) return 4;
        std::printf("confirmed\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    store.Poll(2);
    std::printf("coins %lld\n", static_cast<long long>(save.store->GetInt("coins")));
    return 0;
}
