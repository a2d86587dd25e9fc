#pragma once
// The game's layer over the device's key-value store. Every value is written
// twice: plain under its key and scrambled under key + "mh" with a key taken
// from the device identifier. A value is accepted on reading only when both
// copies agree, so an entry edited by hand or copied from another device
// reads as absent and the default applies.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/key_value_store.h"

namespace velmora::game {

class SaveLoadData {
  public:
    // The scrambling table and the initial key are part of every value ever
    // saved: changing either makes every saved value read as absent. They
    // must never change.
    static constexpr std::string_view banKyTu =
        "Gf;-oW5uZnBDmYpqK3,9/tCQIsA0ekHL6UTPrgbMSiENyOxv4RVjX2lJ1whFza7cd8.";
    static constexpr int kTableSize = 67;
    static_assert(banKyTu.size() == kTableSize);
    static constexpr std::string_view kInitialKey = "q7vm2k";
    static inline std::string khoaBiMat = std::string(kInitialKey);

    // The store every save goes to. SetStore does not take ownership;
    // OpenStore opens (or recovers) and owns one.
    static void SetStore(engine::KeyValueStore* store);
    static bool OpenStore(const std::string& path, std::string& error);
    static void CloseStore();
    static engine::KeyValueStore* store();
    // <data dir>/save.sqlite
    static std::string DefaultStorePath();
    // Opens the default store when none is set; false when that fails.
    static bool EnsureStore();

    // The scrambling key from the device identifier: its first 5 characters,
    // or the whole identifier when it is shorter; the initial key when empty.
    static void SetKeyFromDevice(const std::string& deviceId);

    // Paired entries. Each SaveData is one committed transaction, durable on
    // return, unless it runs inside a SaveBatch (which then commits it).
    static bool SaveData(const std::string& varName, const std::string& data, bool MaHoa);
    static std::string LoadData(const std::string& varName, bool MaHoa);
    static bool DeleteVar(const std::string& varName);
    static bool DeleteAllVar(const std::string& varName);

    // Plain integer entries (version, launch counter, date stamps).
    static bool SaveInt(const std::string& varName, std::int64_t value);
    static std::int64_t LoadInt(const std::string& varName, std::int64_t fallback);
    static bool HasVar(const std::string& varName);

    // The scrambling steps.
    static std::vector<int> ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa);
    static std::string MaHoaVigenere(std::string_view banro, std::string_view khoa);
    static std::string GiaiMaVigenere(std::string_view banma, std::string_view khoa);
    // What SaveData stores under varName + "mh" for `plain`.
    static std::string Companion(std::string_view plain, std::string_view khoa);
    static bool InTable(char c);
    // The reading rule: both copies present and agreeing under the key.
    static bool CopiesAgree(std::string_view plain, std::string_view companion,
                            std::string_view khoa);
};

// Several saves that belong together (the eight settings, the track
// position) commit as one transaction when the batch commits; without a
// store it does nothing.
class SaveBatch {
  public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    bool Commit();

  private:
    std::optional<engine::KeyValueStore::Transaction> transaction_;
};

}  // namespace velmora::game
