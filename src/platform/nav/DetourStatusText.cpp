/*
 * Turns a Detour status word into text, with the overall outcome first and then the names of the
 * detail bits that are set, in table order.
 */
#include "platform/nav/DetourStatusText.h"

namespace sl {

std::string detourStatusText(dtStatus status) {
  struct Detail {
    dtStatus bit;
    const char* text;
  };
  static constexpr Detail details[] = {
      {DT_WRONG_MAGIC, "wrong magic number"},    {DT_WRONG_VERSION, "wrong version"},
      {DT_OUT_OF_MEMORY, "out of memory"},       {DT_INVALID_PARAM, "invalid parameter"},
      {DT_BUFFER_TOO_SMALL, "buffer too small"}, {DT_OUT_OF_NODES, "out of search nodes"},
      {DT_PARTIAL_RESULT, "partial result"},     {DT_ALREADY_OCCUPIED, "tile already occupied"},
  };
  std::string text = dtStatusFailed(status) ? "failure" : "success";
  std::string list;
  for (const Detail& detail : details) {
    // Details can accompany success too: a successful status with DT_PARTIAL_RESULT reads "success
    // (partial result)".
    if (!(status & detail.bit)) continue;
    if (!list.empty()) list += ", ";
    list += detail.text;
  }
  if (!list.empty()) text += " (" + list + ")";
  return text;
}

}  // namespace sl
