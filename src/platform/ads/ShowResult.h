#pragma once

namespace sl {

// How a shown video ended, as the video-ads SDK reports it. The numbers are the SDK's own.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// "failed", "skipped", "finished".
const char* showResultName(ShowResult result);

}  // namespace sl
