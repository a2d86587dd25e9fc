#pragma once
// What the social-network provider keeps between launches, in one file of
// the data folder readable by the player's account only: the secret bound
// to each name this device logged in with (the graph gives it once, at a
// name's first log-in) and the current session (user id, name, token).
// None of it is ever logged or shown.
#include <map>
#include <optional>
#include <string>

namespace velmora::engine {

struct GraphSession {
    std::string id;
    std::string name;
    std::string token;
};

class GraphSessionStore {
  public:
    explicit GraphSessionStore(std::string path) : path_(std::move(path)) {}

    // A missing or unreadable file reads as nothing stored.
    void Load();
    // Atomic replace; false when the file cannot be written.
    bool Save() const;

    std::optional<std::string> SecretOf(const std::string& name) const;
    void SetSecret(const std::string& name, const std::string& secret);
    const std::optional<GraphSession>& session() const { return session_; }
    void SetSession(std::optional<GraphSession> session) { session_ = std::move(session); }

  private:
    std::string path_;
    std::map<std::string, std::string> secrets_;
    std::optional<GraphSession> session_;
};

}  // namespace velmora::engine
