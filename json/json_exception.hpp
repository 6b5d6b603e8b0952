#pragma once

#include <stdexcept>
#include <string>

namespace Halcyon::Json {

/// Every failure of the JSON layer: malformed text, a value that cannot be mapped onto its target
/// type, a failed primitive conversion, an unbuildable type description or a nesting limit. The
/// message is one of the mapper's fixed texts (see json_mapper.hpp) or says where the text is bad.
class JsonException : public std::runtime_error {
  public:
    explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Halcyon::Json
