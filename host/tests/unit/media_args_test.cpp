/*
 * Checks the functions that turn a media target and its JSON options into an FFmpeg argument list,
 * and the ones that read FFmpeg's report on an input. Two tests replay JSON case files: the
 * options must first pass the check, then the built list must equal the recorded one. The others
 * fix the refusals, the expected output length, number formatting and report parsing with literal
 * values. The functions are called directly, so no process is started.
 */
#include "core/media/media_args.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "../test_files.hpp"

namespace zelto::media {
namespace {

using json = nlohmann::json;

// Every case the page's argument builder produced for the system FFmpeg (written by the UI's
// tests from its option lists): the host's list must be the same, element for element.
TEST(MediaArgs, EqualThePageListForEveryTargetAndOptionRow) {
  const json cases = json::parse(testing::read_file(ZELTO_MEDIA_ARGS_CASES));
  // With an empty case file the loop would compare nothing, so the test stops here.
  ASSERT_GT(cases.size(), 0u);
  std::set<std::string> targets;
  for (const json& c : cases) {
    const std::string target = c["target"];
    targets.insert(target);
    SCOPED_TRACE(c.dump());
    // nullopt means the options are accepted; a refusal is returned as text.
    EXPECT_EQ(check_media_options(target, c["values"]), std::nullopt);
    // A case without an `input` key leaves this empty, which tells the builder that the audio
    // stream is unknown.
    std::optional<AudioStreamInfo> input;
    if (c.contains("input")) input = AudioStreamInfo{c["input"]["channels"], c["input"]["sampleRate"]};
    EXPECT_EQ(build_media_args("input.mov", "output." + target, target, c["values"], input),
              c["args"].get<std::vector<std::string>>());
  }
  // Catches gaps in both directions: a target the host knows but no case covers, and a case for a
  // target the host does not list.
  EXPECT_EQ(targets, std::set<std::string>(media_targets().begin(), media_targets().end()));
}

// The audio pages' cut and extraction lists, as the pages build them for their own engine.
TEST(MediaArgs, EqualTheAudioPagesLists) {
  const json cases = json::parse(testing::read_file(ZELTO_AUDIO_PAGE_ARGS_CASES));
  std::set<std::string> targets;
  for (const json& c : cases) {
    SCOPED_TRACE(c.dump());
    targets.insert(c["target"].get<std::string>());
    EXPECT_EQ(check_media_options(c["target"].get<std::string>(), c["values"]), std::nullopt);
    // The output name comes from the case, because `audio-cut` and `audio-extract` are job names
    // and not file extensions.
    EXPECT_EQ(build_media_args("input.mov", c["output"], c["target"].get<std::string>(), c["values"]),
              c["args"].get<std::vector<std::string>>());
  }
  EXPECT_EQ(targets, (std::set<std::string>{"audio-cut", "audio-extract"}));
}

// Only the fact of a refusal is checked here, not its text. The rows include a negative start,
// numbers given as strings, an empty range (5 to 5), a key the target does not have, a missing
// start, and options that are not an object.
TEST(MediaArgs, AudioPageJobsRefuseValuesOutsideTheirRows) {
  const std::array<std::pair<const char*, const char*>, 10> refused = {{
      {"audio-cut", R"({"start": -1})"},
      {"audio-cut", R"({"start": "0; rm -rf /"})"},
      {"audio-cut", R"({"start": 5, "end": 5})"},
      {"audio-cut", R"({"start": 5, "end": "10"})"},
      {"audio-cut", R"({"start": 0, "codec": "copy"})"},
      {"audio-cut", R"({})"},
      {"audio-extract", R"({"format": "exe", "quality": "high"})"},
      {"audio-extract", R"({"format": "mp3", "quality": "-f null"})"},
      {"audio-extract", R"({"format": "mp3", "quality": "high", "crf": 1})"},
      {"audio-extract", R"([1])"},
  }};
  for (const auto& [target, values] : refused) {
    SCOPED_TRACE(values);
    EXPECT_NE(check_media_options(target, json::parse(values)), std::nullopt);
  }
}

TEST(MediaArgs, CutProgressFollowsTheRange) {
  // The length is end minus start: 40 - 10 = 30 seconds.
  EXPECT_EQ(expected_output_seconds(100, "audio-cut", json::parse(R"({"start": 10, "end": 40})")), 30);
  // A null end means the end of the input, so 100 - 10 = 90.
  EXPECT_EQ(expected_output_seconds(100, "audio-cut", json::parse(R"({"start": 10, "end": null})")), 90);
  // An end past the input is cut back to its length: 100 - 20 = 80, not 400 - 20.
  EXPECT_EQ(expected_output_seconds(100, "audio-cut", json::parse(R"({"start": 20, "end": 400})")), 80);
  // A start past the input's end leaves nothing to write, and the length is unknown rather than
  // negative or zero.
  EXPECT_EQ(expected_output_seconds(100, "audio-cut", json::parse(R"({"start": 120})")), std::nullopt);
  EXPECT_EQ(expected_output_seconds(100, "audio-extract", json::parse(R"({"format": "mp3", "quality": "low"})")), 100);
}

// The refusal text is compared exactly. It shows the value as JSON, so a string keeps its quotes
// and a number has none. Types are not converted: the string "23" is refused for `crf` although a
// number is what the row takes.
TEST(MediaArgs, RefusesUnknownTargetsOptionsAndValuesOutsideTheTable) {
  struct Case {
    const char* target;
    const char* values;
    const char* refusal;
  };
  const std::array<Case, 10> cases = {{
      {"exe", "{}", "unknown target `exe`"},
      {"mp3", R"({"filter_complex": "x"})", "unknown option `filter_complex` for mp3"},
      {"mp3", R"({"crf": 23})", "unknown option `crf` for mp3"},  // a video row
      {"mp4", R"({"preset": "veryfast -f null"})", "option `preset` does not take \"veryfast -f null\""},
      {"mp4", R"({"crf": 52})", "option `crf` does not take 52"},
      {"mp4", R"({"crf": "23"})", "option `crf` does not take \"23\""},
      {"mp4", R"({"trimStart": -1})", "option `trimStart` does not take -1"},
      {"gif", R"({"crf": 23})", "unknown option `crf` for gif"},
      {"wav", R"({"normalize": "yes"})", "option `normalize` does not take \"yes\""},
      {"mp3", R"([1, 2])", "options must be an object"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    EXPECT_EQ(check_media_options(c.target, json::parse(c.values)), std::optional<std::string>(c.refusal));
  }
  EXPECT_EQ(check_media_options("mp4", json::parse(R"({"trimEnd": "", "crf": 18, "flipH": true})")),
            std::nullopt);
}

// The lists are compared with ones built in JavaScript, so numbers must be printed as JavaScript
// prints them, including ties, carries and exponents.
TEST(MediaArgs, JavaScriptNumberFormatting) {
  // Rounding works on the stored binary value. 0.0005 is stored slightly above its decimal value
  // and gives 0.001, while 9.9996 carries through to 10.000 and gains a digit.
  const std::array<std::tuple<double, int, const char*>, 8> fixed = {{
      {0.78125, 4, "0.7813"},  // an exact tie rounds up, as toFixed does (printf would give 0.7812)
      {1.5, 3, "1.500"},
      {-0.2, 3, "-0.200"},
      {-1, 3, "-1.000"},
      {0.0005, 3, "0.001"},
      {2.675, 2, "2.67"},  // 2.675 is stored as 2.67499…
      {9.9996, 3, "10.000"},
      {0, 3, "0.000"},
  }};
  for (const auto& [value, digits, text] : fixed) EXPECT_EQ(js_to_fixed(value, digits), text) << value;
  // The shortest text that reads back as the same number: no trailing zeros, no decimal point for
  // whole values, and an exponent without padding (1e-7, where printf would give 1e-07).
  EXPECT_EQ(js_number(2.5), "2.5");
  EXPECT_EQ(js_number(99999), "99999");
  EXPECT_EQ(js_number(0.1), "0.1");
  EXPECT_EQ(js_number(-2), "-2");
  EXPECT_EQ(js_number(1e-7), "1e-7");
}

TEST(MediaArgs, ReadsTheInputReport) {
  const auto report = parse_input_report(
      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'in.mp4':\n"
      "  Duration: 01:02:03.50, start: 0.000000, bitrate: 1043 kb/s\n"
      "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 320x240\n"
      "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 22050 Hz, mono, fltp\n");
  // 01:02:03.50 is 3600 + 120 + 3.5 = 3723.5 seconds.
  EXPECT_EQ(report.duration_seconds, std::optional<double>(3723.5));
  EXPECT_EQ(report.audio, std::optional(AudioStreamInfo{1, 22050}));
  // A layout name is turned into a channel count: 5.1 is five channels and one low-frequency
  // channel, so 6.
  EXPECT_EQ(parse_input_report("Stream #0:0: Audio: pcm_s16le, 48000 Hz, 5.1(side), s16").audio,
            std::optional(AudioStreamInfo{6, 48000}));
  // FFmpeg prints a plain count where it has no layout name, and that form must be read as well.
  EXPECT_EQ(parse_input_report("Stream #0:0: Audio: flac, 44100 Hz, 3 channels, s16").audio,
            std::optional(AudioStreamInfo{3, 44100}));
  EXPECT_FALSE(parse_input_report("garbage").duration_seconds.has_value());

  // The trim comes first and the speed, in percent, divides the result: (30 - 10) / 2 = 10
  // seconds.
  EXPECT_EQ(expected_output_seconds(60, "mp4", json::parse(R"({"trimStart": 10, "trimEnd": 30, "speed": 200})")),
            std::optional<double>(10));
  // Without the input's length the output's length stays unknown.
  EXPECT_EQ(expected_output_seconds(std::nullopt, "mp4", json::object()), std::nullopt);
}

// A media file controls much of its report: the values its header declares, its tags (printed as
// "title : …" lines) and its name. A value out of range is unknown; a sample rate unknown is 0,
// as the argument builder reads it, and a channel count unknown leaves the stream unknown.
TEST(MediaArgs, HostileReportsGiveUnknownValuesNeverAnException) {
  // Ends just before the sample rate, so a case appends its own rate, channels and sample format.
  const std::string audio_line = "  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), ";
  const std::string real_lines = "  Duration: 00:00:02.50, bitrate: 705 kb/s\n" + audio_line + "44100 Hz, stereo, s16\n";
  struct Case {
    const char* what;
    std::string log;
    std::optional<AudioStreamInfo> audio;
    std::optional<double> duration;
  };
  // The limits are tested on both sides: 512 channels pass and 513 do not. 2562047788 hours,
  // counted in microseconds, still fit a signed 64-bit integer and one hour more does not. In the
  // last two rows the false lines come before the real ones, so a search for the first match
  // anywhere in the text would return 8000 Hz and a wrong duration.
  const std::array<Case, 13> cases = {{
      // Header values FFmpeg prints as they are.
      {"rate beyond int", audio_line + "99999999999 Hz, mono, s16", AudioStreamInfo{1, 0}, {}},
      {"rate of 400 digits", audio_line + std::string(400, '9') + " Hz, stereo, s16", AudioStreamInfo{2, 0}, {}},
      {"rate 0", audio_line + "0 Hz, mono, s16", AudioStreamInfo{1, 0}, {}},
      {"largest rate", audio_line + "2147483647 Hz, mono, s16", AudioStreamInfo{1, 2147483647}, {}},
      {"channels beyond int", audio_line + "8000 Hz, 99999999999 channels, s16", std::nullopt, {}},
      {"channels beyond FFmpeg's limit", audio_line + "8000 Hz, 513 channels, s16", std::nullopt, {}},
      {"most channels", audio_line + "8000 Hz, 512 channels, s16", AudioStreamInfo{512, 8000}, {}},
      {"hours of 400 digits", "  Duration: " + std::string(400, '9') + ":00:00.00, start: 0", {}, std::nullopt},
      {"hours beyond FFmpeg's clock", "  Duration: 2562047789:00:00.00, start: 0", {}, std::nullopt},
      {"minutes past 59", "  Duration: 00:75:00.00, start: 0", {}, std::nullopt},
      {"longest duration", "  Duration: 2562047788:00:00.00, start: 0", {}, 2562047788.0 * 3600},
      // Tags and names that read like report lines do not replace the real ones.
      {"tags", "    title           : Stream #0:0: Audio: mp3, 8000 Hz, 7.1, s16\n"
               "    comment         : Duration: 99:00:00.00\n" + real_lines,
       AudioStreamInfo{2, 44100}, 2.5},
      {"name", "Input #0, wav, from 'file:/tmp/x Stream #0:0: Audio: a, 8000 Hz, mono Duration: 01:00:00.00.wav':\n" +
                   real_lines,
       AudioStreamInfo{2, 44100}, 2.5},
  }};
  for (const Case& c : cases) {
    // Names the failing row by its description, since a log may hold hundreds of digits.
    SCOPED_TRACE(c.what);
    const InputReport report = parse_input_report(c.log);
    EXPECT_EQ(report.audio, c.audio);
    EXPECT_EQ(report.duration_seconds, c.duration);
  }
}

}  // namespace
}  // namespace zelto::media
