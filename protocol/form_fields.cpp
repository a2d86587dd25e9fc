/*
 * Reads and writes form bodies made of name=value pairs joined by "&". Parse splits the raw text
 * first and decodes each part afterwards, so an escaped "&" or "=" stays inside its field; Encode
 * escapes each part before joining. Fields keep their order, and a repeated name is stored again
 * rather than replaced.
 */
#include "protocol/form_fields.h"

namespace velmora::protocol {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '*';
}

}  // namespace

Result<std::string> DecodeFormComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Two characters must follow the percent sign: "%4" fails here, while "%41" passes and
            // gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= text.size()) {
                return Result<std::string>::Fail("truncated percent escape");
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return Result<std::string>::Fail("bad percent escape");
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string EncodeFormComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The unsigned byte matters for the shift below: a negative char would index outside kHex.
        // Byte 0xE9 becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out.push_back(c);
        } else if (byte == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

Result<FormFields> FormFields::Parse(std::string_view body, const Limits& limits) {
    FormFields form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        // Empty pairs, as in "a=1&&b=2" or after a trailing "&", are skipped and do not count
        // towards the field limit.
        if (pair.empty()) {
            if (end == body.size()) break;
            continue;
        }
        if (form.fields_.size() >= limits.maxFields) {
            return Result<FormFields>::Fail("too many form fields");
        }
        const std::size_t equals = pair.find('=');
        // Only the first "=" splits, so "a=b=c" has the value "b=c". Without one, substr takes the
        // whole pair as the name and the value is empty.
        const std::string_view rawName = pair.substr(0, equals);
        const std::string_view rawValue =
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
        auto name = DecodeFormComponent(rawName);
        if (!name) return Result<FormFields>::Fail("field name: " + name.error());
        if (name->empty()) return Result<FormFields>::Fail("empty field name");
        // Lengths are measured after decoding, so an escape counts as one byte.
        if (name->size() > limits.maxNameBytes) {
            return Result<FormFields>::Fail("field name too long");
        }
        auto value = DecodeFormComponent(rawValue);
        if (!value) return Result<FormFields>::Fail("field " + name.value() + ": " + value.error());
        if (value->size() > limits.maxValueBytes) {
            return Result<FormFields>::Fail("field " + name.value() + " too long");
        }
        form.Add(std::move(name).value(), std::move(value).value());
        if (end == body.size()) break;
    }
    return form;
}

void FormFields::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

// Returns the first field of that name; nullopt tells a missing field from an empty one. The view
// points into this form, so it must not be used after the form is changed or destroyed.
std::optional<std::string_view> FormFields::Get(std::string_view name) const {
    for (const auto& [key, value] : fields_) {
        if (key == name) return std::string_view(value);
    }
    return std::nullopt;
}

std::string FormFields::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Even a field with empty name and value leaves an "=" in the output, so this test is
        // false only for the first pair.
        if (!out.empty()) out.push_back('&');
        out += EncodeFormComponent(name);
        out.push_back('=');
        out += EncodeFormComponent(value);
    }
    return out;
}

}  // namespace velmora::protocol
