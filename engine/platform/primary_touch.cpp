/*
 * Holds one finger id at a time and refuses every down until that slot is empty.
 */
#include "engine/platform/primary_touch.hpp"

namespace engine {

bool PrimaryTouch::Down(long finger) {
    if (primary_)
        return false;
    primary_ = finger;
    return true;
}

bool PrimaryTouch::Up(long finger) {
    if (primary_ != finger)
        return false;
    primary_.reset();
    return true;
}

}  // namespace engine
