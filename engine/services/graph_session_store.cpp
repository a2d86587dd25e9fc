/*
 * Keeps log-in secrets and the current session in memory and mirrors them to one JSON file. Load
 * replaces the memory with what the file holds; Save writes the whole state back. The setters
 * change memory only, so a change lasts past this run only after Save.
 */
#include "engine/services/graph_session_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace velmora::engine {

void GraphSessionStore::Load() {
    // Cleared first, so every early return below leaves an empty store, not stale entries.
    secrets_.clear();
    session_.reset();
    std::ifstream in(path_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object test.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object()) return;
    if (const auto users = root.find("secrets"); users != root.end() && users->is_object()) {
        for (const auto& [name, secret] : users->items())
            if (secret.is_string()) secrets_[name] = secret.get<std::string>();
    }
    const auto session = root.find("session");
    if (session == root.end() || !session->is_object()) return;
    const auto text_of = [&](const char* key) {
        const auto it = session->find(key);
        return it != session->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    GraphSession stored{text_of("id"), text_of("name"), text_of("token")};
    // A session needs both id and token; an empty name is accepted.
    if (!stored.id.empty() && !stored.token.empty()) session_ = std::move(stored);
}

bool GraphSessionStore::Save() const {
    nlohmann::json root = {{"secrets", secrets_}};
    if (session_)
        root["session"] = {
            {"id", session_->id}, {"name", session_->name}, {"token", session_->token}};
    const std::string text = root.dump();
    const std::string temporary = path_ + ".tmp";
    // Created for the owner only, before a byte of a secret is in it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure, so a truncated file never replaces the good one.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands left of && so that it runs even after a failure; for close this means the
    // descriptor is released on every path.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The rename comes after the sync, and the temporary sits beside the target, so the old file
    // stays whole until the new one takes its name.
    if (ok) ok = std::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

std::optional<std::string> GraphSessionStore::SecretOf(const std::string& name) const {
    const auto it = secrets_.find(name);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

void GraphSessionStore::SetSecret(const std::string& name, const std::string& secret) {
    secrets_[name] = secret;
}

}  // namespace velmora::engine
