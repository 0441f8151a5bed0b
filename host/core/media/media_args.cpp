/*
 * Turns a page's option values into FFmpeg argument lists and reads facts about the input back out
 * of FFmpeg's log. check_media_options has to pass before build_media_args, whose helpers index
 * keys and read numbers without checking again. build_media_args sends the two audio jobs to
 * page_job_args and the rest to audio_args or video_args. parse_input_report finds the duration
 * that expected_output_seconds takes and the audio stream that bounds an Ogg bitrate. The parsed
 * option table is shared by the checks and the builders.
 */
#include "core/media/media_args.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace zelto::media {

// The option table the page's tests write from its option lists (generated at build time).
extern const char* const kMediaTableJson;

namespace {

using json = nlohmann::json;

// Parsed on the first call and kept for the rest of the run. Being const, its operator[] needs a
// key that exists, so names coming from a page must be checked first.
const json& table() {
  static const json parsed = json::parse(kMediaTableJson);
  return parsed;
}

// Has to name the same targets as the encoder map in audio_args, whose at() throws for a target it
// lacks.
bool is_audio_target(std::string_view target) {
  static const std::vector<std::string> audio = {"mp3", "wav", "aac", "flac", "ogg", "opus"};
  return std::find(audio.begin(), audio.end(), target) != audio.end();
}

// ---- the page's value helpers, with JavaScript's semantics --------------------------------

const json* get(const json& values, const char* key) {
  // A key set to null counts as missing, so callers test only for nullptr. The pointer refers into
  // `values` and lasts no longer than it does.
  const auto it = values.find(key);
  return it == values.end() || it->is_null() ? nullptr : &*it;
}

// An empty string is a cleared field, which `present` treats like a missing one; 0 and false still
// count as present.
bool is_empty_text(const json* value) { return value != nullptr && value->is_string() && value->get<std::string>().empty(); }
bool present(const json* value) { return value != nullptr && !is_empty_text(value); }
bool is_true(const json* value) { return value != nullptr && value->is_boolean() && value->get<bool>(); }

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\n\r\f\v");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

// A cleared number field holds "" and counts as 0.
double number_of(const json* value) {
  if (value == nullptr) return 0;
  if (value->is_number()) {
    const double n = value->get<double>();
    return std::isfinite(n) ? n : 0;
  }
  if (!value->is_string()) return 0;
  const std::string text = trimmed(value->get<std::string>());
  if (text.empty()) return 0;
  double n = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be a number: "12px" stops the parser at "p" and gives 0, and so does a
  // value too large for a double.
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return 0;
  return std::isfinite(n) ? n : 0;
}

std::string as_text(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return js_number(value.get<double>());
  return value.dump();
}

std::string text_or(const json* value, const std::string& fallback) {
  return value == nullptr || is_empty_text(value) ? fallback : as_text(*value);
}

// "original" stands for keeping what the input has, so no argument is written for it.
bool chosen(const json* value) {
  return present(value) && !(value->is_string() && value->get<std::string>() == "original");
}

// Nothing for a missing, zero, negative or unchanged (100) percentage, so callers can divide by
// the result: 150 gives 150, 0 gives nothing.
std::optional<double> changed_percent(const json* value) {
  const double n = number_of(value);
  if (present(value) && n > 0 && n != 100) return n;
  return std::nullopt;
}

// Unlike changed_percent, 0 and negative numbers pass, since 0 is a real setting here: brightness
// 0 becomes -1.000 in the eq filter.
std::optional<double> changed_value(const json* value) {
  if (!present(value)) return std::nullopt;
  const double n = number_of(value);
  if (n != 100) return n;
  return std::nullopt;
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? separator : "") + parts[i];
  return joined;
}

// Halves go up towards positive infinity as in Math.round, so -2.5 gives -2 where std::round gives
// -3.
double js_round(double value) { return std::floor(value + 0.5); }

// ---- audio --------------------------------------------------------------------------------

