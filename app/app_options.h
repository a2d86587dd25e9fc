#pragma once
// The command line of `velmora` (see the README for each option).
#include <optional>
#include <string>
#include <vector>

#include "engine/services/location_service.h"

namespace velmora::app {

struct ScreenshotRequest {
    double atSeconds;
    std::string file;
};

struct AppOptions {
    bool headless = false;
    float frameDt = 1.0f / 60;
    int width = 480, height = 800;
    std::string dataDir;
    std::string deviceId;
    std::string systemLanguage;
    std::string serverUrl;
    bool offline = false;
    std::optional<unsigned long long> seed;
    std::string scriptFile;
    std::optional<double> quitAfter;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<engine::GeoPosition> location;  // the location service is off without it
    std::string dumpStateFile;                    // "-" for standard output
    bool checkContent = false;
    std::string checkContentDir;
    bool help = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // one line naming the problem; empty when fine
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace velmora::app
