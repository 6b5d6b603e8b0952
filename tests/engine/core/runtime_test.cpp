/*
 * Checks that a Runtime stores each service under the type it was added as and shares none with
 * another Runtime.
 */
#include "engine/core/runtime.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Speaker {
    virtual ~Speaker() = default;
};
struct LoudSpeaker : Speaker {};
struct Counter {
    int value = 0;
};

TEST(RuntimeTest, ServicesAreFoundByTheTypeTheyWereAddedAsInTheirOwnRuntime) {
    Runtime first;
    LoudSpeaker& loud = first.AddService<Speaker, LoudSpeaker>();
    Counter& counter = first.AddService<Counter>();
    EXPECT_EQ(first.service<Speaker>(), &loud);
    EXPECT_EQ(first.service<const Speaker>(), &loud);
    // The service was added as Speaker, so asking for its concrete class finds nothing.
    EXPECT_EQ(first.service<LoudSpeaker>(), nullptr);
    EXPECT_EQ(&first.Need<Counter>("the test"), &counter);

    Runtime second;
    EXPECT_EQ(second.service<Speaker>(), nullptr);
    // service returns null for a missing type; Need throws.
    EXPECT_THROW((void)second.Need<Counter>("the test"), MissingService);
}

}  // namespace
}  // namespace engine