std::vector<std::string> tempo_chain(double factor) {
  // Splits a factor into stages from 0.5 to 2 whose product is the factor: 5 gives 2.000, 2.000,
  // 1.250 and 0.2 gives 0.500, 0.500, 0.800. Zero has to be turned away, since doubling it would
  // never end the second loop.
  if (!std::isfinite(factor) || factor <= 0) return {};
  std::vector<std::string> stages;
  double f = factor;
  while (f > 2) {
    stages.push_back("atempo=2.000");
    f /= 2;
  }
  while (f < 0.5) {
    stages.push_back("atempo=0.500");
    f *= 2;
  }
  stages.push_back("atempo=" + js_to_fixed(f, 3));
  return stages;
}

// FFmpeg applies the filters in list order. Fades come after the speed change, so their seconds
// count on the sped-up or slowed sound.
std::vector<std::string> audio_filters(const json& values) {
  std::vector<std::string> filters;
  const json* denoise = get(values, "denoise");
  if (present(denoise) && !(denoise->is_string() && denoise->get<std::string>() == "no")) {
    static const std::map<std::string, int> strength = {{"suave", 8}, {"medio", 15}, {"fuerte", 24}};
    const auto it = strength.find(as_text(*denoise));
    filters.push_back("afftdn=nr=" + std::to_string(it == strength.end() ? 12 : it->second));
  }
  if (is_true(get(values, "reverse"))) filters.push_back("areverse");
  if (const auto speed = changed_percent(get(values, "speed"))) {
    for (auto& stage : tempo_chain(*speed / 100)) filters.push_back(stage);
  }
  const json* volume = get(values, "volume");
  // 0 is kept and silences the sound with volume=0.000, while 50 gives volume=0.500.
  if (present(volume) && number_of(volume) != 100) {
    filters.push_back("volume=" + js_to_fixed(number_of(volume) / 100, 3));
  }
  if (is_true(get(values, "normalize"))) filters.push_back("loudnorm");
  const double fade_in = number_of(get(values, "fadeIn"));
  if (fade_in > 0) filters.push_back("afade=t=in:st=0:d=" + js_number(fade_in));
  const double fade_out = number_of(get(values, "fadeOut"));
  // The end is faded in on the reversed signal, so the input's duration is not needed.
  if (fade_out > 0) {
    filters.push_back("areverse");
    filters.push_back("afade=t=in:st=0:d=" + js_number(fade_out));
    filters.push_back("areverse");
  }
  return filters;
}

// Lowest and highest kbps for sample rates from `from` up to but not including `to`.
struct VorbisBand {
  int from, to;
  int mono[2];
  int stereo[2];
};
// Neighbouring bands share a border, so a rate from 8000 to 50000 falls in exactly one.
constexpr VorbisBand kVorbisBands[] = {
    {8000, 9000, {8, 42}, {12, 84}},       {9000, 15000, {12, 50}, {16, 100}},
    {15000, 19000, {16, 100}, {24, 200}},  {19000, 26000, {16, 90}, {30, 180}},
    {26000, 40000, {30, 190}, {36, 380}},  {40000, 50001, {32, 240}, {45, 500}},
};
constexpr int kVorbisQualityKbps[] = {64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 500};

std::vector<std::string> vorbis_rate_args(double kbps, std::optional<double> channels,
                                          std::optional<double> sample_rate) {
  // Zero counts as unknown, as audio_stream_line reports a rate it cannot use, and the requested
  // bitrate then goes out unchanged.
  if (!channels || *channels == 0 || !sample_rate || *sample_rate == 0) {
    return {"-b:a", js_number(kbps) + "k"};
  }
  const VorbisBand* band = nullptr;
  for (const auto& candidate : kVorbisBands) {
    if (*sample_rate >= candidate.from && *sample_rate < candidate.to) {
      band = &candidate;
      break;
    }
  }
  // Rates outside the bands have no limits to clamp to, so the highest quality whose kbps does not
  // exceed the request is used: 200 gives 6, and anything under 64 gives 0.
  if (band == nullptr) {
    int quality = 0;
    for (int q = 0; q < static_cast<int>(std::size(kVorbisQualityKbps)); ++q) {
      if (kVorbisQualityKbps[q] <= kbps) quality = q;
    }
    return {"-q:a", std::to_string(quality)};
  }
  double low, high;
  // Channels beyond two scale the mono limits: 6 channels at 48000 Hz allow 32*6 = 192 to 240*6 =
  // 1440 kbps.
  if (*channels == 1) {
    low = band->mono[0], high = band->mono[1];
  } else if (*channels == 2) {
    low = band->stereo[0], high = band->stereo[1];
  } else {
    low = band->mono[0] * *channels, high = band->mono[1] * *channels;
  }
  // Clamps the request into the band: 192 kbps for mono at 22050 Hz becomes 90k, for stereo at
  // 44100 Hz it stays 192k.
  return {"-b:a", js_number(std::min(high, std::max(low, kbps))) + "k"};
}

