// Where a sound name leads on disk: the one place both audio engines resolve file names.
#pragma once

#include <string>

namespace engine {

// The full path of `name` through the engine's search paths; empty (and logged with
// `what`, e.g. "effect") when there is no such file.
std::string resolveAudioFile(const std::string& name, const char* what);

}  // namespace engine
