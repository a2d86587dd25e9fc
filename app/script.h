#pragma once
// The headless driver's script: one event a line, "TIME VERB ARGS", '#'
// starts a comment. TIME is seconds since launch, or "+S" after the previous
// line's time.
#include <string>
#include <vector>

namespace velmora::app {

enum class ScriptVerb { Swipe, Tap, DoubleTap, Press, Move, Release, Back, Click, Await, Quit };

struct ScriptEvent {
    double time = 0;
    ScriptVerb verb = ScriptVerb::Quit;
    std::string word;         // swipe direction, click name, await field
    std::string value;        // await value
    float x = 0, y = 0;       // pointer verbs
    double timeout = 30;      // await
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;
    std::string error;  // "FILE:LINE: message" when the script is at fault
};

ParsedScript ParseScript(const std::string& text, const std::string& fileName);
ParsedScript LoadScript(const std::string& path);

}  // namespace velmora::app
