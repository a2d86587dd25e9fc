/*
 * Sets a null fallback loader, so no download callback is installed.
 */
#include "app/font_loader.h"
#include "engine/text/font_fallbacks.h"

namespace velmora::app {

void InstallFontLoader() { engine::FontFallbacks::SetLoader(nullptr); }

}  // namespace velmora::app
