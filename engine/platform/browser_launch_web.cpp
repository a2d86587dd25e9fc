#include <emscripten.h>

#include "engine/platform/browser_launch.h"

namespace velmora::engine {
namespace {

// A new tab that cannot reach back into the game's page.
// clang-format off
EM_JS(int, OpenTab, (const char* url), {
    // With noopener the browser answers null whether or not the tab opened.
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});
// clang-format on

}  // namespace

bool LaunchBrowser(const std::string& url) { return OpenTab(url.c_str()) != 0; }

}  // namespace velmora::engine
