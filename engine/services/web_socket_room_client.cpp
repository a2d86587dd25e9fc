/*
 * Turns the game's room calls into encoded messages for RoomNetwork, and network events into state
 * changes and listener calls on the main thread. The four network callbacks only post work; once
 * it runs there, the session number it carries is compared with the current one, so leftovers of
 * an earlier connection are ignored. Server messages then go to the Deliver overload for their
 * type, which updates the state before telling the listener. The expected order is Connect, a
 * Welcome, one room request at a time, Joined, then calls, objects and streams until Left or the
 * end of the connection.
 */
#include "engine/services/web_socket_room_client.h"

#include <algorithm>

#include "engine/core/main_thread_queue.h"
#include "engine/platform/key_value_store.h"
#include "engine/services/room_network.h"
#include "protocol/rooms/room_codec.h"
#include "protocol/rooms/room_text.h"

namespace velmora::engine {

namespace proto = protocol::rooms;

namespace {

// Lengths are in bytes, not characters, and an empty name fails here; callers that allow one must
// test for it first.
bool IsProtocolName(const std::string& text, std::size_t maxBytes) {
    return !text.empty() && text.size() <= maxBytes && proto::IsCleanName(text);
}

// The service needs a short clean name; the game's own checks come first,
// this only keeps a stray character from costing the connection.
std::string CleanPlayerName(const std::string& name) {
    // The cast matters where char is signed: without it the bytes of non-ASCII characters would be
    // negative and be dropped as control characters.
    std::string clean;
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
    // Trims from the end until the name both fits and is valid UTF-8, so a character cut in half
    // goes entirely. With a limit of 3 bytes, "AB" followed by the two bytes C3 A9 loses A9 for
    // length, then C3 as an incomplete character, leaving "AB". An invalid byte early in the name
    // takes everything after it along.
    while (!clean.empty() && (clean.size() > proto::kMaxNameBytes || !proto::IsValidUtf8(clean)))
        clean.pop_back();
    return clean.empty() ? "Player" : clean;
}

// The final return serves a value that matches none of the listed failures.
std::string FailureText(proto::JoinFailure failure) {
    switch (failure) {
        case proto::JoinFailure::nameTaken:
            return "a room of that name exists";
        case proto::JoinFailure::notFound:
            return "no room of that name";
        case proto::JoinFailure::full:
            return "the room is full";
        case proto::JoinFailure::closed:
            return "the room is closed to joiners";
        case proto::JoinFailure::noneOpen:
            return "no open room";
        case proto::JoinFailure::alreadyInRoom:
            return "already in a room";
        case proto::JoinFailure::serverFull:
            return "the server holds its maximum of rooms";
        case proto::JoinFailure::tooManyEntries:
            return "too many room requests";
    }
    return "refused";
}

// Taken by value so that text can be moved out. The wire form holds both kinds in one string, so
// bytes are copied into it and only the kind tells them apart; an empty argument gives a default
// Argument.
proto::Argument ToWire(RoomCallArgument argument) {
    if (auto* text = std::get_if<std::string>(&argument))
        return {proto::ArgumentKind::text, std::move(*text)};
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&argument))
        return {proto::ArgumentKind::bytes, std::string(bytes->begin(), bytes->end())};
    return {};
}

RoomCallArgument FromWire(const proto::Argument& argument) {
    switch (argument.kind) {
        case proto::ArgumentKind::text:
            return argument.data;
        case proto::ArgumentKind::bytes:
            return std::vector<std::uint8_t>(argument.data.begin(), argument.data.end());
        case proto::ArgumentKind::none:
            break;
    }
    return std::monostate{};
}

}  // namespace

