/*
 * Keeps one current key-value store and reads and writes the game's entries through it. Paired
 * entries pass through SaveData and LoadData with the key that SetKeyFromDevice sets; integers go
 * through SaveInt and LoadInt without a companion. A store must be set or opened first: until then
 * writes return false and reads give empty text or the fallback. A SaveBatch gathers the saves
 * made during its life.
 */
#include "game/state/save_load_data.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace velmora::game {
namespace {

// The saves use current; owned is filled only by OpenStore, so a store handed in from outside is
// never freed here.
struct StoreSlot {
    engine::KeyValueStore* current = nullptr;
    std::unique_ptr<engine::KeyValueStore> owned;
};
StoreSlot& Slot() {
    static StoreSlot slot;
    return slot;
}

}  // namespace

void SaveLoadData::SetStore(engine::KeyValueStore* store) {
    StoreSlot& slot = Slot();
    // Setting the owned store again must not free it, or current would point at a destroyed
    // object.
    if (slot.owned && slot.owned.get() != store) slot.owned.reset();
    slot.current = store;
}

bool SaveLoadData::OpenStore(const std::string& path, std::string& error) {
    // Closes first, so a failed open leaves no store at all, not the previous one.
    CloseStore();
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    auto opened = engine::KeyValueStore::OpenOrRecover(path);
    if (!opened.store) {
        error = opened.error;
        return false;
    }
    if (!opened.movedAsidePath.empty()) {
        engine::log::Warn("save data was unreadable and was moved to {}", opened.movedAsidePath);
    }
    Slot().owned = std::move(opened.store);
    Slot().current = Slot().owned.get();
    return true;
}

void SaveLoadData::CloseStore() {
    Slot().current = nullptr;
    Slot().owned.reset();
}

engine::KeyValueStore* SaveLoadData::store() { return Slot().current; }

std::string SaveLoadData::DefaultStorePath() {
    return (std::filesystem::path(engine::Device::DataDir()) / "save.sqlite").string();
}

bool SaveLoadData::EnsureStore() {
    if (store()) return true;
    std::string error;
    if (OpenStore(DefaultStorePath(), error)) return true;
    engine::log::Error("cannot open the save data: {}", error);
    return false;
}

void SaveLoadData::SetKeyFromDevice(const std::string& deviceId) {
    // Devices whose identifier is shorter than five characters (or "Null")
    // use it whole instead of reading past its end.
    if (deviceId.empty()) {
        khoaBiMat = std::string(kInitialKey);
    } else {
        // "abcdefgh" gives the key "abcde". Values saved under a different key read as absent from
        // here on.
        khoaBiMat = deviceId.substr(0, 5);
    }
}

bool SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
    engine::KeyValueStore* kv = store();
    if (!kv) return false;
    // One transaction for both copies: a plain value without its new companion would fail the
    // comparison in LoadData and read as empty.
    engine::KeyValueStore::Transaction save(*kv);
    bool ok = kv->SetString(varName, data);
    if (MaHoa) ok = kv->SetString(varName + "mh", Companion(data, khoaBiMat)) && ok;
    ok = save.Commit() && ok;
    if (!ok) engine::log::Error("saving {} failed: {}", varName, kv->LastError());
    return ok;
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
    engine::KeyValueStore* kv = store();
    if (!kv) return {};
    std::string plain = kv->GetString(varName, "");
    if (!MaHoa) return plain;
    const std::string companion = kv->GetString(varName + "mh", "");
    return CopiesAgree(plain, companion, khoaBiMat) ? plain : std::string();
}

bool SaveLoadData::DeleteVar(const std::string& varName) {
    engine::KeyValueStore* kv = store();
    if (!kv) return false;
    engine::KeyValueStore::Transaction erase(*kv);
    bool ok = kv->DeleteKey(varName);
    // The call stands before "&& ok" so that the companion is deleted even when the first deletion
    // failed.
    ok = kv->DeleteKey(varName + "mh") && ok;
    return erase.Commit() && ok;
}

// The name is ignored: the whole store is emptied.
bool SaveLoadData::DeleteAllVar(const std::string& /*varName*/) {
    engine::KeyValueStore* kv = store();
    return kv && kv->DeleteAll();
}

bool SaveLoadData::SaveInt(const std::string& varName, std::int64_t value) {
    engine::KeyValueStore* kv = store();
    if (!kv) return false;
    const bool ok = kv->SetInt(varName, value);
    if (!ok) engine::log::Error("saving {} failed: {}", varName, kv->LastError());
    return ok;
}

std::int64_t SaveLoadData::LoadInt(const std::string& varName, std::int64_t fallback) {
    engine::KeyValueStore* kv = store();
    return kv ? kv->GetInt(varName, fallback) : fallback;
}

bool SaveLoadData::HasVar(const std::string& varName) {
    engine::KeyValueStore* kv = store();
    return kv && kv->HasKey(varName);
}

SaveBatch::SaveBatch() {
    // Saves made while this transaction is open join it, so the store must not be replaced or
    // closed before the batch ends.
    if (engine::KeyValueStore* kv = SaveLoadData::store()) transaction_.emplace(*kv);
}

SaveBatch::~SaveBatch() = default;

bool SaveBatch::Commit() { return transaction_ ? transaction_->Commit() : false; }

}  // namespace velmora::game
