#pragma once
// The chaser's clips under the names of its clip fields. Its base speed is
// 0.75, so these are shorter in clip seconds than the runner's.
#include <vector>

#include "content/characters/motions.h"

namespace velmora::engine {
class Animation;
}

namespace velmora::content {

struct ChaserClipSet {
    ClipPtr aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;

    std::vector<ClipPtr> All() const {
        return {aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart};
    }
    void AddTo(engine::Animation& animation) const;
};

ChaserClipSet BuildChaserClips(const RigSkeleton& skeleton);

// A heavier build for the chaser.
RigProportions ChaserProportions();

}  // namespace velmora::content
