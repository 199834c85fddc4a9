#pragma once

namespace sl {

class AI;
struct Difficulty;

// Scales a soldier's designer values by a difficulty once, as the soldier takes them before its
// first pass: the rifle's raise time, its spread and damage, the detection and hearing ranges.
// Normal's factors are all 1, which leaves every value exactly as designed.
void applyDifficulty(AI& soldier, const Difficulty& difficulty);

}  // namespace sl
