#pragma once

// FFmpeg argument lists for the native media engine. They equal the page's argument builder
// (with the system FFmpeg's full encoders) for every target and option row; the unit tests check
// that against a table of cases the page's own tests produce.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelto::media {

// Channel count and sample rate of the input's first audio stream, as FFmpeg reports them.
struct AudioStreamInfo {
  int channels = 0;
  int sample_rate = 0;
  bool operator==(const AudioStreamInfo&) const = default;
};

// What "ffmpeg -i <input>" reports: the first audio stream and the duration in seconds.
struct InputReport {
  std::optional<AudioStreamInfo> audio;
  std::optional<double> duration_seconds;
};
InputReport parse_input_report(std::string_view ffmpeg_log);

// The targets, in display order.
const std::vector<std::string>& media_targets();

// Besides the converter's targets, the audio pages' jobs: "audio-cut" ({start, end}: a stream copy
// of a time range) and "audio-extract" ({format, quality} of the table's extraction rows).

// Checks option values against the table of the target's option rows: only known ids, each of
// its row's type (sliders and number fields within their range; a number field may be cleared to
// ""; drop-downs one of their choices; toggles booleans). Returns the refusal text, or nothing.
std::optional<std::string> check_media_options(std::string_view target,
                                               const nlohmann::json& values);

// The arguments after "-nostdin -y": "-i" input … output. `values` must have passed
// check_media_options.
std::vector<std::string> build_media_args(const std::string& input_name,
                                          const std::string& output_name,
                                          std::string_view target, const nlohmann::json& values,
                                          const std::optional<AudioStreamInfo>& input = {});

// The length of the output in seconds, for progress: the input's duration cut by the trim
// values and scaled by the speed, or nothing when unknown.
std::optional<double> expected_output_seconds(std::optional<double> input_seconds,
                                              std::string_view target,
                                              const nlohmann::json& values);

// JavaScript's Number.prototype.toFixed and String(number), which the page's lists use.
std::string js_to_fixed(double value, int digits);
std::string js_number(double value);

}  // namespace zelto::media