std::vector<std::string> audio_args(std::string_view target, const json& values,
                                    const std::optional<AudioStreamInfo>& input) {
  std::vector<std::string> args = {"-vn"};
  const json* sample_rate = get(values, "sampleRate");
  const json* channels = get(values, "channels");
  if (chosen(sample_rate)) args.insert(args.end(), {"-ar", as_text(*sample_rate)});
  const bool mono = channels != nullptr && channels->is_string() && channels->get<std::string>() == "mono";
  if (chosen(channels)) args.insert(args.end(), {"-ac", mono ? "1" : "2"});
  const auto filters = audio_filters(values);
  if (!filters.empty()) args.insert(args.end(), {"-af", join(filters, ",")});
  static const std::map<std::string_view, const char*> encoders = {
      {"mp3", "libmp3lame"}, {"aac", "aac"},   {"opus", "libopus"},
      {"ogg", "libvorbis"},  {"flac", "flac"}, {"wav", "pcm_s16le"}};
  args.insert(args.end(), {"-c:a", encoders.at(target)});
  if (target == "ogg") {
    // The limits apply to what the encoder receives, so a chosen channel count or rate wins over
    // the input's.
    std::optional<double> out_channels, out_rate;
    if (chosen(channels)) out_channels = mono ? 1 : 2;
    else if (input) out_channels = input->channels;
    if (chosen(sample_rate)) out_rate = number_of(sample_rate);
    else if (input) out_rate = input->sample_rate;
    const json bitrate = text_or(get(values, "bitrate"), "192");
    const auto rate = vorbis_rate_args(number_of(&bitrate), out_channels, out_rate);
    args.insert(args.end(), rate.begin(), rate.end());
  } else if (target == "mp3" || target == "aac" || target == "opus") {
    args.insert(args.end(), {"-b:a", text_or(get(values, "bitrate"), "192") + "k"});
  }
  return args;
}

// ---- video --------------------------------------------------------------------------------

const std::vector<std::string> kFixedSizes = {"3840x2160", "2560x1440", "1920x1080",
                                              "1280x720",  "854x480",   "640x360"};

std::optional<std::string> scale_filter(const json& values) {
  const json* resolution = get(values, "resolution");
  if (resolution == nullptr || !resolution->is_string()) return std::nullopt;
  const std::string value = resolution->get<std::string>();
  if (value == "personalizado") {
    const double width = js_round(number_of(get(values, "width")));
    const double height = js_round(number_of(get(values, "height")));
    if (width == 0 && height == 0) return std::nullopt;
    // -2 tells FFmpeg to derive that side from the aspect ratio and round it to an even number,
    // which H.264 in the usual 4:2:0 format needs: width 1280 with an empty height gives
    // scale=1280:-2.
    return "scale=" + js_number(width != 0 ? width : -2) + ":" + js_number(height != 0 ? height : -2);
  }
  if (std::find(kFixedSizes.begin(), kFixedSizes.end(), value) != kFixedSizes.end()) {
    std::string size = value;
    size[size.find('x')] = ':';
    return "scale=" + size;
  }
  return std::nullopt;
}

