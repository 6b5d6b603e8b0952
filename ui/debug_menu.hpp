#pragma once

/// Whether the settings popup shows its developer buttons (a runtime service set from the
/// command line; players never see them).
struct DebugMenu {
    bool shown = false;
};
