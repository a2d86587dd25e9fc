// Leak-checker settings for the windowed run. The libraries the window
// loads (the GL driver, its shader compiler, the X extensions) are unloaded
// when it closes, and the blocks they keep to the end would be reported
// under no module at all; KeepLoadedLibraries holds them to the end, so
// they are reported, and suppressed, by name. The picture tests' reasons
// for the other settings hold here too (tests/engine/render/lsan_options.cpp).
#include "tests/app/windowed_lsan_options.h"

#include <dlfcn.h>
#include <link.h>

extern "C" const char* __lsan_default_options() {
    return "use_tls=0:suppressions=" VELMORA_LSAN_SUPPRESSIONS;
}

namespace velmora::testing {

void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace velmora::testing
