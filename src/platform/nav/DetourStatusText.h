#pragma once
#include <DetourStatus.h>

#include <string>

namespace sl {

// Detour reports failures as status bits only; this spells them out for a log line,
// e.g. "failure (out of memory, invalid parameter)".
std::string detourStatusText(dtStatus status);

}  // namespace sl
