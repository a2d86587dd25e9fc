#pragma once
// Where the game's fallback fonts come from on this target: natively they
// are installed files, read where they are; the browser downloads each from
// the page's fonts/ folder the first time a label needs it.
namespace velmora::app {

void InstallFontLoader();

}  // namespace velmora::app
