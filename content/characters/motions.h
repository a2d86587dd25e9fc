#pragma once
// The clip recipes of the library. Each builds one clip of `length` clip
// seconds for a skeleton; the players' speeds decide how long it shows.
// Side-dependent moves are authored for the left and mirrored for the right.
#include <memory>
#include <string>

#include "content/characters/motion_style.h"
#include "content/characters/rig_skeleton.h"
#include "engine/animation/animation_clip.h"

namespace velmora::content {

using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

// Steady cycles.
ClipPtr RunClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style);
ClipPtr TrampolineClip(const RigSkeleton& s, std::string name, float length);
ClipPtr BonusLeapClip(const RigSkeleton& s, std::string name, float length);
// A stride cycle with the head turned back over one shoulder.
ClipPtr LookBackClip(const RigSkeleton& s, std::string name, float length, bool left);

// Actions.
enum class JumpStyle { Tuck, Scissor, Flip /* loops: the sneakers' high jump */ };
ClipPtr JumpClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                 JumpStyle jump);
// Variant 0: forward roll (on the board: a deep duck); 1: a slide (on the
// board: duck grabbing the board's edge).
ClipPtr RollClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                 int variant);
// Variant 1 is a harder lean with a leg out (the hoverbike's second move).
ClipPtr SideMoveClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                     bool left, int variant);
ClipPtr WallRideClip(const RigSkeleton& s, std::string name, float length, bool wallOnLeft,
                     bool magnet);
ClipPtr MountBoardClip(const RigSkeleton& s, std::string name, float length);

// Falls and crashes.
enum class FallStyle { Foot, Board, Rocket, Trampoline, Bike };
ClipPtr FallClip(const RigSkeleton& s, std::string name, float length, FallStyle fall, bool magnet);
enum class CrashStyle { Front, Back, BackScene, Caught };
ClipPtr CrashClip(const RigSkeleton& s, std::string name, float length, CrashStyle crash);

// The balloon ride.
enum class BalloonPhase { TakeOff, Flight, Landing };
ClipPtr BalloonClip(const RigSkeleton& s, std::string name, float length, BalloonPhase phase);

// Menus and the run intro.
ClipPtr IdleClip(const RigSkeleton& s, std::string name, float length);
ClipPtr WaveClip(const RigSkeleton& s, std::string name, float length);
// Startled look back at the chaser, then off into the run.
ClipPtr OhNoClip(const RigSkeleton& s, std::string name, float length);

// The chaser's own.
ClipPtr StunnedClip(const RigSkeleton& s, std::string name, float length);
ClipPtr GrabClip(const RigSkeleton& s, std::string name, float length);
ClipPtr HandsOnHipsIdleClip(const RigSkeleton& s, std::string name, float length);

}  // namespace velmora::content
