// Where chains of callers end, for the walker in this folder that a platform links: the frame of
// the routine that runs the program body. The platform's install_fault_handler sets it; until
// then no frame ends a chain but a zero one.
#pragma once
#include <cstdint>

#include "console/platform.h"

namespace con::platform {

inline Frame chain_end{0, UINTPTR_MAX, UINTPTR_MAX};

}  // namespace con::platform
