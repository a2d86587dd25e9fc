#pragma once
// Typed reads from an authored JSON object that stop at the first problem
// and say where it is: "FILE: FIELD: problem".
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::content {

class JsonReader {
  public:
    JsonReader(const std::string& file, const nlohmann::json& object, std::string path = {});

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(const std::string& field, const std::string& problem);

    // Every key must be one of `known`: a misspelt field is an error, not a default.
    void AllowOnly(std::initializer_list<const char*> known);

    void Number(const char* field, float& out, bool required, float min, float max);
    void Integer(const char* field, int& out, bool required, int min, int max);
    void Boolean(const char* field, bool& out);
    void Text(const char* field, std::string& out, bool required);
    void TextList(const char* field, std::vector<std::string>& out);
    void IntList(const char* field, std::vector<int>& out);
    void Vector3(const char* field, glm::vec3& out);
    // A child object or array ("" path when absent); null when absent or wrong.
    const nlohmann::json* Array(const char* field);
    const nlohmann::json* Object(const char* field);
    bool Has(const char* field) const { return object_.contains(field); }

    // Where `field` is, for nested readers and messages.
    std::string PathOf(const std::string& field) const;
    const std::string& file() const { return file_; }

  private:
    const nlohmann::json* Get(const char* field, bool required);
    std::string file_;
    const nlohmann::json& object_;
    std::string path_;
    std::string error_;
};

}  // namespace velmora::content
