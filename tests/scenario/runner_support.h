#pragma once
// Runs on the authored city track, past the tutorial, steered by distance:
// a scripted line is placed where the runner has covered that much track
// since the run began (see content/track/data/first_stretch.md for what
// lies where).
#include <cctype>
#include <cstdio>
#include <string>

#include "scenario_support.h"

namespace velmora::testing {

class RunnerScenario : public Scenario {
  protected:
    // The track's opening speed: 26 units a second at game speed 0.78. The
    // ramp adds about a unit a second over the first ten seconds, which the
    // layout's margins absorb.
    static constexpr double kOpeningSpeed = 26 * 0.78;

    // A new player who has done the tutorial's steps (the last is a head
    // start) and left mid-run: the tutorial is saved as done, and with no
    // run end the saved track position is still the start.
    void PlayerPastTutorial() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const nlohmann::json state =
            Play(FirstRunScript(FirstRunUntil::tutorialDone) + "+0.1 quit\n");
        ASSERT_FALSE(state.is_discarded()) << err_;
        ASSERT_EQ(state["modules"]["gameGuide"], "NO");
    }

    // A script that starts a run and then runs `steps`, a list of
    // "DISTANCE VERB ARGS" lines in order of distance; a line without a
    // distance runs as soon as the one before it is done, and one timed
    // "+S" runs S seconds after it.
    static std::string RunScript(const std::string& steps) {
        std::string script =
            "0 await statusGame menu 10\n+0 click ButtonPlay\n+0 await statusGame play 8\n";
        std::istringstream lines(steps);
        std::string line;
        double at = 0;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            if (line[0] == '+') {  // already timed after the line before
                script += line + "\n";
                continue;
            }
            if (!std::isdigit(static_cast<unsigned char>(line[0]))) {
                script += "+0 " + line + "\n";
                continue;
            }
            const size_t cut = line.find(' ');
            const double distance = std::stod(line.substr(0, cut));
            char delay[32];
            std::snprintf(delay, sizeof delay, "+%.3f", (distance - at) / kOpeningSpeed);
            script += delay + line.substr(cut) + "\n";
            at = distance;
        }
        return script;
    }

    nlohmann::json Play(const std::string& lines) { return LaunchScript(lines, {"--seed", "7"}); }
};

}  // namespace velmora::testing
