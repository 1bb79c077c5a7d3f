#pragma once
// What every fuzz target shares: a quiet log, the shipped assets as the
// resource roots (templates refer to prefabs), and a private scratch folder.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm::fuzz {

/// Once per process: silences the console log and points the resources at the shipped assets.
void Setup();
/// A folder of this process's own, made on first use and removed when the process ends.
const std::string& Scratch();

} // namespace qm::fuzz
