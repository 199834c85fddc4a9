/*
 * Guesses which known names a misspelt word was meant to be. nearestNames scores the choices by
 * edit distance, drops those too far off and sorts the rest, and didYouMean words what is left as
 * the tail of a message. Nothing is kept between calls.
 */
#include "platform/engine/NearestNames.h"

#include <algorithm>
#include <cctype>

namespace sl {
namespace {

std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row stands in for the whole table: row still holds the distances for the first i - 1
    // letters of a, so the value up and to the left is saved before it is overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& word, const std::vector<std::string>& choices,
                                      std::size_t count) {
  // A third of the word may be wrong, and two letters in any word: more is another name.
  const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
  std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, index
  // A 5-letter word allows 2 edits (5 / 3 is only 1), a 12-letter one 4.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (const std::size_t d = editDistance(word, choices[i]); d <= allowed) near.push_back({d, i});
  std::stable_sort(near.begin(), near.end(), [](auto& x, auto& y) { return x.first < y.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < near.size() && i < count; ++i) names.push_back(choices[near[i].second]);
  return names;
}

std::string didYouMean(const std::string& word, const std::vector<std::string>& choices) {
  const std::vector<std::string> names = nearestNames(word, choices);
  if (names.empty()) return {};
  std::string text = "; did you mean ";
  // Testing for the first name before the last keeps a lone name free of " or "; three give "a",
  // "b" or "c".
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
  return text + "?";
}

}  // namespace sl
