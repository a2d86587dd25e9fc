/*
 * Turns script text into a list of events, or into one error and no events. Each line is stripped
 * of its comment, split at white space, then read as a time, a verb and that verb's arguments.
 * Arguments are checked here, so the player can rely on known swipe words and on timeouts that are
 * not negative. Loading from a file adds only the reading, and the path then heads the messages.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace velmora::app {

namespace {

// The whole text must be one finite number: "1.5x", "inf" and the empty string are refused.
bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

ParsedScript ParseScript(const std::string& text, const std::string& fileName) {
    ParsedScript result;
    std::istringstream in(text);
    std::string line;
    double previous = 0;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++number;
        // Cuts at the first '#' wherever it stands, so neither a name nor typed text can contain
        // one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // Drops the events read so far, so a caller never gets half a script.
        auto fail = [&](const std::string& message) {
            result.error = fileName + ":" + std::to_string(number) + ": " + message;
            result.events.clear();
            return result;
        };
        ScriptEvent e;
        e.line = number;
        double t;
        bool relative = w[0][0] == '+';
        // The plus is cut off because from_chars does not accept one. The sign check also turns
        // down "+-1".
        if (!Number(relative ? w[0].substr(1) : w[0], t) || t < 0)
            return fail("bad time '" + w[0] + "'");
        // After a line at 2, "+0.5" gives time 2.5 and delay 0.5. Times need not rise, as events
        // stay in file order.
        e.time = relative ? previous + t : t;
        e.relative = relative;
        e.delay = relative ? t : 0;
        if (w.size() < 2) return fail("missing verb");
        const std::string& verb = w[1];
        size_t args = w.size() - 2;
        // Checks the count first, so w[2] and w[3] exist when they are read.
        auto point = [&]() {
            double x, y;
            if (args != 2 || !Number(w[2], x) || !Number(w[3], y)) return false;
            e.x = static_cast<float>(x), e.y = static_cast<float>(y);
            return true;
        };
        if (verb == "swipe") {
            e.verb = ScriptVerb::Swipe;
            if (args != 1 || (w[2] != "left" && w[2] != "right" && w[2] != "up" && w[2] != "down"))
                return fail("swipe needs left, right, up or down");
            e.word = w[2];
        } else if (verb == "tap" || verb == "doubletap" || verb == "press" || verb == "move" ||
                   verb == "release") {
            e.verb = verb == "tap"         ? ScriptVerb::Tap
                     : verb == "doubletap" ? ScriptVerb::DoubleTap
                     : verb == "press"     ? ScriptVerb::Press
                     : verb == "move"      ? ScriptVerb::Move
                                           : ScriptVerb::Release;
            if (!point()) return fail(verb + " needs X Y");
        } else if (verb == "back") {
            e.verb = ScriptVerb::Back;
            if (args != 0) return fail("back takes no arguments");
        } else if (verb == "click") {
            e.verb = ScriptVerb::Click;
            if (args != 1 && args != 2) return fail("click needs NAME [TIMEOUT]");
            e.word = w[2];
            // Replaces the struct's default of 30 before the optional argument is read.
            e.timeout = 10;
            if (args == 2 && (!Number(w[3], e.timeout) || e.timeout < 0))
                return fail("bad click timeout '" + w[3] + "'");
        } else if (verb == "await") {
            e.verb = ScriptVerb::Await;
            if (args != 2 && args != 3) return fail("await needs FIELD VALUE [TIMEOUT]");
            e.word = w[2];
            e.value = w[3];
            if (args == 3 && (!Number(w[4], e.timeout) || e.timeout < 0))
                return fail("bad await timeout '" + w[4] + "'");
        } else if (verb == "type") {
            // The words that follow, one blank apart, into the focused text field.
            e.verb = ScriptVerb::Type;
            if (args == 0) return fail("type needs TEXT");
            for (size_t i = 2; i < w.size(); ++i) e.word += (i > 2 ? " " : "") + w[i];
        } else if (verb == "quit") {
            e.verb = ScriptVerb::Quit;
            if (args != 0) return fail("quit takes no arguments");
        } else {
            return fail("unknown verb '" + verb + "'");
        }
        previous = e.time;
        result.events.push_back(e);
    }
    return result;
}

ParsedScript LoadScript(const std::string& path) {
    // Binary mode leaves line ends as they are. A carriage return before the newline counts as
    // white space and falls away in Words.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParsedScript r;
        r.error = "cannot read script '" + path + "'";
        return r;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseScript(buffer.str(), path);
}

}  // namespace velmora::app
