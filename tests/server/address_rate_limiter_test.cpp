// Log-ins per client address: a burst, then the sustained rate; a bounded
// memory of addresses that forgets quiet ones and refuses newcomers while
// every remembered one is busy.
#include "server/address_rate_limiter.h"

#include <gtest/gtest.h>

namespace velmora::server {
namespace {

using namespace std::chrono_literals;

TEST(AddressRateLimiter, allowsABurstThenTheRatePerAddress) {
    AddressRateLimiter limiter(1, 3, 100);
    const auto start = AddressRateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1", start));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", start));
    EXPECT_TRUE(limiter.Allow("10.0.0.2", start));  // another address has its own
    EXPECT_FALSE(limiter.Allow("10.0.0.1", start + 500ms));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", start + 1100ms));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", start + 1200ms));
}

TEST(AddressRateLimiter, remembersFewAddressesAndForgetsOnlyQuietOnes) {
    AddressRateLimiter limiter(1, 2, 2);
    const auto start = AddressRateLimiter::Clock::now();
    EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("b", start));
    // Both remembered addresses are still busy: a third must wait.
    EXPECT_FALSE(limiter.Allow("c", start + 500ms));
    // Once "a" and "b" have refilled they are forgotten (looked for at most
    // once a second), and "c" gets in.
    EXPECT_TRUE(limiter.Allow("c", start + 2s));
    EXPECT_TRUE(limiter.Allow("c", start + 2s));
    EXPECT_FALSE(limiter.Allow("c", start + 2s));
}

}  // namespace
}  // namespace velmora::server
