#pragma once
#include <string>
#include <vector>

namespace sl {

// The few choices closest in spelling to a word nobody knows (case aside, by letters added,
// dropped or changed), nearest first and in the choices' order among equals; none when no
// choice is near enough to be what was meant.
std::vector<std::string> nearestNames(const std::string& word, const std::vector<std::string>& choices,
                                      std::size_t count = 3);

// "; did you mean \"a\" or \"b\"?", or empty when none is near.
std::string didYouMean(const std::string& word, const std::vector<std::string>& choices);

}  // namespace sl
