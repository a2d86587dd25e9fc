/*
 * Mirrors the store's open purchase sheet onto a panel by polling in Update, and sends the
 * player's answer back to the store.
 */
#include "engine/services/store_sheet_view.h"

#include "engine/core/scene_object.h"
#include "engine/services/local_store.h"

namespace velmora::engine {

void StoreSheetView::Update() {
    const PurchaseSheet* sheet = store ? store->OpenSheet() : nullptr;
    const bool open = sheet != nullptr;
    // Passed just on a change, so the labels are filled once per opening.
    if (open == shown_) return;
    shown_ = open;
    if (open) {
        if (product) product->text = sheet->title.empty() ? sheet->productId : sheet->title;
        if (price) price->text = sheet->price.empty() ? "????" : sheet->price;
    }
    if (panel) panel->SetActive(open);
}

void StoreSheetView::Confirm() {
    if (store) store->ConfirmSheet();
}

void StoreSheetView::Cancel() {
    if (store) store->CancelSheet();
}

}  // namespace velmora::engine
