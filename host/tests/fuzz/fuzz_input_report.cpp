// Whatever FFmpeg's report of a file says (its header values, tags and name reach it), reading it
// never throws and gives only values within the bounds the argument builder relies on.

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/media/media_args.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);
  const auto report = zelto::media::parse_input_report(log);
  if (report.audio) {
    if (report.audio->channels < 1 || report.audio->channels > 512) std::abort();
    if (report.audio->sample_rate < 0) std::abort();  // 0 is unknown
  }
  if (report.duration_seconds) {
    const double seconds = *report.duration_seconds;
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 9223372036854.775807) std::abort();
    // Progress divides by what follows from it.
    const auto output = zelto::media::expected_output_seconds(seconds, "mp3", nlohmann::json::object());
    if (output && !(std::isfinite(*output) && *output > 0)) std::abort();
  }
  return 0;
}
