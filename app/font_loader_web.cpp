// The page's package carries only the CJK characters of the text table
// (the whole collections would make the first download several times
// larger); a fallback face is fetched from the page's fonts/ folder, served
// compressed beside the page, and kept in the page's memory for the visit.
#include <emscripten/fetch.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/font_loader.h"
#include "engine/core/log.h"
#include "engine/text/font_fallbacks.h"

namespace velmora::app {
namespace {

constexpr char kFontFolder[] = "/velmora-fonts";

struct Download {
    std::string file;
    engine::FontFallbacks::Arrived arrived;
};

void Finish(emscripten_fetch_t* fetch, bool ok) {
    auto* download = static_cast<Download*>(fetch->userData);
    std::string error;
    if (!ok || fetch->status != 200) {
        error = "HTTP " + std::to_string(fetch->status) + " for " + fetch->url;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(kFontFolder, ec);
        std::ofstream out(download->file, std::ios::binary | std::ios::trunc);
        out.write(fetch->data, static_cast<std::streamsize>(fetch->numBytes));
        if (!out) error = "cannot keep " + download->file;
    }
    emscripten_fetch_close(fetch);
    if (error.empty()) engine::log::Info("font {} is in", download->file);
    download->arrived(download->file, error);
    delete download;
}

void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finish(fetch, false); }

}  // namespace

void InstallFontLoader() {
    engine::FontFallbacks::SetLoader(
        [](const std::string& path, engine::FontFallbacks::Arrived arrived) {
            const std::string name = std::filesystem::path(path).filename().string();
            const std::string kept = std::string(kFontFolder) + "/" + name;
            // Fetched once a visit: another face of a file already here is read at once.
            std::error_code ec;
            if (std::filesystem::exists(kept, ec)) return arrived(kept, "");
            auto* download = new Download{kept, std::move(arrived)};
            emscripten_fetch_attr_t attr;
            emscripten_fetch_attr_init(&attr);
            std::strcpy(attr.requestMethod, "GET");
            attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
            attr.userData = download;
            attr.onsuccess = &OnSuccess;
            attr.onerror = &OnError;
            // Relative to the page: the fonts sit beside it.
            const std::string url = "fonts/" + name;
            if (emscripten_fetch(&attr, url.c_str()) == nullptr) {
                engine::FontFallbacks::Arrived failed = std::move(download->arrived);
                delete download;
                failed("", "cannot start fetching " + url);
            }
        });
}

}  // namespace velmora::app
