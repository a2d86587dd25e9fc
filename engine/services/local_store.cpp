/*
 * Drives purchases through a queue of timed callbacks: After adds one and Poll fires those that
 * are due, so listener calls come out of Poll and not out of the method that caused them.
 * Initialize leads to the product list, InitiatePurchase opens a sheet, ConfirmSheet records a
 * pending ledger entry and schedules its report, and Report marks the entry finished once the
 * listener grants it. Products are found only after a successful initialization, which needs the
 * ledger, so an open sheet implies that the ledger is there.
 */
#include "engine/services/local_store.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace velmora::engine {

namespace {

// These values are saved in the ledger, so changing them would misread existing entries.
constexpr int kPending = 0;
constexpr int kFinished = 1;
const std::string kNextKey = "next";

// "txn.00000042": zero-padded so the ledger's key order is the purchase order.
std::string TransactionKey(std::int64_t number) {
    // Room for the prefix, up to 20 characters of a 64-bit number and the end mark.
    char text[32];
    std::snprintf(text, sizeof text, "txn.%08lld", static_cast<long long>(number));
    return text;
}

}  // namespace

const char* Name(InitializationFailure reason) {
    switch (reason) {
        case InitializationFailure::purchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailure::noProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailure::appNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* Name(PurchaseFailure reason) {
    switch (reason) {
        case PurchaseFailure::purchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailure::existingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailure::productUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::userCancelled:
            return "UserCancelled";
        case PurchaseFailure::paymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::unknown:
            return "Unknown";
    }
    return "Unknown";
}

LocalStore::LocalStore(LocalStoreSettings settings) : settings_(std::move(settings)) {
    auto opened = KeyValueStore::Open(settings_.ledgerPath);
    ledger_ = std::move(opened.store);
    ledgerError_ = opened.error;
    // Construction still succeeds; FinishInitialize later reports purchasingUnavailable.
    if (!ledger_) log::Error("purchase ledger unavailable: {}", ledgerError_);
}

// KeyValueStore is a complete type here, which unique_ptr needs to delete it.
LocalStore::~LocalStore() = default;

void LocalStore::After(double delay, std::function<void()> fire) {
    std::optional<double> due;
    if (polled_) due = now_ + delay;
    scheduled_.push_back({delay, due, std::move(fire)});
}

void LocalStore::Initialize(std::vector<ProductDefinition> catalogue, PurchaseListener* listener) {
    listener_ = listener;
    // The new listener is taken even in these states, but the catalogue is ignored, and a store
    // already initialized does not announce itself again. After a failure, a new call starts over.
    if (state_ == State::initializing || state_ == State::initialized) return;
    catalogue_ = std::move(catalogue);
    state_ = State::initializing;
    After(settings_.initializeDelaySeconds, [this] { FinishInitialize(); });
}

void LocalStore::FinishInitialize() {
    std::optional<InitializationFailure> failure = settings_.failInitialization;
    // A missing ledger outranks the configured failure, and either outranks noProductsAvailable
    // below.
    if (!ledger_) failure = InitializationFailure::purchasingUnavailable;
    products_.clear();
    for (const ProductDefinition& definition : catalogue_) {
        StoreProduct product;
        product.id = definition.id;
        product.storeId = definition.id;
        // The catalogue id serves as the store id unless the definition lists one for this
        // platform's name.
        for (const auto& [store, storeId] : definition.storeIds)
            if (store == PlatformName()) product.storeId = storeId;
        product.kind = definition.kind;
        for (const LocalStoreProduct& known : settings_.products) {
            if (known.id != definition.id) continue;
            product.localizedTitle = known.title;
            product.localizedPrice = known.price;
            product.availableToPurchase = known.available;
        }
        products_.push_back(std::move(product));
    }
    bool anyAvailable = false;
    for (const StoreProduct& product : products_) anyAvailable |= product.availableToPurchase;
    if (!failure && !anyAvailable) failure = InitializationFailure::noProductsAvailable;
    if (failure) {
        state_ = State::failed;
        products_.clear();
        if (listener_) listener_->OnInitializeFailed(*failure);
        return;
    }
    // Set before the calls below, so the listener can already find products from inside
    // OnInitialized.
    state_ = State::initialized;
    if (listener_) listener_->OnInitialized();
    ReportPending(false);
}

bool LocalStore::InCatalogue(const std::string& id) const {
    for (const StoreProduct& product : products_)
        if (product.id == id) return true;
    return false;
}

// products_ is not rebuilt once the store is initialized, so a returned pointer holds for the
// store's life.
const StoreProduct* LocalStore::FindProduct(const std::string& id) const {
    if (state_ != State::initialized) return nullptr;
    for (const StoreProduct& product : products_)
        if (product.id == id) return &product;
    return nullptr;
}

// Finds transactions by their state key: "txn.00000042.state" with value "0" gives "txn.00000042"
// when asked for pending ones. The list is a copy, so Report can write to the ledger while
// ReportPending walks it.
std::vector<std::string> LocalStore::TransactionsIn(int state) const {
    std::vector<std::string> found;
    if (!ledger_) return found;
    for (const auto& [key, value] : ledger_->Entries()) {
        const std::string suffix = ".state";
        if (key.size() <= suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (value == std::to_string(state))
            found.push_back(key.substr(0, key.size() - suffix.size()));
    }
    return found;
}

int LocalStore::PendingCount() const { return static_cast<int>(TransactionsIn(kPending).size()); }
int LocalStore::FinishedCount() const { return static_cast<int>(TransactionsIn(kFinished).size()); }

// With false, repeats purchases not yet marked finished; with true, offers finished ones again as
// restored, leaving out consumables.
void LocalStore::ReportPending(bool restoredOnly) {
    const int state = restoredOnly ? kFinished : kPending;
    for (const std::string& transaction : TransactionsIn(state)) {
        PurchaseReceipt receipt;
        receipt.transactionId = transaction;
        receipt.productId = ledger_->GetString(transaction + ".product");
        receipt.restored = restoredOnly;
        // A product the catalogue no longer holds stays in the ledger as it is.
        if (!InCatalogue(receipt.productId)) continue;
        if (restoredOnly) {
            const StoreProduct* product = FindProduct(receipt.productId);
            if (!product || product->kind == ProductKind::consumable) continue;
        }
        Report(receipt);
    }
}

// With no listener, or an answer other than granted, the entry stays pending and is reported again
// after a later launch initializes. A restored receipt is finished already, so nothing is written
// for it.
void LocalStore::Report(const PurchaseReceipt& receipt) {
    if (!listener_) return;
    if (listener_->OnPurchaseCompleted(receipt) != PurchaseProcessing::granted || receipt.restored)
        return;
    if (!ledger_->SetInt(receipt.transactionId + ".state", kFinished))
        log::Error("purchase ledger: {} granted but not marked: {}", receipt.transactionId,
                   ledger_->LastError());
}

bool LocalStore::InitiatePurchase(const std::string& id) {
    const StoreProduct* product = FindProduct(id);
    if (!product || !product->availableToPurchase) return false;
    // Busy while a sheet is open and until a recorded purchase is reported. The refusal arrives as
    // an event, so the result is still true.
    if (sheet_ || purchaseInFlight_) {
        After(0, [this, id] {
            if (listener_)
                listener_->OnPurchaseFailed(id, PurchaseFailure::existingPurchasePending);
        });
        return true;
    }
    sheet_ = PurchaseSheet{product->id, product->localizedTitle, product->localizedPrice};
    return true;
}

bool LocalStore::ConfirmSheet() {
    if (!sheet_) return false;
    const std::string id = sheet_->productId;
    sheet_.reset();
    if (settings_.failNextPurchase) {
        const PurchaseFailure reason = *settings_.failNextPurchase;
        // Cleared so that one setting refuses one purchase. Nothing has been written to the ledger
        // on this path.
        settings_.failNextPurchase.reset();
        After(settings_.purchaseDelaySeconds, [this, id, reason] {
            if (listener_) listener_->OnPurchaseFailed(id, reason);
        });
        return true;
    }
    const std::int64_t number = ledger_->GetInt(kNextKey, 1);
    const std::string transaction = TransactionKey(number);
    // The counter and the entry are committed together, so a number is not used twice and an entry
    // does not lack its product. With next at 42, the entry is txn.00000042 and next becomes 43; a
    // ledger without the counter starts at 1.
    KeyValueStore::Transaction write(*ledger_);
    ledger_->SetInt(kNextKey, number + 1);
    ledger_->SetString(transaction + ".product", id);
    ledger_->SetInt(transaction + ".state", kPending);
    if (!write.Commit()) {
        log::Error("purchase ledger: cannot record {}: {}", id, ledger_->LastError());
        // The caller gets false now, and the listener hears of the failure at a later Poll.
        After(0, [this, id] {
            if (listener_) listener_->OnPurchaseFailed(id, PurchaseFailure::unknown);
        });
        return false;
    }
    purchaseInFlight_ = true;
    After(settings_.purchaseDelaySeconds, [this, transaction, id] {
        // Cleared first so the listener can start another purchase from inside the report.
        purchaseInFlight_ = false;
        Report({transaction, id, false});
    });
    return true;
}

void LocalStore::CancelSheet() {
    if (!sheet_) return;
    const std::string id = sheet_->productId;
    sheet_.reset();
    After(0, [this, id] {
        if (listener_) listener_->OnPurchaseFailed(id, PurchaseFailure::userCancelled);
    });
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    if (state_ != State::initialized) {
        if (done) done(false);
        return;
    }
    // Restored purchases reach the listener before done(true). The refusal above instead runs done
    // at once, inside the call.
    After(settings_.purchaseDelaySeconds, [this, done = std::move(done)] {
        ReportPending(true);
        if (done) done(true);
    });
}

void LocalStore::Poll(double now) {
    now_ = now;
    polled_ = true;
    // Only events added before the first poll lack a due time: a delay of 0.25 and a first poll at
    // 30 give 30.25.
    for (Scheduled& event : scheduled_)
        if (!event.due) event.due = now_ + event.delay;
    // Events scheduled while firing wait for a later poll when they are not
    // yet due, and keep their order when they are.
    for (std::size_t i = 0; i < scheduled_.size();) {
        if (!scheduled_[i].due || *scheduled_[i].due > now_) {
            ++i;
            continue;
        }
        // Taken out and erased before the call, since fire may add to scheduled_ and so move its
        // elements.
        auto fire = std::move(scheduled_[i].fire);
        scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
        fire();
        // Starts over because the list may have changed. Events due in the same poll fire in the
        // order they were added, not by due time: a 0.5 delay added before a 0 delay goes first if
        // both are due.
        i = 0;
    }
}

}  // namespace velmora::engine