// The callbacks post through alive_, so it has to exist before the network does. They capture a
// plain this, which is sound only because PostToMain checks alive_ before running the work.
WebSocketRoomClient::WebSocketRoomClient(RoomClientSettings settings)
    : settings_(std::move(settings)), alive_(std::make_shared<WebSocketRoomClient*>(this)) {
    RoomNetwork::Events events;
    events.regions = [this](int session, std::vector<RoomRegion> regions, std::string chosen) {
        PostToMain([this, session, regions = std::move(regions), chosen = std::move(chosen)] {
            OnRegions(session, regions, chosen);
        });
    };
    // The session is compared inside the posted work, not on arrival: session_ belongs to the main
    // thread, and a Disconnect may come between posting and running.
    events.message = [this](int session, proto::RelayMessage message) {
        PostToMain([this, session, message = std::move(message)] {
            if (session != session_) return;
            // Overload resolution picks the handler, so a message type added to the variant needs
            // a Deliver overload to compile.
            std::visit([&](const auto& m) { Deliver(m); }, message);
        });
    };
    events.closed = [this](int session, std::string reason, bool wasWelcomed) {
        PostToMain([this, session, reason = std::move(reason), wasWelcomed] {
            OnClosed(session, reason, wasWelcomed);
        });
    };
    events.streamTick = [this](int session) {
        PostToMain([this, session] { PollStreams(session); });
    };
    network_ = std::make_unique<RoomNetwork>(settings_, std::move(events));
}

WebSocketRoomClient::~WebSocketRoomClient() {
    network_.reset();  // joins the network thread: nothing is posted after this
    alive_.reset();    // work already queued for the main thread is dropped
}

// The work holds only a weak reference, so a queued event does not keep the client alive. The
// check is not a lock held during the work: the client has to be destroyed on the thread that runs
// the queue.
void WebSocketRoomClient::PostToMain(std::function<void()> work) {
    MainThreadQueue::Post(
        [alive = std::weak_ptr<WebSocketRoomClient*>(alive_), work = std::move(work)] {
            if (alive.lock()) work();
        });
}

// True means only that the attempt has begun; the outcome comes later as OnConnected or
// OnConnectFailed. A second call while connecting or online is refused.
bool WebSocketRoomClient::Connect(const std::string& gameVersion) {
    if (link_ != Link::offline || !IsProtocolName(gameVersion, proto::kMaxVersionBytes))
        return false;
    // Shared by all clients and incremented before use, so the first session is 1 and 0 is free to
    // mean no session. Connect, Disconnect, Connect gives 1, 0, 2, and a late event of session 1
    // matches neither of the last two.
    static int sessions = 0;
    link_ = Link::connecting;
    session_ = ++sessions;
    // The region last stored by OnRegions, or an empty string without a cache.
    const std::string cached = settings_.regionCache
                                   ? settings_.regionCache->GetString(settings_.regionCacheKey)
                                   : std::string();
    network_->Connect(session_, gameVersion, CleanPlayerName(playerName_), cached);
    return true;
}

// Takes effect at once and calls no listener method. The network is told first because it needs
// the session number; clearing that number then makes events still queued, the closing one
// included, fall away. The measured regions are kept.
void WebSocketRoomClient::Disconnect() {
    if (link_ == Link::offline) return;
    network_->Disconnect(session_);
    link_ = Link::offline;
    session_ = 0;
    actor_ = 0;
    requestPending_ = false;
    roomList_.clear();
    ResetRoom();
}

std::vector<RoomRegion> WebSocketRoomClient::Regions() const {
    // The region in use is measured all the time by the session's pings.
    std::vector<RoomRegion> regions = regions_;
    // Without the test for a negative value, a missing measurement would overwrite the stored one
    // with -1.
    for (auto& region : regions)
        if (region.name == currentRegion_ && RoundTripMs() >= 0) region.roundTripMs = RoundTripMs();
    return regions;
}

int WebSocketRoomClient::RoundTripMs() const {
    return IsConnected() ? network_->RoundTripMs() : -1;
}

void WebSocketRoomClient::OnRegions(int session, std::vector<RoomRegion> regions,
                                    const std::string& chosen) {
    if (session != session_) return;
    regions_ = std::move(regions);
    currentRegion_ = chosen;
    // Kept so that a later Connect can hand it to the network.
    if (settings_.regionCache) settings_.regionCache->SetString(settings_.regionCacheKey, chosen);
}

