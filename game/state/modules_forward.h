#pragma once
// Types that Modules refers to but that other modules define (pictures,
// labels, animators, particles, sounds, the social-network and room components).
// Modules holds them through handles only, so it compiles before they exist.
namespace velmora::engine {
class Sprite;
class Font;
class Label;
class Image;
class Animator;
class ParticleSystem;
class AudioClip;
class AudioSource;
}  // namespace velmora::engine

namespace velmora::game {
class FacebookController;
class NetworkMagnager;
}  // namespace velmora::game
