#include "game/damaged_saves.hpp"

#include <utility>

#include "engine/core/runtime.hpp"
#include "game/runtime_service.hpp"

DamagedSaves& DamagedSaves::Of(engine::Runtime& runtime) {
    return ServiceOf<DamagedSaves>(runtime);
}

DamagedSaves& DamagedSaves::Current() {
    return Of(engine::Runtime::current());
}

void DamagedSaves::Add(std::string asideKey) {
    asideKeys_.push_back(std::move(asideKey));
    noticePending_ = true;
}

std::string_view DamagedSaves::TakeNotice() {
    noticePending_ = false;
    return kNoticeText;
}
