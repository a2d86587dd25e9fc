#pragma once
// The live picture of a race, on each of the two stream objects. The writer
// reads a small area of the race camera's render target every 0.1 s, JPEG-
// encodes it and offers the newest capture to the room client, which sends
// it at its stream rate (an unsent capture is replaced by the next one). The
// reader decodes what arrives into one picture it reuses and shows it in
// its slot. Nothing is captured while the round trip exceeds maxPing, and a
// value that does not decode, or is larger than the picture, is dropped: the
// slot keeps the last good picture.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace velmora::game {

class SendViewEnemyNew : public engine::Component {
  public:
    engine::RenderTexturePtr myRender;
    engine::Ref<engine::Image> myImage;
    int widthImage = 60, heighImage = 80;
    bool isWriting = true;
    int maxPing = 500;
    engine::PixelImage sendImage;
    engine::TexturePtr receiveImage;
    std::vector<std::uint8_t> byteImage;
    bool statusSend = false;
    glm::ivec4 rectImage{0};
    // The object's identity on the room service: the owner's actor and its
    // id, set by whoever created or replicated it.
    int networkOwner = 0, networkObjectId = 0;

    void CallStart();
    void UpdateSendImage();
    // The stream callback, both sides.
    std::optional<std::vector<std::uint8_t>> WriteStream();
    void ReadStream(const std::vector<std::uint8_t>& value);

    int picturesShown() const { return picturesShown_; }
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
    void OnDestroy() override;

  private:
    void Unhook();
    int picturesShown_ = 0;
    bool hooked_ = false;
};

}  // namespace velmora::game
