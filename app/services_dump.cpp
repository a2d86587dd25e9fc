/*
 * Collects the state of the platform services into one JSON object. Reminders come through the
 * general interface, while purchases, recorder and adverts are read only when the service in use
 * is the local implementation. A missing key among those three therefore means another
 * implementation or none, not an empty state.
 */
#include "app/services_dump.h"

#include "engine/services/local_advert_network.h"
#include "engine/services/local_store.h"
#include "engine/services/local_video_recorder.h"
#include "engine/services/platform_services.h"

namespace velmora::app {

nlohmann::json DumpServices() {
    using engine::PlatformServices;
    nlohmann::json services = nlohmann::json::object();
    // Starts as an array so that no reminders, or no notification service, gives [] and not null.
    nlohmann::json reminders = nlohmann::json::array();
    if (PlatformServices::notifications) {
        for (const engine::ScheduledNotification& entry :
             PlatformServices::notifications->Scheduled()) {
            // Pairs that begin with a string make nlohmann::json build an object here, not nested
            // arrays.
            reminders.push_back({{"id", entry.notification.id},
                                 {"title", entry.notification.title},
                                 {"text", entry.notification.text},
                                 {"dueUnixSeconds", entry.dueUnixSeconds},
                                 {"intervalSeconds", entry.intervalSeconds}});
        }
    }
    services["reminders"] = reminders;
    // dynamic_cast yields null for a null pointer too, so an unset service needs no check of its
    // own.
    if (auto* store = dynamic_cast<engine::LocalStore*>(PlatformServices::purchases)) {
        services["purchases"] = {{"initialized", store->IsInitialized()},
                                 {"pending", store->PendingCount()},
                                 {"finished", store->FinishedCount()},
                                 {"sheetOpen", store->OpenSheet() != nullptr}};
    }
    if (auto* recorder = dynamic_cast<engine::LocalVideoRecorder*>(PlatformServices::recorder)) {
        services["recorder"] = {{"recording", recorder->IsRecording()},
                                {"paused", recorder->IsPaused()},
                                {"lastVideo", recorder->LastRecordingPath()},
                                {"accepted", recorder->AcceptedFrames()},
                                {"dropped", recorder->DroppedFrames()}};
    }
    if (auto* network = dynamic_cast<engine::LocalAdvertNetwork*>(PlatformServices::adverts)) {
        nlohmann::json adverts = nlohmann::json::object();
        for (engine::AdvertKind kind :
             {engine::AdvertKind::banner, engine::AdvertKind::interstitial,
              engine::AdvertKind::native, engine::AdvertKind::rewardedVideo}) {
            // Null when there is no such advert to report. The entry is still written, with
            // onScreen and finished both false.
            const engine::ShownAdvert* shown = network->Shown(kind);
            adverts[engine::Name(kind)] = {{"shownCount", network->ShownCount(kind)},
                                           {"onScreen", shown != nullptr},
                                           {"finished", shown && shown->finished}};
        }
        services["adverts"] = adverts;
    }
    return services;
}

}  // namespace velmora::app
