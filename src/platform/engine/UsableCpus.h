#pragma once

namespace sl {

// How many CPUs this process may run on: its affinity mask where the system has one (taskset,
// cgroups' cpusets and Android's big/little placement narrow it), else the machine's count.
// Thread pools and parallel jobs size themselves from this, not from the machine. At least 1.
int usableCpuCount();

}  // namespace sl
