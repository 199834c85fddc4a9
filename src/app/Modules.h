#pragma once

namespace sl {

// Makes every module's components, assets, scene hooks and console commands known: one
// registration call per module. Runs once per process; later calls do nothing.
void registerModules();

}  // namespace sl
