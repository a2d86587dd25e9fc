/*
 * Remembers uploads by digest so that a repeated one is recognised. The first Begin for a key
 * returns fresh, and that caller must later call Settle; copies arriving in between leave a
 * waiter, and copies after a commit are told so. entries_ holds the state and arrivals_ the order
 * of age, linked by key and serial, both guarded by mutex_.
 */
#include "server/recent_uploads.h"

#include <openssl/evp.h>

#include <cstring>
#include <string>

namespace velmora::server {

namespace {
// A retry beside a first copy still being committed waits for it; a few
// are plenty for a client that lost a reply.
constexpr std::size_t kMaxWaiters = 4;
}  // namespace

RecentUploads::RecentUploads(std::size_t capacity, std::chrono::seconds lifetime)
    : capacity_(capacity), lifetime_(lifetime) {}

RecentUploads::Key RecentUploads::KeyOf(const protocol::ScoreUpload& upload) {
    std::string text;
    text.reserve(upload.table.size() + upload.idUser.size() + upload.uploadId.size() + 2);
    // No field holds a NUL, so the three cannot be confused for others.
    text.append(upload.table).push_back('\0');
    text.append(upload.idUser).push_back('\0');
    text.append(upload.uploadId);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    Key key{};
    std::memcpy(key.data(), digest, key.size());
    return key;
}

std::size_t RecentUploads::KeyHash::operator()(const Key& key) const noexcept {
    // The key is already an evenly spread digest, so its first bytes serve as the hash.
    std::size_t hash = 0;
    std::memcpy(&hash, key.data(), sizeof hash);
    return hash;
}

void RecentUploads::Expire(std::chrono::steady_clock::time_point now) {
    while (!arrivals_.empty()) {
        const Arrival& oldest = arrivals_.front();
        const bool old = now - oldest.at >= lifetime_;
        // Makes room for one more: with capacity 3, three entries push out the oldest, while two
        // leave it unless its time is up. Arrivals are in time order, so the first one kept ends
        // the search.
        if (!old && entries_.size() < capacity_) break;
        const auto found = entries_.find(oldest.key);
        // A failed upload leaves its arrival behind. If the key has come again since, its entry
        // has a newer serial, and the old arrival must not remove it.
        if (found != entries_.end() && found->second.serial == oldest.serial) {
            // One still being committed stays until it is settled, and is
            // forgotten then.
            if (found->second.pending) {
                found->second.expired = true;
            } else {
                entries_.erase(found);
            }
        }
        arrivals_.pop_front();
    }
}

RecentUploads::Claim RecentUploads::Begin(const Key& key, Waiter& waiter) {
    std::lock_guard lock(mutex_);
    Expire(std::chrono::steady_clock::now());
    const auto [found, inserted] = entries_.try_emplace(key);
    Entry& entry = found->second;
    if (!inserted) {
        if (!entry.pending) return Claim::committed;
        if (entry.waiters.size() >= kMaxWaiters) return Claim::refused;
        entry.waiters.push_back(std::move(waiter));
        return Claim::waiting;
    }
    entry.serial = nextSerial_++;
    arrivals_.push_back({key, entry.serial, std::chrono::steady_clock::now()});
    return Claim::fresh;
}

void RecentUploads::Settle(const Key& key, Outcome outcome) {
    std::vector<Waiter> waiters;
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(key);
        if (found == entries_.end()) return;
        // Taken out under the lock but called after it, so a waiter may use this object again
        // without a deadlock.
        waiters.swap(found->second.waiters);
        // An expired entry has no arrival left to remove it later, so it is erased now even when
        // committed.
        if (outcome == Outcome::committed && !found->second.expired) {
            found->second.pending = false;
        } else {
            entries_.erase(found);
        }
    }
    for (Waiter& waiter : waiters) waiter(outcome);
}

std::size_t RecentUploads::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace velmora::server
