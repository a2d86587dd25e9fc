/*
 * Keeps each reminder as a group of keys in a key-value store and finds the due ones by wall-clock
 * seconds. Scheduling writes a group through Store, and Scheduled rebuilds the groups into
 * entries. TakeDue and Poll pick the entries whose time has come and pass them to Advance, which
 * deletes or reschedules them. The constructor runs TakeDue itself, so what was due at opening is
 * taken before a caller can poll. Without a store, scheduling returns false and the lists are
 * empty.
 */
#include "engine/services/local_reminder_center.h"

#include <ctime>
#include <map>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace velmora::engine {

namespace {

std::string Key(int id, const char* field) {
    return "reminder." + std::to_string(id) + "." + field;
}

// Cancel deletes exactly these, so a field added to Store must be added here too, or it outlives
// its reminder.
const char* const kFields[] = {"due", "interval", "title", "text", "colour", "flags", "icon"};

}  // namespace

LocalReminderCenter::LocalReminderCenter(LocalReminderSettings settings)
    : settings_(std::move(settings)) {
    auto opened = KeyValueStore::OpenOrRecover(settings_.schedulePath);
    store_ = std::move(opened.store);
    error_ = opened.error;
    if (!store_) log::Error("reminder schedule unavailable: {}", error_);
    if (!opened.movedAsidePath.empty())
        log::Warn("reminder schedule unreadable, kept as {}", opened.movedAsidePath);
    dueAtLaunch_ = TakeDue();
}

// Defined here because the header only declares KeyValueStore, and unique_ptr needs the complete
// type to delete it.
LocalReminderCenter::~LocalReminderCenter() = default;

std::int64_t LocalReminderCenter::Now() const {
    return settings_.clock ? settings_.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

void LocalReminderCenter::Cancel(int id) {
    if (!store_) return;
    KeyValueStore::Transaction remove(*store_);
    for (const char* field : kFields) store_->DeleteKey(Key(id, field));
    if (!remove.Commit()) error_ = store_->LastError();
}

bool LocalReminderCenter::Store(const ScheduledNotification& entry) {
    if (!store_) return false;
    const Notification& n = entry.notification;
    // One byte per channel, the first one highest: {255, 128, 0, 255} becomes 0xFF8000FF. The
    // first is widened to 64 bits before its shift because 255 << 24 does not fit a 32-bit int.
    const std::int64_t colour =
        (std::int64_t{n.colour[0]} << 24) | (n.colour[1] << 16) | (n.colour[2] << 8) | n.colour[3];
    const std::int64_t flags =
        (n.sound ? 1 : 0) | (n.vibrate ? 2 : 0) | (n.lights ? 4 : 0) | (n.inexact ? 8 : 0);
    KeyValueStore::Transaction write(*store_);
    store_->SetInt(Key(n.id, "due"), entry.dueUnixSeconds);
    store_->SetInt(Key(n.id, "interval"), entry.intervalSeconds);
    store_->SetString(Key(n.id, "title"), n.title);
    store_->SetString(Key(n.id, "text"), n.text);
    store_->SetInt(Key(n.id, "colour"), colour);
    store_->SetInt(Key(n.id, "flags"), flags);
    store_->SetString(Key(n.id, "icon"), n.largeIcon);
    if (write.Commit()) return true;
    error_ = store_->LastError();
    return false;
}

bool LocalReminderCenter::ScheduleOnce(const Notification& notification,
                                       std::int64_t delaySeconds) {
    // Interval 0 marks a one-time reminder for Advance. Scheduling an id again overwrites it,
    // since its keys are the same.
    return Store({notification, Now() + delaySeconds, 0});
}

bool LocalReminderCenter::ScheduleRepeating(const Notification& notification,
                                            std::int64_t firstDelaySeconds,
                                            std::int64_t intervalSeconds) {
    if (intervalSeconds <= 0) return ScheduleOnce(notification, firstDelaySeconds);
    return Store({notification, Now() + firstDelaySeconds, intervalSeconds});
}

std::vector<ScheduledNotification> LocalReminderCenter::Scheduled() const {
    std::vector<ScheduledNotification> found;
    if (!store_) return found;
    std::map<int, ScheduledNotification> byId;
    for (const auto& [key, value] : store_->Entries()) {
        const std::string prefix = "reminder.";
        const std::string suffix = ".due";
        // The due key stands for the whole reminder. "reminder.12.due" has 15 characters; less 9
        // and 4, that leaves the 2 of the id. The length test comes first so that the later
        // subtractions cannot wrap.
        if (key.rfind(prefix, 0) != 0 || key.size() <= prefix.size() + suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string idText =
            key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
        char* end = nullptr;
        const long id = std::strtol(idText.c_str(), &end, 10);
        // strtol must have used the whole text, so "12x" is skipped and not read as 12.
        if (idText.empty() || *end != '\0') continue;
        ScheduledNotification entry;
        Notification& n = entry.notification;
        n.id = static_cast<int>(id);
        entry.dueUnixSeconds = store_->GetInt(Key(n.id, "due"));
        entry.intervalSeconds = store_->GetInt(Key(n.id, "interval"));
        n.title = store_->GetString(Key(n.id, "title"));
        n.text = store_->GetString(Key(n.id, "text"));
        const std::int64_t colour = store_->GetInt(Key(n.id, "colour"), 0xFFFFFFFF);
        for (int c = 0; c < 4; ++c) n.colour[c] = static_cast<std::uint8_t>(colour >> (24 - 8 * c));
        // The fallback 7 means sound, vibrate and lights on, inexact off.
        const std::int64_t flags = store_->GetInt(Key(n.id, "flags"), 7);
        n.sound = flags & 1;
        n.vibrate = flags & 2;
        n.lights = flags & 4;
        n.inexact = flags & 8;
        n.largeIcon = store_->GetString(Key(n.id, "icon"));
        // The map gives numeric id order, where key text would sort 10 before 2.
        byId[n.id] = entry;
    }
    for (auto& [id, entry] : byId) found.push_back(entry);
    return found;
}

bool LocalReminderCenter::Advance(const ScheduledNotification& entry) {
    if (entry.intervalSeconds <= 0) {
        Cancel(entry.notification.id);
        return true;
    }
    ScheduledNotification next = entry;
    const std::int64_t now = Now();
    // Missed repeats are not stacked: one reminder, then the next one ahead.
    const std::int64_t missed = (now - next.dueUnixSeconds) / next.intervalSeconds + 1;
    next.dueUnixSeconds += missed * next.intervalSeconds;
    return Store(next);
}

std::vector<Notification> LocalReminderCenter::TakeDue() {
    std::vector<Notification> due;
    const std::int64_t now = Now();
    // Scheduled returns its own copy of the entries, so Advance can change the store during the
    // loop.
    for (const ScheduledNotification& entry : Scheduled()) {
        if (entry.dueUnixSeconds > now) continue;
        due.push_back(entry.notification);
        Advance(entry);
    }
    return due;
}

void LocalReminderCenter::Poll() {
    // Reminders are days apart: looking once a second is plenty, and keeps
    // the schedule file out of every frame.
    const std::int64_t now = Now();
    if (!settings_.desktop || now < nextPollAt_) return;
    nextPollAt_ = now + 1;
    for (const ScheduledNotification& entry : Scheduled()) {
        if (entry.dueUnixSeconds > now) continue;
        // An entry the desktop could not show is not advanced, so it is still due when Poll next
        // looks. With no desktop service at all, due entries stay stored for TakeDue.
        if (settings_.desktop(entry.notification)) Advance(entry);
    }
}

}  // namespace velmora::engine
