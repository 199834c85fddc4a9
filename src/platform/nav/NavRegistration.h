#pragma once

namespace sl {

// Makes NavAgent loadable by name from scene files and templates, bakes every loaded scene's
// navigation mesh (see NavSceneBaker), and adds the console's `debug-navmesh true|false` and the
// agents' state to what `print PATH` shows. Once, before scenes load; later calls do nothing.
void registerNavigation();

}  // namespace sl