// Scaling runs before rotation, so the width and height are those of the unrotated picture:
// 1280x720 turned by 90 comes out 720 wide and 1280 high.
std::vector<std::string> picture_filters(const json& values) {
  std::vector<std::string> filters;
  if (auto scale = scale_filter(values)) filters.push_back(*scale);
  const json* rotate_value = get(values, "rotate");
  const std::string rotate = rotate_value == nullptr ? "0" : as_text(*rotate_value);
  if (rotate == "90") filters.push_back("transpose=1");
  else if (rotate == "270") filters.push_back("transpose=2");
  else if (rotate == "180") filters.insert(filters.end(), {"transpose=2", "transpose=2"});
  if (is_true(get(values, "flipH"))) filters.push_back("hflip");
  if (is_true(get(values, "flipV"))) filters.push_back("vflip");
  std::vector<std::string> colour;
  // Brightness is an offset around 0 and the other two are factors around 1, so 150 gives
  // brightness=0.500 but contrast=1.500.
  if (auto b = changed_value(get(values, "brightness"))) colour.push_back("brightness=" + js_to_fixed((*b - 100) / 100, 3));
  if (auto c = changed_value(get(values, "contrast"))) colour.push_back("contrast=" + js_to_fixed(*c / 100, 3));
  if (auto s = changed_value(get(values, "saturation"))) colour.push_back("saturation=" + js_to_fixed(*s / 100, 3));
  if (!colour.empty()) filters.push_back("eq=" + join(colour, ":"));
  if (is_true(get(values, "deinterlace"))) filters.push_back("yadif");
  return filters;
}

std::vector<std::string> video_args(std::string_view target, const json& values) {
  auto filters = picture_filters(values);
  const auto speed = changed_percent(get(values, "speed"));
  // Timestamps shrink by the factor the speed grows: 200 gives setpts=0.5000*PTS, halving the
  // length. changed_percent has ruled out a division by 0.
  const std::optional<std::string> setpts =
      speed ? std::optional("setpts=" + js_to_fixed(100 / *speed, 4) + "*PTS") : std::nullopt;
  const json* fps_value = get(values, "fps");
  const std::optional<std::string> fps = chosen(fps_value) ? std::optional(as_text(*fps_value)) : std::nullopt;

  // A gif has no sound and takes none of the encoder settings below, so it returns here; without
  // choices it gets 12 frames per second and a width of 480.
  if (target == "gif") {
    const bool scaled = scale_filter(values).has_value();
    filters.push_back("fps=" + fps.value_or("12"));
    if (!scaled) filters.push_back("scale=480:-1:flags=lanczos");
    if (setpts) filters.push_back(*setpts);
    return {"-vf", join(filters, ","), "-an"};
  }

  if (fps) filters.push_back("fps=" + *fps);
  if (setpts) filters.push_back(*setpts);
  std::vector<std::string> args;
  if (!filters.empty()) args = {"-vf", join(filters, ",")};
  const std::string crf = text_or(get(values, "crf"), "23");
  if (target == "mp4" || target == "mkv") {
    args.insert(args.end(), {"-c:v", "libx264", "-crf", crf, "-preset",
                             text_or(get(values, "preset"), "veryfast")});
  } else {
    // Without -b:v 0, libvpx-vp9 treats -crf as a limit under a target bitrate instead of as
    // constant quality.
    args.insert(args.end(), {"-c:v", "libvpx-vp9", "-crf", crf, "-b:v", "0"});
  }
  if (is_true(get(values, "removeAudio"))) {
    args.push_back("-an");
  } else {
    // The sound needs the same speed as setpts gives the picture, or the two drift apart: 200
    // pairs atempo=2.000 with setpts=0.5000*PTS.
    if (speed) args.insert(args.end(), {"-af", join(tempo_chain(*speed / 100), ",")});
    args.insert(args.end(), {"-c:a", target == "webm" ? "libopus" : "aac"});
    args.insert(args.end(), {"-b:a", text_or(get(values, "audioBitrate"), "128") + "k"});
  }
  return args;
}

// ---- option checks ------------------------------------------------------------------------

