/*
 * Fetches one picture in the background and puts it both in the caller's list and on screen. The
 * list is held by reference across the waits, so it must outlive the routine.
 */
#include "game/online/avatar_download.h"

#include "engine/platform/web_client.h"
#include "game/online/board_reply.h"
#include "game/track/rival_picture.h"

namespace velmora::game {

engine::Routine AvatarDownload::LoadAvatar(std::string url, PictureList& avatars, std::size_t slot,
                                           engine::Ref<engine::Image> target) {
    // The slot limit also bounds how far the resize below can grow the list.
    if (url == "Null" || slot >= BoardReply::kMaxRows) co_return;
    std::shared_ptr<engine::WebRequest> request = engine::WebClient::Shared().Get(url);
    while (!request->IsDone()) co_await engine::WaitForSeconds(0.1f);
    if (!request->Error().empty()) co_return;
    Picture picture = RivalPicture::FromBytes(request->Bytes());
    // Looked up only after the download, since the image may have been destroyed meanwhile; in
    // that case the list stays untouched too.
    engine::Image* image = target.Get();
    if (!picture || !image) co_return;
    if (avatars.size() <= slot) avatars.resize(slot + 1);
    avatars[slot] = picture;
    image->sprite = std::move(picture);
}

}  // namespace velmora::game
