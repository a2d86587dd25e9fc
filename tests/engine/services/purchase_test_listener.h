/*
 * Lets a purchase test compare a whole run of callbacks with one list of strings, and decide for
 * each receipt whether the goods count as delivered.
 */
#pragma once
// Records a purchase listener's events as text, in order; grants by a rule.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/purchase_service.h"

namespace velmora::engine::testing {

class RecordingPurchaseListener : public PurchaseListener {
  public:
    std::vector<std::string> events;
    // Grants everything until a test puts its own rule here; false leaves the purchase pending.
    std::function<bool(const PurchaseReceipt&)> grants = [](const PurchaseReceipt&) {
        return true;
    };

    void OnInitialized() override { events.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailure reason) override {
        events.push_back(std::string("initializeFailed ") + Name(reason));
    }
    PurchaseProcessing OnPurchaseCompleted(const PurchaseReceipt& receipt) override {
        // Noted before the rule is asked, so a purchase that stays pending appears in the list
        // too.
        events.push_back((receipt.restored ? "restored " : "completed ") + receipt.productId);
        return grants(receipt) ? PurchaseProcessing::granted : PurchaseProcessing::keepPending;
    }
    void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason) override {
        events.push_back("failed " + productId + " " + Name(reason));
    }
};

}  // namespace velmora::engine::testing
