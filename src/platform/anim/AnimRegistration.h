#pragma once

namespace sl {

// Makes Animator and ClipPlayer loadable by name from scene files and templates.
void registerAnimComponents();

}  // namespace sl
