// The main of every test program: the same environment whether run by ctest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    // A fixed zone with daylight saving makes local-time rules testable; no test needs a real
    // audio device.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
