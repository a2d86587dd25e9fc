/*
 * Turns the argument list into an AppOptions value in one left-to-right pass that ends at the
 * first problem. ParseOptions owns the loop and picks a branch by exact option name, while
 * ParseDouble and ParseSize convert numbers strictly and refuse leftover characters. A failure
 * comes back as text in the error field, next to whatever options were filled in before it, so a
 * caller has to look at error before using options.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>

namespace velmora::app {

namespace {

// Comparing r.ptr with the end refuses leftovers such as "1.5s", and isfinite refuses "inf" and
// "nan", which from_chars itself accepts. A leading space or plus sign fails too.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Splits at the first 'x', so "480x800x2" fails on its second half, "800x2". Fractions are cut
// off: "480.9x800" gives 480 by 800. The range check comes before the casts, and w and h stay
// untouched on failure.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    double dw, dh;
    if (!ParseDouble(text.substr(0, x), dw) || !ParseDouble(text.substr(x + 1), dh)) return false;
    if (dw < 16 || dh < 16 || dw > 8192 || dh > 8192) return false;
    w = static_cast<int>(dw), h = static_cast<int>(dh);
    return true;
}

}  // namespace

const char* UsageText() {
    return "usage: velmora [--headless] [--frame-dt S] [--size WxH] [--data-dir DIR] [--device-id "
           "ID]\n"
           "               [--system-language NAME] [--server URL | --offline] [--seed N]\n"
           "               [--script FILE] [--quit-after S] [--screenshot S:FILE]... [--dump-state "
           "FILE|-]\n"
           "               [--location LAT,LNG]\n"
           "       velmora --check-content [DIR]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    AppOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. At the end of the list it returns false and leaves out as it was.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
            // The folder is optional: the next argument is taken only if it does not begin with
            // "--". In "--check-content --offline" the second word stays an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.checkContentDir = args[++i];
        } else if (a == "--frame-dt") {
            double d;
            // Zero is refused and 1 is allowed. With no argument left, v is still empty and the
            // message shows ''.
            if (!value(v) || !ParseDouble(v, d) || d <= 0 || d > 1)
                return fail("--frame-dt needs seconds between 0 and 1, got '" + v + "'");
            o.frameDt = static_cast<float>(d);
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height))
                return fail("--size needs WxH (16..8192), got '" + v + "'");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--device-id") {
            if (!value(o.deviceId) || o.deviceId.empty()) return fail("--device-id needs a value");
        } else if (a == "--system-language") {
            if (!value(o.systemLanguage) || o.systemLanguage.empty())
                return fail("--system-language needs a language name or locale");
        } else if (a == "--server") {
            if (!value(o.serverUrl) ||
                (o.serverUrl.rfind("http://", 0) != 0 && o.serverUrl.rfind("https://", 0) != 0))
                return fail("--server needs an http:// or https:// address, got '" + o.serverUrl +
                            "'");
            if (o.serverUrl.back() != '/') o.serverUrl += '/';
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v) || v.empty()) return fail("--seed needs a number");
            // Parsing into an unsigned type refuses a minus sign, and a number too large for it
            // comes back as an error code instead of wrapping.
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size())
                return fail("--seed needs a non-negative integer, got '" + v + "'");
            o.seed = s;
        } else if (a == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else if (a == "--location") {
            // The assignment is also the test: an empty result from ParsePosition counts as a
            // failure.
            if (!value(v) || !(o.location = engine::LocationService::ParsePosition(v)))
                return fail("--location needs LAT,LNG in degrees, got '" + v + "'");
        } else if (a == "--quit-after") {
            double d;
            if (!value(v) || !ParseDouble(v, d) || d < 0)
                return fail("--quit-after needs seconds, got '" + v + "'");
            o.quitAfter = d;
        } else if (a == "--screenshot") {
            // Only the first colon splits, so "2.5:out/a:b.png" means 2.5 seconds and the file
            // "out/a:b.png". A missing argument is treated like a missing colon.
            auto colon = value(v) ? v.find(':') : std::string::npos;
            double d;
            if (colon == std::string::npos || !ParseDouble(v.substr(0, colon), d) || d < 0 ||
                colon + 1 >= v.size())
                return fail("--screenshot needs S:FILE, got '" + v + "'");
            o.screenshots.push_back({d, v.substr(colon + 1)});
        } else if (a == "--dump-state") {
            if (!value(o.dumpStateFile) || o.dumpStateFile.empty())
                return fail("--dump-state needs a file or -");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.offline && !o.serverUrl.empty()) return fail("--server and --offline exclude each other");
    return result;
}

}  // namespace velmora::app
