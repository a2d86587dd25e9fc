#pragma once
// Calls by name that the game state sends to labels, pictures and animators
// it only knows as scene objects (their classes live in the interface and
// animation modules). Each helper is null-safe: a missing object or an object
// that does not answer the call changes nothing.
#include <string>

namespace velmora::engine {
class SceneObject;
}

namespace velmora::game::scene_messages {

inline constexpr const char* kSetText = "SetText";                  // string
inline constexpr const char* kSetTrigger = "SetTrigger";            // string
inline constexpr const char* kResetTrigger = "ResetTrigger";        // string
inline constexpr const char* kSetFillAmount = "SetFillAmount";      // float
inline constexpr const char* kSetPictureShown = "SetPictureShown";  // int 0/1
inline constexpr const char* kSetSprite = "SetSprite";              // the sprite's name

void SetText(engine::SceneObject* object, const std::string& text);
void SetTrigger(engine::SceneObject* object, const std::string& trigger);
void ResetTrigger(engine::SceneObject* object, const std::string& trigger);
void SetFillAmount(engine::SceneObject* object, float fill);
void SetPictureShown(engine::SceneObject* object, bool shown);

}  // namespace velmora::game::scene_messages
