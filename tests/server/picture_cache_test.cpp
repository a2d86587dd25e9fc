// Drawn pictures are kept within their byte budget, least recently used
// dropped first.
#include "server/picture_cache.h"

#include <gtest/gtest.h>

namespace velmora::server {
namespace {

PictureCache::Png Of(std::size_t bytes, char c) {
    return std::make_shared<const std::string>(bytes, c);
}

TEST(PictureCache, keepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    PictureCache cache(300);
    cache.Put("a", Of(100, 'a'));
    cache.Put("b", Of(100, 'b'));
    cache.Put("c", Of(100, 'c'));
    ASSERT_TRUE(cache.Find("a"));  // now the most recent
    cache.Put("d", Of(100, 'd'));
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_EQ(*cache.Find("a"), std::string(100, 'a'));
    EXPECT_TRUE(cache.Find("c"));
    EXPECT_TRUE(cache.Find("d"));
    cache.Put("d", Of(250, 'D'));  // replacing counts the new size only
    EXPECT_EQ(*cache.Find("d"), std::string(250, 'D'));
    EXPECT_FALSE(cache.Find("a"));
    cache.Put("huge", Of(301, 'h'));  // never kept, never evicts the rest
    EXPECT_FALSE(cache.Find("huge"));
    EXPECT_TRUE(cache.Find("d"));
}

}  // namespace
}  // namespace velmora::server