// All state is reset before the listener hears of it, so the listener may call Connect again from
// inside the callback. Whether a Welcome had arrived decides between a lost connection and a
// failed attempt.
void WebSocketRoomClient::OnClosed(int session, const std::string& reason, bool wasWelcomed) {
    if (session != session_) return;
    link_ = Link::offline;
    session_ = 0;
    actor_ = 0;
    requestPending_ = false;
    roomList_.clear();
    ResetRoom();
    if (!listener_) return;
    if (wasWelcomed)
        listener_->OnConnectionLost(reason);
    else
        listener_->OnConnectFailed(reason);
}

// The link is marked online first, so InLobby() already holds and a room can be requested from
// within OnConnected.
void WebSocketRoomClient::Deliver(const proto::Welcome& welcome) {
    link_ = Link::online;
    actor_ = static_cast<int>(welcome.actor);
    if (listener_) listener_->OnConnected();
}

// Each list replaces the previous one whole; no event is raised, and the game reads it through
// RoomList().
void WebSocketRoomClient::Deliver(const proto::RoomList& list) {
    roomList_.clear();
    for (const auto& room : list.rooms)
        roomList_.push_back({room.name, room.players, room.maxPlayers});
}

// The room state is complete before any callback, so the listener can query players and master at
// once. A creator hears OnCreatedRoom and then OnJoinedRoom, but the first callback may call
// LeaveRoom or Disconnect, hence the second look at the state.
void WebSocketRoomClient::Deliver(const proto::Joined& joined) {
    requestPending_ = false;
    inRoom_ = true;
    leaving_ = false;
    roomName_ = joined.roomName;
    maxPlayers_ = joined.maxPlayers;
    master_ = static_cast<int>(joined.master);
    players_.clear();
    for (const auto& player : joined.players)
        players_.push_back({static_cast<int>(player.actor), player.name});
    if (!listener_) return;
    if (joined.created) listener_->OnCreatedRoom();
    if (inRoom_ && !leaving_) listener_->OnJoinedRoom();  // unless it left at once
}

// The pending mark is cleared first so that the listener can try another room from the callback.
void WebSocketRoomClient::Deliver(const proto::JoinFailed& failed) {
    requestPending_ = false;
    // The request kind is cast by number, so RoomJoinKind and the protocol's enumeration have to
    // keep the same values.
    if (listener_)
        listener_->OnJoinFailed(static_cast<RoomJoinKind>(failed.request),
                                FailureText(failed.failure));
}

// Added before the callback, so PlayerCount() already includes the newcomer.
void WebSocketRoomClient::Deliver(const proto::PlayerJoined& joined) {
    if (!inRoom_) return;
    players_.push_back({static_cast<int>(joined.player.actor), joined.player.name});
    if (listener_) listener_->OnOtherJoined(PlayerOf(static_cast<int>(joined.player.actor)));
}

void WebSocketRoomClient::Deliver(const proto::PlayerLeft& left) {
    if (!inRoom_) return;
    // Copied before the member is erased and the master changes, so the listener gets the name and
    // the master flag as they were. If actor 1 was master and leaves to actor 2, OnOtherLeft
    // reports 1 still marked as master, then OnMasterChanged reports 2.
    const RoomPlayer gone = PlayerOf(static_cast<int>(left.actor));
    std::erase_if(players_, [&](const Member& m) { return m.actor == gone.actor; });
    const bool handedOver = master_ != static_cast<int>(left.master);
    master_ = static_cast<int>(left.master);
    if (!listener_) return;
    listener_->OnOtherLeft(gone);
    // The listener may have disconnected in OnOtherLeft, which leaves no master to report.
    if (handedOver && inRoom_) listener_->OnMasterChanged(PlayerOf(master_));
}

