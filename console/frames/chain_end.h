// Where chains of callers end, for the walker in this folder that a platform links: the frame of
// the routine that runs the program body. The platform's install_fault_handler sets it; until
// then no frame ends a chain but a zero one.
#pragma once
#include "console/platform.h"

namespace con::platform {

extern Frame chain_end;

}  // namespace con::platform
