#pragma once
// The players' online names on the wire and at entry. A list of names
// travels as one string joined with ";", so ";" can never be part of a name:
// the lobby refuses it as typed. A name is kept only in characters the save
// data can hold (anything else would read back as absent at next launch) and
// within the room service's 32 bytes.
#include <optional>
#include <string>
#include <vector>

namespace velmora::game::online_names {

constexpr std::size_t kMaxBytes = 32;

// Joined with ";" between elements, none before the first or after the last.
std::string ExportDataArray(const std::vector<std::string>& names);
// Split at every ";", every piece kept, empty ones included.
std::vector<std::string> ImportDataArray(const std::string& data);

// What a typed name is saved as: leading and trailing white space removed,
// inner spaces and characters the save data cannot hold dropped, at most
// kMaxBytes. Nothing when the result is empty or the text holds ";".
std::optional<std::string> CleanTyped(const std::string& typed);

}  // namespace velmora::game::online_names
