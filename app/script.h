#pragma once
// The headless driver's script: one event a line, "TIME VERB ARGS", '#'
// starts a comment. TIME is seconds since launch, or "+S" after the previous
// line: counted from the moment the previous line ran, so the lines after
// an await keep their spacing.
#include <string>
#include <vector>

namespace velmora::app {

enum class ScriptVerb {
    Swipe,
    Tap,
    DoubleTap,
    Press,
    Move,
    Release,
    Back,
    Click,
    Await,
    Type,
    Quit
};

struct ScriptEvent {
    // Seconds since launch; for a "+S" line, S after the previous line's time
    // as written (the player counts it from when that line actually ran).
    double time = 0;
    bool relative = false;
    double delay = 0;  // S of a "+S" line
    ScriptVerb verb = ScriptVerb::Quit;
    std::string word;     // swipe direction, click name, await field, typed text
    std::string value;    // await value
    float x = 0, y = 0;   // pointer verbs
    double timeout = 30;  // await (30 s) and click (10 s): how long to wait
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;
    std::string error;  // "FILE:LINE: message" when the script is at fault
};

ParsedScript ParseScript(const std::string& text, const std::string& fileName);
ParsedScript LoadScript(const std::string& path);

}  // namespace velmora::app
