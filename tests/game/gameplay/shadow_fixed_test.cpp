/*
 * Checks how the blob shadow follows the runner. ShadowFixed works out the ground height, opacity
 * and radius while the game steps, and the tests read them back from the blob it drives. The blob
 * has to be assigned before the first step, which the helper sees to.
 */
#include "game/gameplay/shadow_fixed.h"

#include "engine/render/blob_shadow.h"
#include "hero_fixture.h"

namespace velmora::game::testing {
namespace {

class Shadow : public HeroFixture {
  protected:
    ShadowFixed* ShadowOf(HeroController* h) {
        auto* blob = h->gameObject().AddComponent<engine::BlobShadow>();
        auto* shadow = h->gameObject().AddComponent<ShadowFixed>();
        shadow->shadow = blob;
        return shadow;
    }
};

TEST_F(Shadow, staysOnWhatLiesUnderTheRunnerAndFadesWithHeight) {
    HeroController* h = RunningHero();
    ShadowFixed* shadow = ShadowOf(h);
    // A roof in the runner's own lane, none in the middle one.
    Box("Roof", {4, 1, 400}, 5, 3.7f, 0);
    Steps(2);
    engine::BlobShadow* blob = shadow->shadow.Get();
    EXPECT_TRUE(blob->fixedHeight);
    EXPECT_NEAR(blob->groundHeight, 0, 0.05f);
    // Taken at ground level as the value the airborne shadow is compared with.
    const float standing = blob->opacity;

    // Moves to the right lane, 5.3 above the roof at 3.7.
    h->transform().SetPosition({5, 9, 0});
    Steps(1);
    EXPECT_NEAR(blob->groundHeight, 3.7f, 0.05f) << "the roof below, not the middle lane's road";
    EXPECT_LT(blob->opacity, standing);
    EXPECT_LT(blob->radius, shadow->radius);
}

TEST_F(Shadow, isSwitchedOffAndOnAndGoesWithTheRunner) {
    HeroController* h = RunningHero();
    ShadowFixed* shadow = ShadowOf(h);
    engine::BlobShadow* blob = shadow->shadow.Get();
    // Sent by name with a number, where 0 stands for false, as well as called directly below.
    h->gameObject().SendMessage("SetActiveShadow", 0);
    EXPECT_FALSE(blob->enabled());
    shadow->SetActiveShadow(true);
    EXPECT_TRUE(blob->enabled());
    h->gameObject().SendMessage("RemoveShadowFixed");
    EXPECT_FALSE(blob->enabled());
    shadow->SetActiveShadow(true);  // nothing left to switch on
    EXPECT_FALSE(blob->enabled());
}

TEST_F(Shadow, aMenuCopyKeepsItsShadowAtItsFeet) {
    HeroController* h = Runner({0, 0.02f, 0});
    // The menu state is set before the shadow component is added.
    h->SetupShowMenu(1);
    ShadowFixed* shadow = ShadowOf(h);
    Steps(2);
    EXPECT_FALSE(shadow->shadow.Get()->fixedHeight);
}

}  // namespace
}  // namespace velmora::game::testing
