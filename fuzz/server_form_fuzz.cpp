// Any bytes as an upload or board form: parsing never crashes, an accepted
// upload always holds values within its limits, and rows stay one line for
// every reader, Unicode line breaks included.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/board_row.h"
#include "protocol/form_fields.h"
#include "protocol/score_upload.h"
#include "protocol/text_checks.h"

using namespace velmora::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    // Any text at all keeps its row whole.
    const std::string row = FormatBoardReply({{std::string(body), std::string(body), 1}});
    if (row.find('\n') != std::string::npos || row.find("\xE2\x80\xA8") != std::string::npos)
        std::abort();
    auto form = FormFields::Parse(body);
    if (!form) return 0;
    auto again = FormFields::Parse(form->Encode());
    if (!again || again->fields() != form->fields()) std::abort();
    (void)ParseBoardLimit(*form, 30, 100);
    auto upload = ParseScoreUpload(*form);
    if (!upload) return 0;
    const ScoreLimits limits;
    if (upload->score < 0 || upload->score > limits.maxScore) std::abort();
    if (upload->win + upload->lose + upload->fail > limits.maxRacesPerUpload) std::abort();
    if (!IsValidUtf8(upload->name) || upload->name.size() > limits.maxNameBytes) std::abort();
    if (!upload->uploadId.empty() && !IsValidUploadId(upload->uploadId)) std::abort();
    const std::string reply = FormatBoardReply({{upload->name, upload->avatar, upload->score}});
    std::size_t separators = 0;
    for (const char c : reply) {
        if (c == '\n' || c == '\r') std::abort();
        separators += c == ';';
    }
    if (separators != 2) std::abort();
    // Nor any break a Unicode reader takes: NEL and the other C1 controls,
    // LINE SEPARATOR, PARAGRAPH SEPARATOR.
    for (std::size_t i = 0; i + 1 < reply.size(); ++i) {
        const auto a = static_cast<unsigned char>(reply[i]);
        const auto b = static_cast<unsigned char>(reply[i + 1]);
        if (a == 0xC2 && b >= 0x80 && b <= 0x9F) std::abort();
        if (a == 0xE2 && b == 0x80 && i + 2 < reply.size()) {
            const auto c = static_cast<unsigned char>(reply[i + 2]);
            if (c == 0xA8 || c == 0xA9) std::abort();
        }
    }
    return 0;
}
