#pragma once
// The advertising service on this machine: house adverts that the game draws
// itself (the creative names one of its own pictures), with the lifecycle of
// a real network. Fill rate, load delay, forced failures and the video's
// length are settings, so a test can drive every path.
//
// A rewarded video plays on the frame clock: `rewarded` comes only when it has
// played for videoSeconds, then the player closes it (Close). Skip() before
// the end closes it without the reward. Interstitials stay open until Close.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services/advert_service.h"

namespace velmora::engine {

struct LocalAdvertSettings {
    int fillRatePercent = 100;  // chance that a load finds an advert
    double loadDelaySeconds = 1.0;
    int failNextLoads = 0;  // these loads fail whatever the fill rate
    double videoSeconds = 5.0;
    std::uint32_t seed = 1;
    // House creatives, picked in turn (names of the game's own pictures).
    std::vector<std::string> creatives;
};

// What is on screen, for the game's drawing of the advert.
struct ShownAdvert {
    AdvertKind kind = AdvertKind::banner;
    int requestId = 0;
    std::string creative;
    double playedSeconds = 0;  // videos: how far it has played
    double lengthSeconds = 0;
    bool finished = false;  // videos: played to its end
};

class LocalAdvertNetwork final : public AdvertService {
  public:
    explicit LocalAdvertNetwork(LocalAdvertSettings settings);

    void SetListener(AdvertListener* listener) override { listener_ = listener; }
    int Load(AdvertKind kind, const std::string& unitId) override;
    bool IsLoaded(AdvertKind kind) const override;
    bool Show(AdvertKind kind) override;
    void Hide(AdvertKind kind) override;
    void Destroy(AdvertKind kind) override;
    void Poll(double now) override;

    // The player's actions on a shown advert.
    void Close(AdvertKind kind);   // after a video's end: closes it, reward kept
    void Skip();                   // the video before its end: closed, no reward
    void Follow(AdvertKind kind);  // the player taps the advert

    // Adverts on screen now (at most one per kind); null when none.
    const ShownAdvert* Shown(AdvertKind kind) const;
    // Adverts of the kind shown since the network was made (the state dump).
    int ShownCount(AdvertKind kind) const { return shownCounts_[Index(kind)]; }
    LocalAdvertSettings& Settings() { return settings_; }

  private:
    enum class SlotState { empty, loading, loaded };
    // The advert being fetched or ready to show.
    struct Slot {
        SlotState state = SlotState::empty;
        int requestId = 0;
        double readyAt = 0;
        bool fills = false;
        std::string creative;
    };
    // The advert on screen; a new load of the same kind may run beside it.
    struct Screen {
        bool on = false;
        double startedAt = 0;
        ShownAdvert shown;
    };
    struct Pending {
        AdvertKind kind;
        int requestId;
        AdvertEvent event;
    };
    static int Index(AdvertKind kind) { return static_cast<int>(kind); }
    void Emit(AdvertKind kind, int requestId, AdvertEvent event);

    LocalAdvertSettings settings_;
    AdvertListener* listener_ = nullptr;
    Slot slots_[4];
    Screen screens_[4];
    int shownCounts_[4] = {};
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
    int nextRequest_ = 1;
    std::size_t nextCreative_ = 0;
    std::mt19937 random_;
    double now_ = 0;
    bool polled_ = false;
};

}  // namespace velmora::engine
