#pragma once

namespace sl {

// The soldier agent and its console view.
void registerNpcComponents();

}  // namespace sl
