#include "game/online/score_upload.h"

#include <algorithm>
#include <random>

#include "engine/core/math_util.h"
#include "engine/platform/device.h"
#include "engine/services/social_network.h"
#include "game/online/facebook_controller.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "protocol/score_upload.h"

namespace velmora::game {

namespace {

// How long an upload waits for a logged-in player's name.
constexpr float kNameWaitSeconds = 5;

// Unique per upload of one device; the seeded game random would repeat ids
// across launches, so the system's random source makes them.
std::string NewUploadId() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const unsigned value = source();
        for (int shift = 0; shift < 32; shift += 8) {
            id += kHex[(value >> (shift + 4)) & 0xF];
            id += kHex[(value >> shift) & 0xF];
        }
    }
    return id;
}

// Marks the upload in flight for as long as the routine lives, also when its
// owner is deactivated and the routine is dropped mid-wait.
class InFlightGuard {
  public:
    explicit InFlightGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~InFlightGuard() { flag_ = false; }
    InFlightGuard(const InFlightGuard&) = delete;
    InFlightGuard& operator=(const InFlightGuard&) = delete;

  private:
    bool& flag_;
};

int Subtract(int now, int sent) { return std::max(0, now - sent); }

}  // namespace

std::string ScoreUpload::CountryCode() {
    std::string code = SaveLoadData::LoadData("CodeCountry", true);
    return code.empty() ? std::string("Null") : code;
}

engine::FormFields ScoreUpload::Form(const std::string& deviceId, const RaceCounts& races,
                                     const std::string& uploadId) {
    engine::FormFields fields = {
        {"table", "useVelmora"},
        {"idUser", deviceId},
        {"name", Modules::fbName},
        {"avatar", Modules::fbLinkAvatar.empty() ? std::string("Null") : Modules::fbLinkAvatar},
        {"score", std::to_string(engine::RoundToInt(Modules::totalScore))},
        {"country", CountryCode()},
        {"win", std::to_string(races.win)},
        {"lose", std::to_string(races.lose)},
        {"fail", std::to_string(races.fail)},
    };
    if (!uploadId.empty()) fields.emplace_back(protocol::kUploadIdField, uploadId);
    return fields;
}

void ScoreUpload::Reset() {
    pendingRaces_.reset();
    pendingId_.clear();
}

engine::Routine ScoreUpload::PostScore(bool& statusPost) {
    const std::string deviceId = engine::Device::UniqueIdentifier();
    if (deviceId == "Null" || deviceId.empty()) {
        statusPost = true;
        co_return;
    }
    // A logged-in player's name arrives from the network soon after launch;
    // an upload before it would show the placeholder name on every board
    // until the next upload.
    for (float waited = 0; waited < kNameWaitSeconds && engine::SocialNetwork::IsLoggedIn();
         waited += Modules::requestTime) {
        const FacebookController* fb = Modules::facebookController.Get();
        if (!fb || fb->nameKnown) break;
        co_await engine::WaitForSeconds(Modules::requestTime);
    }
    while (inFlight_) co_await engine::WaitForSeconds(Modules::requestTime);
    InFlightGuard guard(inFlight_);

    // Races sent and not confirmed go again, unchanged and under their id;
    // races finished since wait for the upload after.
    if (!pendingRaces_) {
        const RaceCounts now{Modules::winNow, Modules::loseNow, Modules::failNow};
        if (now.any()) {
            pendingRaces_ = now;
            pendingId_ = NewUploadId();
        }
    }
    const RaceCounts sent = pendingRaces_.value_or(RaceCounts{});
    std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Shared().Post(Modules::linkPost, Form(deviceId, sent, pendingId_));
    float runTime = 0;
    while (!request->IsDone() && runTime < Modules::maxTime) {
        runTime += Modules::requestTime;
        co_await engine::WaitForSeconds(Modules::requestTime);
    }
    co_await engine::WaitDone(request);

    if (request->Error().empty() && request->Text() == "Done") {
        Modules::winNow = Subtract(Modules::winNow, sent.win);
        Modules::loseNow = Subtract(Modules::loseNow, sent.lose);
        Modules::failNow = Subtract(Modules::failNow, sent.fail);
        Reset();
        statusPost = true;
    } else {
        statusPost = false;
    }
}

}  // namespace velmora::game
