#pragma once
// The one fixture every suite that drives the engine starts from: a fresh
// engine core before and after each case (no objects, systems or scenes, the
// clock at zero, only the "Default" layer, no queued platform callbacks, the
// random source seeded). A suite with more to reset overrides SetUp and
// TearDown and calls these first.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/engine_reset.h"

namespace velmora::engine::testing {

class EngineResetTest : public ::testing::Test {
  protected:
    explicit EngineResetTest(uint64_t randomSeed = 1) : randomSeed_(randomSeed) {}

    void SetUp() override { ResetEngineCore(randomSeed_); }
    void TearDown() override { ResetEngineCore(randomSeed_); }

  private:
    uint64_t randomSeed_;
};

}  // namespace velmora::engine::testing
