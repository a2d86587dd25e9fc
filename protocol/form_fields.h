#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/result.h"

namespace velmora::protocol {

// URL-encoded form fields (application/x-www-form-urlencoded), in order.
// Parsing is strict about encoding and bounded in size and count, because
// every form reaching the server comes from outside.
class FormFields {
  public:
    struct Limits {
        std::size_t maxFields = 32;
        std::size_t maxNameBytes = 64;
        std::size_t maxValueBytes = 2048;
    };

    static Result<FormFields> Parse(std::string_view body, const Limits& limits);
    static Result<FormFields> Parse(std::string_view body) { return Parse(body, Limits{}); }

    void Add(std::string name, std::string value);
    // The first value of a field, or nothing when absent.
    std::optional<std::string_view> Get(std::string_view name) const;
    std::size_t size() const { return fields_.size(); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    // Encodes the fields in order; the exact inverse of Parse.
    std::string Encode() const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Percent-decoding of one form component ('+' is a blank). Fails on a
// broken escape.
Result<std::string> DecodeFormComponent(std::string_view text);
std::string EncodeFormComponent(std::string_view text);

}  // namespace velmora::protocol
