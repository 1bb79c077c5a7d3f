#pragma once
// `shot --sheet`: a contact sheet of a mode's levels, each pictured at its
// start (in a child `shot`, in parallel) and numbered, on one PNG.
#include "app/Command.h"

namespace qm::app {

/// Reads --mode, --levels A-B, --at, --out, --columns; returns the exit code.
int ShootSheet(const Options& o);

} // namespace qm::app