// Reset first, so that the listener is already in the lobby and can request another room.
void WebSocketRoomClient::Deliver(const proto::Left&) {
    ResetRoom();
    if (listener_) listener_->OnLeftRoom();
}

void WebSocketRoomClient::Deliver(const proto::CallDelivery& call) {
    // Calls can still arrive between LeaveRoom and the server's Left; they are dropped.
    if (!inRoom_ || leaving_ || !listener_) return;
    listener_->OnRemoteCall({call.method, static_cast<int>(call.viewId), FromWire(call.argument),
                             PlayerOf(static_cast<int>(call.sender))});
}

void WebSocketRoomClient::Deliver(const proto::ObjectCreated& created) {
    if (!inRoom_ || leaving_ || !listener_) return;
    listener_->OnNetworkCreate({static_cast<int>(created.owner), static_cast<int>(created.objectId),
                                created.templateName});
}

void WebSocketRoomClient::Deliver(const proto::StreamDelivery& stream) {
    if (!inRoom_ || leaving_) return;
    // Readers are found by owner and object id together, because each client numbers its own
    // objects from 1. A value without a reader is dropped, not kept for one set later.
    const auto found =
        readers_.find({static_cast<int>(stream.owner), static_cast<int>(stream.objectId)});
    if (found == readers_.end() || !found->second) return;
    found->second(std::vector<std::uint8_t>(stream.value.begin(), stream.value.end()));
}

// Changes no state here; the overload gives std::visit a target for this type.
void WebSocketRoomClient::Deliver(const proto::Pong&) {}

// Shared by every way out of a room. Stream writers and readers go too, so they must be set again
// in the next room, where object ids restart at 1. The actor number and room list belong to the
// connection and are left to the callers.
void WebSocketRoomClient::ResetRoom() {
    inRoom_ = false;
    leaving_ = false;
    roomName_.clear();
    maxPlayers_ = 0;
    master_ = 0;
    players_.clear();
    writers_.clear();
    readers_.clear();
    nextObjectId_ = 1;
}

// An actor not in the list gets an empty name, while its master and local flags are still worked
// out.
RoomPlayer WebSocketRoomClient::PlayerOf(int actor) const {
    RoomPlayer player{actor, {}, actor == master_, actor == actor_};
    for (const auto& member : players_)
        if (member.actor == actor) player.name = member.name;
    return player;
}

std::vector<RoomPlayer> WebSocketRoomClient::Players() const {
    std::vector<RoomPlayer> players;
    for (const auto& member : players_) players.push_back(PlayerOf(member.actor));
    return players;
}

// The gate for all three room requests: only from the lobby and one at a time. The mark is cleared
// by Joined, JoinFailed or the end of the connection, and true means sent, not accepted.
bool WebSocketRoomClient::SendRoomRequest(std::string message) {
    if (!InLobby() || requestPending_) return false;
    requestPending_ = true;
    network_->Send(session_, std::move(message));
    return true;
}

bool WebSocketRoomClient::CreateRoom(const std::string& name, int maxPlayers) {
    // An empty name is let through here, unlike in JoinRoom.
    if (!name.empty() && !IsProtocolName(name, proto::kMaxNameBytes)) return false;
    // Checked before the cast to one byte, which would otherwise turn 257 into 1.
    if (maxPlayers < 1 || maxPlayers > static_cast<int>(proto::kMaxRoomPlayers)) return false;
    return SendRoomRequest(proto::Encode(
        proto::ClientMessage{proto::CreateRoom{name, static_cast<std::uint8_t>(maxPlayers)}}));
}

bool WebSocketRoomClient::JoinRoom(const std::string& name) {
    if (!IsProtocolName(name, proto::kMaxNameBytes)) return false;
    return SendRoomRequest(proto::Encode(proto::ClientMessage{proto::JoinRoom{name}}));
}

bool WebSocketRoomClient::JoinRandomRoom() {
    return SendRoomRequest(proto::Encode(proto::ClientMessage{proto::JoinRandom{}}));
}

