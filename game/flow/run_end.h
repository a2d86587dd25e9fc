#pragma once
// The store's run-end operations: paying keys to continue, the one-time
// first-run bonus, game over with its bookkeeping and next page, the
// interstitial pacing and the big banner of the HUD.
//
// Every crash opens one save-me offer; the end of that run (window out, a tap
// outside, the keys box's cancel, a failed retry) is taken once per offer, so
// the run's coins are banked exactly once whatever the order of the taps.
namespace velmora::game {

struct RunEnd {
    // 2^timeSaveMe keys, held at the largest int once the doubling passes it.
    static int SaveMePrice();
    static bool HandleReborn();
    static void HandleGameOver();
    // Banks what a run earned, wherever it ends (game over, home from pause,
    // a race's result): the next run's track position, the coins, the
    // pickups and a new best. True when the run set a new best.
    static bool BankRun();
    static void CheckShowAds();
    static void ShowBonusFirst();
    static void ShowMessageBonusRoad(int typeMessage);

    // A save-me offer opened after a crash.
    static void BeginOffer();
    // The end of the offered run: the first-run bonus or game over. Only the
    // first call of an offer acts; false for the others.
    static bool EndOfRun();
    static bool offerOpen();
};

}  // namespace velmora::game
