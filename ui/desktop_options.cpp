/*
 * Creates the service on first request, so callers in one runtime share the same options.
 */
#include "ui/desktop_options.hpp"

#include "engine/core/runtime.hpp"

DesktopOptions& DesktopOptions::Of(engine::Runtime& runtime) {
    if (auto* options = runtime.service<DesktopOptions>())
        return *options;
    return runtime.AddService<DesktopOptions>();
}