// The room stays current until the server's Left arrives; meanwhile leaving_ blocks outgoing calls
// and a second leave.
bool WebSocketRoomClient::LeaveRoom() {
    if (!IsConnected() || !inRoom_ || leaving_) return false;
    leaving_ = true;
    network_->Send(session_, proto::Encode(proto::ClientMessage{proto::LeaveRoom{}}));
    return true;
}

void WebSocketRoomClient::SetRoomOpen(bool open) {
    if (!IsMasterClient() || leaving_) return;
    network_->Send(session_, proto::Encode(proto::ClientMessage{proto::SetRoomOpen{open}}));
}

bool WebSocketRoomClient::Call(const std::string& method, RoomCallTarget target,
                               RoomCallArgument argument, int viewId) {
    // A negative view id would wrap in the unsigned wire field: -1 would become 4294967295.
    if (!IsConnected() || !inRoom_ || leaving_ || viewId < 0 ||
        !IsProtocolName(method, proto::kMaxMethodBytes))
        return false;
    proto::Argument wire = ToWire(std::move(argument));
    // Only text has to be valid UTF-8; a bytes argument may hold anything.
    if (wire.kind == proto::ArgumentKind::text && !proto::IsValidUtf8(wire.data)) return false;
    const auto wireTarget = target == RoomCallTarget::others         ? proto::CallTarget::others
                            : target == RoomCallTarget::masterClient ? proto::CallTarget::master
                                                                     : proto::CallTarget::all;
    std::string message = proto::Encode(proto::ClientMessage{
        proto::SendCall{wireTarget, static_cast<std::uint32_t>(viewId), method, std::move(wire)}});
    // Larger than the service accepts: refuse here rather than be disconnected.
    if (message.size() > settings_.maxMessageBytes) return false;
    network_->Send(session_, std::move(message));
    return true;
}

// Returns the id at once, without waiting for the server. Ids count up from 1, so 0 is free to
// mean failure.
int WebSocketRoomClient::CreateNetworkObject(const std::string& templateName) {
    if (!IsConnected() || !inRoom_ || leaving_ ||
        !IsProtocolName(templateName, proto::kMaxMethodBytes))
        return 0;
    const int objectId = nextObjectId_++;
    network_->Send(session_, proto::Encode(proto::ClientMessage{proto::CreateObject{
                                 static_cast<std::uint32_t>(objectId), templateName}}));
    return objectId;
}

void WebSocketRoomClient::SetStreamWriter(int objectId, StreamWriter writer) {
    // Accepts only ids handed out in this room: after two objects nextObjectId_ is 3, and 1 and 2
    // are valid. An empty writer removes the entry.
    if (objectId <= 0 || objectId >= nextObjectId_) return;
    if (writer)
        writers_[objectId] = std::move(writer);
    else
        writers_.erase(objectId);
}

// Ids here are chosen by the owner's client, so they cannot be checked against nextObjectId_. An
// empty reader removes the entry.
void WebSocketRoomClient::SetStreamReader(int ownerActor, int objectId, StreamReader reader) {
    if (reader)
        readers_[{ownerActor, objectId}] = std::move(reader);
    else
        readers_.erase({ownerActor, objectId});
}

// Runs for each stream tick of the network and asks every writer once; a writer with nothing to
// send returns an empty value and is skipped.
void WebSocketRoomClient::PollStreams(int session) {
    if (session != session_ || !inRoom_ || leaving_) return;
    for (auto& [objectId, writer] : writers_) {
        auto value = writer();
        if (!value) continue;
        std::string message = proto::Encode(proto::ClientMessage{proto::SendStream{
            static_cast<std::uint32_t>(objectId), std::string(value->begin(), value->end())}});
        // A value too large for the service is left out without notice, and its writer is asked
        // again on the next tick.
        if (message.size() <= settings_.maxMessageBytes)
            network_->Send(session_, std::move(message));
    }
}

}  // namespace velmora::engine
