/*
 * Gives each object its id and the shared back pointer that Ref reads, and turns destroy requests
 * into due times for the registry.
 */
#include "engine/core/object.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : alive_(std::make_shared<Object*>(this)), instanceId_(nextInstanceId++) {}

Object::~Object() {
    *alive_ = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!object)
        return;
    Runtime& runtime = object->runtime();
    // A delay of 0.5 adds 500000 microseconds; a negative one counts as zero.
    const std::int64_t at = runtime.timeState().timeMicros +
                            static_cast<std::int64_t>(std::llround(std::max(0.0f, delay) * 1e6));
    runtime.objects().RequestDestroy(*object, at);
}

}  // namespace engine
