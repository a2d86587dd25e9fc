/*
 * Runs both ends of the picture stream, with isWriting choosing the end. CallStart prepares the
 * buffers and hooks a callback to the room client. On the writer, a repeating UpdateSendImage
 * fills byteImage and raises statusSend, which WriteStream lowers as it hands the bytes over; on
 * the reader, ReadStream turns the bytes into the shown texture. Neither end works while
 * Modules::startViewOnline is off. The callbacks hold a bare this, so Unhook removes them when the
 * component is destroyed.
 */
#include "game/multiplayer/send_view_enemy_new.h"

#include <algorithm>

#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "game/multiplayer/room_connection.h"
#include "game/state/modules.h"

namespace velmora::game {

void SendViewEnemyNew::CallStart() {
    statusSend = false;
    rectImage = {0, 0, widthImage, heighImage};
    engine::RoomClient* client = RoomConnection::Client();
    if (isWriting) {
        sendImage = engine::PixelImage(widthImage, heighImage);
        // Cancelling first keeps a repeated CallStart from stacking a second timer on the first.
        CancelInvoke("UpdateSendImage");
        InvokeRepeating("UpdateSendImage", 0.1f, 0.1f);
        if (client && networkObjectId > 0)
            client->SetStreamWriter(networkObjectId, [this] { return WriteStream(); });
    } else {
        receiveImage = std::make_shared<engine::Texture>(widthImage, heighImage);
        if (client && networkObjectId > 0)
            client->SetStreamReader(networkOwner, networkObjectId,
                                    [this](const std::vector<std::uint8_t>& v) { ReadStream(v); });
    }
    // Remembers that a callback was really registered; without a client or a positive object id
    // there is nothing for Unhook to remove.
    hooked_ = client && networkObjectId > 0;
}

void SendViewEnemyNew::UpdateSendImage() {
    if (!Modules::startViewOnline) return;
    engine::RoomClient* client = RoomConnection::Client();
    // This leaves statusSend as it was, so a capture made before the connection slowed can still
    // go out.
    if (client && client->RoundTripMs() > maxPing) return;
    if (myRender) engine::Renderer::ReadPixels(myRender.get(), rectImage, sendImage);
    if (sendImage.empty()) sendImage = engine::PixelImage(widthImage, heighImage);
    byteImage = engine::ImageCodec::EncodeJpeg(sendImage);
    // An encode that yields no bytes counts as no capture, and WriteStream then offers nothing.
    statusSend = !byteImage.empty();
}

std::optional<std::vector<std::uint8_t>> SendViewEnemyNew::WriteStream() {
    if (!Modules::startViewOnline || !isWriting || !statusSend) return std::nullopt;
    // Lowering the flag sends each capture at most once; until the next one the callback answers
    // with nullopt.
    statusSend = false;
    return byteImage;
}

void SendViewEnemyNew::ReadStream(const std::vector<std::uint8_t>& value) {
    if (!Modules::startViewOnline || isWriting || !myImage) return;
    byteImage = value;
    // Never more than the picture itself: a peer's bytes are outside input.
    engine::DecodedImage decoded =
        engine::ImageCodec::Decode(byteImage, std::max(widthImage, heighImage));
    // The decoder limit is only the longer side. At 60 x 80 an 80 x 80 picture could pass it, but
    // its pixels would not fit the texture they are swapped into below.
    if (!decoded.image || decoded.image->width != widthImage || decoded.image->height != heighImage)
        return;
    if (!receiveImage) receiveImage = std::make_shared<engine::Texture>(widthImage, heighImage);
    std::swap(receiveImage->pixels(), decoded.image->rgba);
    receiveImage->MarkDirty();
    engine::Image* slot = myImage.Get();
    // The sprite is built only when the slot is empty or shows another texture. Otherwise the new
    // pixels appear through the texture already in place.
    if (!slot->sprite || slot->sprite->texture != receiveImage) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = receiveImage;
        sprite->rect = {rectImage.x, rectImage.y, rectImage.z, rectImage.w};
        sprite->pivot = {0.5f, 0.5f};
        slot->sprite = sprite;
        slot->color = glm::vec4(1);
    }
    ++picturesShown_;
}

void SendViewEnemyNew::Unhook() {
    if (!hooked_) return;
    // Cleared before the client is looked up, so a second call does nothing even when there was no
    // client.
    hooked_ = false;
    engine::RoomClient* client = RoomConnection::Client();
    if (!client) return;
    if (isWriting)
        client->SetStreamWriter(networkObjectId, nullptr);
    else
        client->SetStreamReader(networkOwner, networkObjectId, nullptr);
}

void SendViewEnemyNew::OnDestroy() { Unhook(); }

bool SendViewEnemyNew::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "UpdateSendImage") return UpdateSendImage(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
