// Option values that pass the checks always give a list FFmpeg reads as meant: the one input
// first, the output last and nowhere else, and a finite expected length for progress. Input:
// the target on the first line, the option values as JSON after it; the input's audio stream
// (as a report may give it, hostile values included) follows from the input's size.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/media/media_args.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using zelto::media::AudioStreamInfo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t newline = text.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::string target(text.substr(0, newline));
  const auto values = nlohmann::json::parse(text.substr(newline + 1), nullptr, false);
  if (values.is_discarded()) return 0;
  if (zelto::media::check_media_options(target, values)) return 0;

  static constexpr std::array<int, 8> kChannels = {0, 1, 2, 3, 6, 8, 255, 512};
  static constexpr std::array<int, 8> kRates = {0, 4000, 8000, 22050, 44100, 48000, 96000, 2147483647};
  std::optional<AudioStreamInfo> input;
  if (const int channels = kChannels[size % 8]) input = AudioStreamInfo{channels, kRates[size / 8 % 8]};

  const std::string output = "file:/tmp/out." + target;
  const auto args = zelto::media::build_media_args("file:/tmp/in", output, target, values, input);
  if (args.size() < 3 || args[0] != "-i" || args[1] != "file:/tmp/in" || args.back() != output) {
    std::abort();
  }
  for (size_t i = 2; i + 1 < args.size(); ++i) {
    if (args[i] == "-i" || args[i] == output || args[i].empty()) std::abort();
  }
  const auto seconds = zelto::media::expected_output_seconds(60, target, values);
  if (seconds && !(std::isfinite(*seconds) && *seconds > 0)) std::abort();
  return 0;
}
