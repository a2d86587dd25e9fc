// Country detection through the real loop: the language guess, the stored
// code, and the position resolved by the server's reverse geocoder (or by a
// bad one for replies the real one never gives).
#include "game/online/get_country_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/web_client.h"
#include "engine/services/location_service.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/engine/platform/loopback_http_server.h"
#include "tests/game/online/score_server_fixture.h"

namespace velmora::game::testing {
namespace {

using engine::GeoPosition;
using engine::LocationService;
using engine::SystemLanguage;

// The country stands last, behind a city and a district with short names of their own, so it must
// be found by its type and not by its place. The second result names XX and must not override the
// VN of the first.
const char* kHanoi =
    "<GeocodeResponse><status>OK</status><result>"
    "<address_component><long_name>Hanoi</long_name><short_name>HN</short_name>"
    "<type>locality</type><type>political</type></address_component>"
    "<address_component><short_name>Hoan Kiem</short_name>"
    "<type>administrative_area_level_1</type></address_component>"
    "<address_component><long_name>Vietnam</long_name><short_name>VN</short_name>"
    "<type>country</type><type>political</type></address_component>"
    "</result><result><address_component><short_name>XX</short_name><type>country</type>"
    "</address_component></result></GeocodeResponse>";
// The reverse order: the city's TK comes after the country and must not replace JP.
const char* kCountryFirst =
    "<GeocodeResponse><status>OK</status><result>"
    "<address_component><short_name>JP</short_name><type>country</type></address_component>"
    "<address_component><short_name>TK</short_name><type>locality</type></address_component>"
    "</result></GeocodeResponse>";

// Each test sets up language, stored code and position, then calls Detect, which plays one launch
// and returns the code left in the save.
class CountryDetection : public ScoreServerTest {
  protected:
    void TearDown() override {
        LocationService::Reset();
        ScoreServerTest::TearDown();
    }
    // Runs the component for `seconds` of game time, a tenth of a second a
    // frame, giving loopback replies a moment to arrive.
    std::string Detect(double seconds = 25) {
        engine::SceneObject* object = engine::World::CreateObject("GetCountryPlayer");
        object->AddComponent<GetCountryPlayer>();
        // Game time runs much faster than the clock: the default 25 seconds are about 250 frames
        // with a 2 ms pause each. The web client is pumped before each frame so that replies which
        // have arrived can be handled.
        for (double t = 0; t < seconds; t += 0.1) {
            engine::WebClient::Shared().Pump();
            engine::FrameLoop::RunFrame(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine::World::Destroy(object);
        engine::FrameLoop::RunFrame(0.1f);
        // The answer is read from the save and not from the component, so the tests see what a
        // later launch would find.
        return SaveLoadData::LoadData("CodeCountry", true);
    }
};

TEST_F(CountryDetection, guessesFromTheLanguageAndKeepsAStoredCode) {
    struct Case {
        SystemLanguage language;
        const char* stored;
        const char* expected;
    } cases[] = {
        {SystemLanguage::English, "", "US"},
        {SystemLanguage::Vietnamese, "", "VN"},
        {SystemLanguage::Czech, "", "HK"},
        {SystemLanguage::English, "Null", "US"},  // "Null" is nothing stored
        {SystemLanguage::German, "FR", "FR"},
        {SystemLanguage::Unknown, "", "Null"},
    };
    for (const Case& c : cases) {
        engine::Device::SetSystemLanguage(c.language);
        // An empty stored value stands for no entry, so the key is deleted; otherwise the code of
        // the case before would still be there.
        if (*c.stored)
            SaveLoadData::SaveData("CodeCountry", c.stored, true);
        else
            SaveLoadData::DeleteVar("CodeCountry");
        // A few frames are enough, as these cases need no position. German with FR stored stays
        // FR: the guess only fills a gap.
        EXPECT_EQ(Detect(0.3), c.expected) << static_cast<int>(c.language) << " " << c.stored;
    }
}

TEST_F(CountryDetection, thePositionReplacesTheGuessThroughTheServersGeocoder) {
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    LocationService::Configure(GeoPosition{48.85f, 2.35f});
    // English alone would give US, so FR can only have come from the position.
    EXPECT_EQ(Detect(), "FR");
    EXPECT_EQ(LocationService::Status(), engine::LocationStatus::stopped);
    // Latitude comes first, and both numbers are written in plain decimals with a point and no
    // padding zeros.
    EXPECT_EQ(GetCountryPlayer::RequestAddress(48.85f, -2.5f),
              Modules::linkGeocoder + "maps/api/geocode/xml?latlng=48.85,-2.5&sensor=true");
}

TEST_F(CountryDetection, repliesAndFailuresThatStoreNothing) {
    // The language is English throughout, so an expected US means that only the guess was kept.
    // requests tells a reply that was turned down (1) from a lookup that was never sent because no
    // position came (0).
    struct Case {
        const char* name;
        int status;
        std::string reply;
        double fixSeconds;
        bool failing;
        const char* expected;
        int requests;
    } cases[] = {
        {"several components", 200, kHanoi, 0.5, false, "VN", 1},
        {"country listed first", 200, kCountryFirst, 0.5, false, "JP", 1},
        {"no results", 200, "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>", 0.5,
         false, "US", 1},
        {"not xml", 200, "<status>OK</status><result><addr", 0.5, false, "US", 1},
        {"no country type", 200,
         "<r><status>OK</status><result><address_component><short_name>HN</short_name>"
         "<type>locality</type></address_component></result></r>",
         0.5, false, "US", 1},
        {"not a board code", 200,
         "<r><status>OK</status><result><address_component><short_name>&lt;b&gt;x"
         "</short_name><type>country</type></address_component></result></r>",
         0.5, false, "US", 1},
        {"http error", 500, kHanoi, 0.5, false, "US", 1},
        {"no fix within the wait", 200, kHanoi, 30, false, "US", 0},
        {"service fails", 200, kHanoi, 0.5, true, "US", 0},
    };
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    for (const Case& c : cases) {
        SaveLoadData::DeleteVar("CodeCountry");
        // A new server for each case starts the request count at zero.
        engine::testing::LoopbackHttpServer geocoder;
        geocoder.Script("/", {c.status, c.reply, "text/xml"});
        Modules::linkGeocoder = geocoder.Url("/");
        // The reset comes before the settings, so a delay or failure from the case before does not
        // carry over. A fixSeconds of 30 lies beyond the 25 seconds Detect runs, so that fix
        // cannot arrive.
        LocationService::Reset();
        LocationService::Configure(GeoPosition{21.03f, 105.85f});
        LocationService::SetFixSeconds(c.fixSeconds);
        LocationService::SetFailing(c.failing);
        // The http error case sends the same body that yields VN with status 200, so its US shows
        // that the status counts and not just the text.
        EXPECT_EQ(Detect(), c.expected) << c.name;
        EXPECT_EQ(geocoder.RequestCount(), c.requests) << c.name;
        // The location service must be switched off on each of these paths, including those where
        // no fix came or the service failed.
        EXPECT_EQ(LocationService::Status(), engine::LocationStatus::stopped) << c.name;
    }
}

}  // namespace
}  // namespace velmora::game::testing