std::optional<std::string> check_value(const json& row, const json& value) {
  const std::string type = row.value("type", "");
  const std::string id = row.value("id", "");
  const auto in_range = [&](double n) {
    return std::isfinite(n) && (!row.contains("min") || n >= row["min"].get<double>()) &&
           (!row.contains("max") || n <= row["max"].get<double>());
  };
  if (type == "slider" && value.is_number() && in_range(value.get<double>())) return std::nullopt;
  // A number field also takes "", the cleared state that number_of reads as 0; a slider does not.
  if (type == "number" && ((value.is_number() && in_range(value.get<double>())) ||
                           (value.is_string() && value.get<std::string>().empty()))) {
    return std::nullopt;
  }
  if (type == "toggle" && value.is_boolean()) return std::nullopt;
  if (type == "dropdown" && value.is_string()) {
    for (const auto& choice : row["choices"]) {
      if (choice == value) return std::nullopt;
    }
  }
  // By default dump throws on invalid UTF-8; replacing the bad bytes keeps a refusal from turning
  // into an exception.
  return "option `" + id + "` does not take " + value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// ---- the audio pages' jobs: a stream-copy cut and a sound-track extraction ----------------

constexpr std::string_view kCut = "audio-cut";
constexpr std::string_view kExtract = "audio-extract";

bool finite_number(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// The cut takes `start` (seconds, ≥ 0) and `end` (seconds after the start, or null for the end).
std::optional<std::string> check_cut(const json& values) {
  for (const auto& [key, value] : values.items()) {
    if (key != "start" && key != "end") return "unknown option `" + key + "` for audio-cut";
  }
  const auto start = values.find("start");
  if (start == values.end() || !finite_number(*start) || start->get<double>() < 0) {
    return std::string("option `start` takes seconds from 0");
  }
  const auto end = values.find("end");
  // An end equal to the start is refused as well, since the cut would be empty: start 5 needs an
  // end above 5.
  if (end != values.end() && !end->is_null() &&
      (!finite_number(*end) || end->get<double>() <= start->get<double>())) {
    return std::string("option `end` takes seconds after the start, or null");
  }
  return std::nullopt;
}

// The extraction takes a `format` and a `quality` of the table's extraction rows.
std::optional<std::string> check_extract(const json& values) {
  for (const auto& [key, value] : values.items()) {
    if (key != "format" && key != "quality") return "unknown option `" + key + "` for audio-extract";
  }
  const json& formats = table()["audioExtract"];
  const auto format = values.find("format");
  // The format has to be known before its qualities are looked up, because indexing the const
  // table with a missing key is undefined.
  if (format == values.end() || !format->is_string() || !formats.contains(format->get<std::string>())) {
    return std::string("option `format` takes one of the extraction formats");
  }
  const auto quality = values.find("quality");
  if (quality == values.end() || !quality->is_string() ||
      !formats[format->get<std::string>()]["qualities"].contains(quality->get<std::string>())) {
    return std::string("option `quality` takes one of the extraction qualities");
  }
  return std::nullopt;
}

// Relies on check_media_options having passed: `start`, `format` and `quality` are indexed without
// a test.
std::vector<std::string> page_job_args(const std::string& input_name, const std::string& output_name,
                                       std::string_view target, const json& values) {
  std::vector<std::string> args = {"-i", input_name};
  if (target == kCut) {
    // -to is a position in the recording and not a length: start 5 with end 12 asks for 7 seconds.
    args.insert(args.end(), {"-ss", js_number(values["start"].get<double>())});
    if (const json* end = get(values, "end")) args.insert(args.end(), {"-to", js_number(end->get<double>())});
    args.insert(args.end(), {"-c", "copy"});
  } else {
    args.push_back("-vn");
    const json& row = table()["audioExtract"][values["format"].get<std::string>()]["qualities"][values["quality"].get<std::string>()];
    for (const auto& arg : row) args.push_back(arg.get<std::string>());
  }
  args.push_back(output_name);
  return args;
}

// ---- the input report ----------------------------------------------------------------------
// Its values come from the file (header fields, tags, the file's own name), so each is read within
// the bounds FFmpeg itself keeps, and a value outside them is unknown rather than an exception.

// FFmpeg's own limit on a stream's channels (FF_SANE_NB_CHANNELS); its clock counts int64 µs.
constexpr int kMaxChannels = 512;
constexpr double kMaxDurationSeconds = 9223372036854.775807;

// Report lines are indented; a tag's value or a file name never starts one (tags print as
// "title : value", names inside "Input #0, …, from '…'").
std::string_view unindented(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t digits_at(std::string_view text, size_t at) {
  // Starting past the end is allowed and counts 0, so callers may look one character beyond a
  // separator without a length test.
  size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - at;
}

// A run of digits as a number in [low, high]; nothing when it is empty or out of range.
template <typename Number>
std::optional<Number> bounded(std::string_view digits, Number low, Number high) {
  // The whole run has to be consumed, and a value too large for the type is refused through
  // `error`, so an overlong number in the file cannot wrap around.
  Number value{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  if (!(value >= low && value <= high)) return std::nullopt;
  return value;
}

// "Duration: 01:02:03.50, start: …" (hours, minutes and seconds, a fraction optional).
std::optional<double> duration_line(std::string_view line) {
  constexpr std::string_view kLabel = "Duration: ";
  if (!line.starts_with(kLabel)) return std::nullopt;
  size_t at = kLabel.size();
  const size_t hour_digits = digits_at(line, at);
  const auto hours = bounded<uint64_t>(line.substr(at, hour_digits), 0, UINT64_MAX);
  at += hour_digits;
  // Each test guards the next step: two digits found after the colon mean that the substr and the
  // move by 3 stay within the line.
  if (!hours || line.substr(at, 1) != ":" || digits_at(line, at + 1) != 2) return std::nullopt;
  const auto minutes = bounded(line.substr(at + 1, 2), 0, 59);
  at += 3;
  if (!minutes || line.substr(at, 1) != ":" || digits_at(line, at + 1) != 2) return std::nullopt;
  size_t seconds_end = at + 3;
  if (line.substr(seconds_end, 1) == "." && digits_at(line, seconds_end + 1) > 0) {
    seconds_end += 1 + digits_at(line, seconds_end + 1);
  }
  const auto seconds = bounded(line.substr(at + 1, seconds_end - at - 1), 0.0, 60.0);
  // bounded includes its upper limit, so 60 itself is refused here.
  if (!seconds || *seconds >= 60) return std::nullopt;
  // Hours become a double before the multiplication, which a huge uint64 would overflow.
  // 01:02:03.50 gives 3600 + 120 + 3.5 = 3723.5.
  const double total = static_cast<double>(*hours) * 3600 + *minutes * 60 + *seconds;
  if (total > kMaxDurationSeconds) return std::nullopt;
  return total;
}

int layout_channels(std::string_view layout) {
  static const std::map<std::string_view, int> layouts = {
      {"mono", 1}, {"stereo", 2}, {"downmix", 2}, {"2.1", 3}, {"3.0", 3}, {"3.0(back)", 3},
      {"4.0", 4}, {"quad", 4}, {"quad(side)", 4}, {"3.1", 4}, {"5.0", 5}, {"5.0(side)", 5},
      {"4.1", 5}, {"5.1", 6}, {"5.1(side)", 6}, {"6.0", 6}, {"6.0(front)", 6}, {"hexagonal", 6},
      {"6.1", 7}, {"6.1(back)", 7}, {"6.1(front)", 7}, {"7.0", 7}, {"7.0(front)", 7},
      {"7.1", 8}, {"7.1(wide)", 8}, {"7.1(wide-side)", 8}, {"octagonal", 8}};
  if (const auto it = layouts.find(layout); it != layouts.end()) return it->second;
  // "3 channels", "3 channels (FL+FR+LFE)"
  const size_t count = digits_at(layout, 0);
  if (count == 0 || !layout.substr(count).starts_with(" channels")) return 0;
  // "3 channels" gives 3, while a count above 512 gives 0, the same as an unknown layout.
  return bounded(layout.substr(0, count), 1, kMaxChannels).value_or(0);
}

// "Stream #0:1[0x2](und): Audio: aac (LC) (…), 22050 Hz, mono, fltp": the first ", <rate> Hz,
// <layout>" after "Audio:". A rate out of range is 0 (unknown); a line whose channels are
// unknown gives no stream.
std::optional<AudioStreamInfo> audio_stream_line(std::string_view line) {
  constexpr std::string_view kStream = "Stream #";
  if (!line.starts_with(kStream)) return std::nullopt;
  const size_t file = digits_at(line, kStream.size());
  if (file == 0 || line.substr(kStream.size() + file, 1) != ":" ||
      digits_at(line, kStream.size() + file + 1) == 0) {
    return std::nullopt;
  }
  constexpr std::string_view kAudio = ": Audio: ";
  const size_t audio = line.find(kAudio, kStream.size() + file + 1);
  if (audio == std::string_view::npos) return std::nullopt;
  const size_t after_audio = audio + kAudio.size();
  constexpr std::string_view kHz = " Hz, ";
  // Walks back from each " Hz, " over the digits before it and accepts the match only if ", "
  // stands in front of them; otherwise the search goes on further right.
  for (size_t hz = line.find(kHz, after_audio); hz != std::string_view::npos;
       hz = line.find(kHz, hz + 1)) {
    size_t rate_start = hz;
    while (rate_start > after_audio && is_digit(line[rate_start - 1])) --rate_start;
    if (rate_start == hz || rate_start < after_audio + 2 || line.substr(rate_start - 2, 2) != ", ") {
      continue;
    }
    const size_t layout_start = hz + kHz.size();
    // Without a further comma, find gives npos and the huge count makes substr take the rest of
    // the line.
    const std::string_view layout =
        line.substr(layout_start, line.find(',', layout_start) - layout_start);
    if (layout.empty()) continue;
    const int channels = layout_channels(trimmed(std::string(layout)));
    if (channels == 0) return std::nullopt;
    const int rate = bounded(line.substr(rate_start, hz - rate_start), 1, INT_MAX).value_or(0);
    return AudioStreamInfo{channels, rate};
  }
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& media_targets() {
  static const std::vector<std::string> targets = table()["targets"].get<std::vector<std::string>>();
  return targets;
}

// Returns the first refusal, or nothing when the values fit. For a table target an option that is
// left out is not refused; the builders fill in defaults, such as crf 23.
std::optional<std::string> check_media_options(std::string_view target, const json& values) {
  if ((target == kCut || target == kExtract) && !values.is_object()) return std::string("options must be an object");
  if (target == kCut) return check_cut(values);
  if (target == kExtract) return check_extract(values);
  const json& options = table()["options"];
  const auto rows = options.find(std::string(target));
  if (rows == options.end()) return "unknown target `" + std::string(target) + "`";
  if (!values.is_object()) return std::string("options must be an object");
  for (const auto& [key, value] : values.items()) {
    // Named for the lambda: clang before 16 cannot capture a structured binding.
    const std::string& id = key;
    const auto row = std::find_if(rows->begin(), rows->end(),
                                  [&](const json& r) { return r.value("id", "") == id; });
    if (row == rows->end()) return "unknown option `" + key + "` for " + std::string(target);
    if (auto refusal = check_value(*row, value)) return refusal;
  }
  return std::nullopt;
}

std::vector<std::string> build_media_args(const std::string& input_name,
                                          const std::string& output_name, std::string_view target,
                                          const json& values,
                                          const std::optional<AudioStreamInfo>& input) {
  if (target == kCut || target == kExtract) return page_job_args(input_name, output_name, target, values);
  std::vector<std::string> args = {"-i", input_name};
  // An unknown name would end up in video_args and be encoded like webm, so the target has to be
  // checked beforehand.
  const auto body = is_audio_target(target) ? audio_args(target, values, input) : video_args(target, values);
  args.insert(args.end(), body.begin(), body.end());
  const double trim_start = number_of(get(values, "trimStart"));
  if (trim_start > 0) args.insert(args.end(), {"-ss", js_number(trim_start)});
  const double trim_end = number_of(get(values, "trimEnd"));
  if (trim_end > 0) args.insert(args.end(), {"-to", js_number(trim_end)});
  args.push_back(output_name);
  return args;
}

std::optional<double> expected_output_seconds(std::optional<double> input_seconds,
                                              std::string_view target, const json& values) {
  if (!input_seconds || *input_seconds <= 0) return std::nullopt;
  double end = *input_seconds;
  if (target == kCut) {
    // The end starts at the input's length and only moves earlier: a 60 second input cut from 10
    // to 90 gives 60 - 10 = 50.
    if (const json* cut_end = get(values, "end")) end = std::min(end, cut_end->get<double>());
    const double seconds = end - values.value("start", 0.0);
    return seconds > 0 ? std::optional(seconds) : std::nullopt;
  }
  const double trim_end = number_of(get(values, "trimEnd"));
  if (trim_end > 0) end = std::min(end, trim_end);
  const double seconds = end - std::max(0.0, number_of(get(values, "trimStart")));
  const double speed = changed_percent(get(values, "speed")).value_or(100);
  return seconds > 0 ? std::optional(seconds * 100 / speed) : std::nullopt;
}

InputReport parse_input_report(std::string_view ffmpeg_log) {
  InputReport report;
  size_t start = 0;
  while (start <= ffmpeg_log.size()) {
    // The last line may lack a newline: find then gives npos, min turns it into the log's size,
    // and `start` moves past it and ends the loop.
    const size_t end = std::min(ffmpeg_log.find('\n', start), ffmpeg_log.size());
    const std::string_view line = unindented(ffmpeg_log.substr(start, end - start));
    // The first line that yields a value wins, and an audio line without usable channels leaves
    // the search open for the next stream.
    if (!report.duration_seconds) report.duration_seconds = duration_line(line);
    if (!report.audio) report.audio = audio_stream_line(line);
    start = end + 1;
  }
  return report;
}

std::string js_to_fixed(double value, int digits) {
  if (!std::isfinite(value)) return value != value ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  const bool negative = value < 0;
  // The exact decimal expansion of the double, rounded half up on its magnitude as toFixed does.
  char exact[512];
  // The buffer holds the largest double: 309 digits, the point and 80 decimals. 1.005 is stored
  // slightly low and prints as 1.00499…, so two digits give 1.00.
  std::snprintf(exact, sizeof exact, "%.80f", std::fabs(value));
  std::string text = exact;
  const size_t dot = text.find('.');
  std::string integer = text.substr(0, dot);
  std::string fraction = text.substr(dot + 1);
  // `digits` must lie from 0 to 79, as `fraction` has 80 characters. One digit decides the
  // rounding: 0.125 with 2 digits sees the 5 and gives 0.13.
  const bool round_up = fraction[static_cast<size_t>(digits)] >= '5';
  std::string kept = integer + fraction.substr(0, static_cast<size_t>(digits));
  if (round_up) {
    // Adds one to the digits as text: trailing nines turn to 0 and carry left. 9.996 with 2 digits
    // keeps 999, becomes 000 and gains a leading 1.
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i < 0) kept.insert(kept.begin(), '1');
    else ++kept[static_cast<size_t>(i)];
  }
  // Counted from the right, because a carry may have added a digit: 1000 splits into 10 and 00,
  // giving 10.00.
  const size_t integer_digits = kept.size() - static_cast<size_t>(digits);
  std::string result = kept.substr(0, integer_digits);
  if (digits > 0) result += "." + kept.substr(integer_digits);
  return (negative ? "-" : "") + result;
}

std::string js_number(double value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  // Also catches -0, which JavaScript prints as 0.
  if (value == 0) return "0";
  // to_chars takes the shorter form and would write 100000 as 1e+05; JavaScript keeps whole
  // numbers below 1e21 in full, and those fit the 32 characters.
  if (std::fabs(value) < 1e21 && value == std::trunc(value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string shortest(text, result.ptr);
  // to_chars writes exponents as "e-07"; JavaScript writes "e-7".
  const size_t e = shortest.find('e');
  if (e != std::string::npos) {
    std::string exponent = shortest.substr(e + 1);
    const char sign = exponent[0] == '-' ? '-' : '+';
    if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
    // Drops leading zeros but leaves at least one digit: 07 becomes 7.
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    shortest = shortest.substr(0, e) + "e" + sign + exponent;
  }
  return shortest;
}

}  // namespace zelto::media
