#pragma once

namespace engine {
class Node;
}

namespace content {

/// The tuning screen ("TuningView"), hidden, under "ViewRoot".
void BuildTuningView(engine::Node& viewRoot);

}  // namespace content
