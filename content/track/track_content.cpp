/*
 * Loads the track's files and parses them into one TrackContent. Texts come from a folder or from
 * the embedded set, in both cases as SourceFile entries with scenes.json first and the pieces
 * sorted by name. LoadTrackContent then sends each text to its parser and stops at the first
 * error. BuiltInTrack keeps one loaded copy for the whole program.
 */
#include "content/track/track_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/track/embedded_track_files.h"
#include "engine/core/log.h"

namespace velmora::content {
namespace {

namespace fs = std::filesystem;

struct SourceFile {
    std::string name;  // as messages show it
    std::string text;
};

bool ReadFiles(const std::string& dir, std::vector<SourceFile>& out, std::string& error) {
    fs::path root(dir);
    std::error_code ec;
    if (fs::is_directory(root / "track" / "data", ec)) root = root / "track" / "data";
    if (!fs::is_directory(root, ec)) return error = dir + ": (top): no such folder", false;
    std::vector<fs::path> paths{root / "scenes.json"};
    // The comma form stores the message and returns false in one statement.
    if (!fs::is_regular_file(paths[0], ec))
        return error = paths[0].string() + ": (top): missing", false;
    std::vector<fs::path> pieces;
    if (fs::is_directory(root / "pieces", ec))
        for (const auto& entry : fs::directory_iterator(root / "pieces", ec))
            if (entry.path().extension() == ".json") pieces.push_back(entry.path());
    // Directory order is unspecified, so sorting is what makes the piece order repeatable.
    std::sort(pieces.begin(), pieces.end());
    paths.insert(paths.end(), pieces.begin(), pieces.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file passes, because the failed copy marks `text` and not `in`; its empty text
        // goes on to the parser.
        if (!in) return error = path.string() + ": (top): cannot be read", false;
        out.push_back({fs::relative(path, root, ec).generic_string(), text.str()});
    }
    return true;
}

void EmbeddedFiles(std::vector<SourceFile>& out) {
    for (const EmbeddedFile& file : EmbeddedTrackFiles())
        out.push_back({std::string(file.name), std::string(file.text)});
    // scenes.json first, then the pieces by name.
    std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) {
        // If just one name is scenes.json, it goes first; plain order would put "pieces/a.json"
        // ahead of it.
        if ((a.name == "scenes.json") != (b.name == "scenes.json")) return a.name == "scenes.json";
        return a.name < b.name;
    });
}

}  // namespace

// The first match wins, or null if there is none. The piece stays owned by `pieces`, so the
// pointer must not outlive it.
const PieceData* TrackContent::Find(const std::string& code) const {
    for (const auto& piece : pieces)
        if (piece->code == code) return piece.get();
    return nullptr;
}

std::string LoadTrackContent(const std::string& dir, TrackContent& out) {
    std::vector<SourceFile> files;
    std::string error;
    if (dir.empty()) {
        EmbeddedFiles(files);
    } else if (!ReadFiles(dir, files, error)) {
        return error;
    }
    // Cleared only once the files are read: a read error leaves `out` untouched, while a parse
    // error leaves it partly filled. Use it only when the result is "".
    out = TrackContent{};
    bool haveTable = false;
    for (const SourceFile& file : files) {
        if (file.name == "scenes.json") {
            auto table = ParseSceneTable(file.name, file.text, error);
            if (!table) return error;
            out.table = std::move(*table);
            haveTable = true;
            continue;
        }
        auto piece = ParsePiece(file.name, file.text, error);
        if (!piece) return error;
        out.pieces.push_back(std::make_shared<const PieceData>(std::move(*piece)));
    }
    if (!haveTable) return "scenes.json: (top): missing";
    return "";
}

const TrackContent& BuiltInTrack() {
    // Built on the first call. A failure is logged and the partial content is kept, with no second
    // attempt.
    static const TrackContent track = [] {
        TrackContent content;
        const std::string error = LoadTrackContent("", content);
        if (!error.empty()) engine::log::Error("built-in track: {}", error);
        return content;
    }();
    return track;
}

}  // namespace velmora::content
