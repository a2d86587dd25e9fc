/*
 * Reads typed fields out of one JSON object and remembers only the first problem. Every typed read
 * goes through Get, which returns null once an error is set, so a caller can make a run of reads
 * and test ok() once at the end. A field that is absent or of the wrong type leaves the caller's
 * variable alone, so defaults are set before reading.
 */
#include "content/track/json_reader.h"

#include <cmath>

namespace velmora::content {

// The object is held by reference and must outlive the reader; the file name and path are copied.
JsonReader::JsonReader(const std::string& file, const nlohmann::json& object, std::string path)
    : file_(file), object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Fail("", "expected an object");
}

// Joins with a dot: path "displays[2]" and field "z" give "displays[2].z". An empty field means
// the object itself.
std::string JsonReader::PathOf(const std::string& field) const {
    if (path_.empty()) return field;
    if (field.empty()) return path_;
    return path_ + "." + field;
}

void JsonReader::Fail(const std::string& field, const std::string& problem) {
    // Later problems are dropped, so the message points at the first cause.
    if (!error_.empty()) return;
    const std::string where = PathOf(field);
    error_ = file_ + ": " + (where.empty() ? "(top)" : where) + ": " + problem;
}

void JsonReader::AllowOnly(std::initializer_list<const char*> known) {
    if (!ok()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) return Fail(it.key(), "unknown field");
    }
}

// Absence is an error only when required; an optional field gives null with ok() still true.
const nlohmann::json* JsonReader::Get(const char* field, bool required) {
    if (!ok()) return nullptr;
    auto it = object_.find(field);
    if (it == object_.end()) {
        if (required) Fail(field, "missing");
        return nullptr;
    }
    return &*it;
}

void JsonReader::Number(const char* field, float& out, bool required, float min, float max) {
    const nlohmann::json* v = Get(field, required);
    if (!v) return;
    if (!v->is_number()) return Fail(field, "expected a number");
    const double value = v->get<double>();
    // Tested as a double, before narrowing to float.
    if (!std::isfinite(value) || value < min || value > max)
        return Fail(field, "must be between " + nlohmann::json(min).dump() + " and " +
                               nlohmann::json(max).dump());
    out = static_cast<float>(value);
}

void JsonReader::Integer(const char* field, int& out, bool required, int min, int max) {
    const nlohmann::json* v = Get(field, required);
    if (!v) return;
    // A value written as 3.0 is a floating number in JSON terms and is refused.
    if (!v->is_number_integer()) return Fail(field, "expected an integer");
    // Read wide so that 3000000000 fails the range test rather than wrapping into an int.
    const auto value = v->get<long long>();
    if (value < min || value > max)
        return Fail(field,
                    "must be between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(value);
}

void JsonReader::Boolean(const char* field, bool& out) {
    const nlohmann::json* v = Get(field, false);
    if (!v) return;
    if (!v->is_boolean()) return Fail(field, "expected true or false");
    out = v->get<bool>();
}

void JsonReader::Text(const char* field, std::string& out, bool required) {
    const nlohmann::json* v = Get(field, required);
    if (!v) return;
    if (!v->is_string()) return Fail(field, "expected a string");
    out = v->get<std::string>();
}

void JsonReader::TextList(const char* field, std::vector<std::string>& out) {
    const nlohmann::json* v = Get(field, false);
    if (!v) return;
    if (!v->is_array()) return Fail(field, "expected a list of strings");
    // An authored list replaces the default instead of adding to it, and an empty one clears it.
    out.clear();
    for (const auto& e : *v) {
        if (!e.is_string()) return Fail(field, "expected a list of strings");
        out.push_back(e.get<std::string>());
    }
}

void JsonReader::IntList(const char* field, std::vector<int>& out) {
    const nlohmann::json* v = Get(field, false);
    if (!v) return;
    if (!v->is_array()) return Fail(field, "expected a list of integers");
    out.clear();
    for (const auto& e : *v) {
        if (!e.is_number_integer()) return Fail(field, "expected a list of integers");
        out.push_back(e.get<int>());
    }
}

void JsonReader::Vector3(const char* field, glm::vec3& out) {
    const nlohmann::json* v = Get(field, false);
    if (!v) return;
    if (!v->is_array() || v->size() != 3) return Fail(field, "expected three numbers");
    // Components are stored as they are read, so after a failure `out` may be partly changed;
    // check ok() before using it.
    for (int i = 0; i < 3; ++i) {
        if (!(*v)[i].is_number()) return Fail(field, "expected three numbers");
        out[i] = (*v)[i].get<float>();
    }
}

// The pointer refers into the caller's JSON. Null with ok() still true means the field was absent.
const nlohmann::json* JsonReader::Array(const char* field) {
    const nlohmann::json* v = Get(field, false);
    if (v && !v->is_array()) {
        Fail(field, "expected a list");
        return nullptr;
    }
    return v;
}

const nlohmann::json* JsonReader::Object(const char* field) {
    const nlohmann::json* v = Get(field, false);
    if (v && !v->is_object()) {
        Fail(field, "expected an object");
        return nullptr;
    }
    return v;
}

}  // namespace velmora::content
