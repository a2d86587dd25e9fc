#include <emscripten.h>

#include "engine/platform/storage_sync.h"

namespace velmora::engine {
namespace {

// The page's loader (app/web/pre.js) mounts the folder and defines how it is
// written back; a page without it keeps saves for the session only.
// clang-format off
EM_JS(void, PersistFolder, (), {
    if (typeof Module.velmoraPersist === "function") Module.velmoraPersist();
});
// clang-format on

}  // namespace

void PersistDataFolder() { PersistFolder(); }

}  // namespace velmora::engine
