/*
 * Writes one stderr line per presented frame until the race view has been named, then goes quiet
 * for the rest of the run.
 */
#include "app/start_trace.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/runtime.hpp"
#include "ui/screen_names.hpp"
#include "ui/ui_manager.hpp"
#include "ui/view_base.hpp"

namespace apex {

StartTrace::StartTrace() : tracing_(std::getenv("APEX_TRACE_START") != nullptr) {}

void StartTrace::NoteShown(engine::Runtime& runtime) {
    if (!tracing_)
        return;
    const engine::Scene* scene = runtime.scenes().activeScene();
    const ViewBase* view =
        UIManager::HasInstance() ? UIManager::instance()->GetCurrentView() : nullptr;
    // A dash stands in while no interface manager or current view exists.
    const std::string viewName = view ? view->node().name() : "-";
    std::fprintf(stderr, "frame: %s %s\n", scene ? scene->name().c_str() : "-", viewName.c_str());
    std::fflush(stderr);  // the bench times each line as it arrives
    // Checked after printing, so the race view's first frame still gets its line.
    if (viewName == Views::Race.value())
        tracing_ = false;
}

}  // namespace apex
