// Large-file benchmarks of the host, printed as ratios against native tools run in the same process:
//  1. saving 1 GiB as the page does (pieces of 32 MiB through a save session, temporary file moved
//     into place) against `cp` of the same bytes;
//  2. a media conversion through the native job path (probe, argument list from the option table,
//     progress pipe, temporary file) against `ffmpeg -threads 0` run directly with the same list;
//     ui/bench/media/native-vs-wasm.mjs passes its own clip and times the WebAssembly engine on it;
//  3. the five digests of a dropped 1 GiB file through the host's hash job against md5sum, sha1sum,
//     sha256sum, sha384sum and sha512sum run one after the other on the same file.
// Usage: build/host/bench/zelto_large_files_bench [work folder [clip]]   (not a test; with a clip, media only)

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/commands/dropped_files.hpp"
#include "core/commands/hash_jobs.hpp"
#include "core/commands/save_sessions.hpp"
#include "core/media/media_args.hpp"
#include "core/media/media_jobs.hpp"
#include "platform/null/null_shell_services.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double run_timed(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return seconds_since(start);
}

void bench_save(const fs::path& work, zelto::platform::NullShellServices& shell) {
  constexpr size_t kPiece = 32u << 20;
  constexpr size_t kTotal = 1u << 30;
  std::vector<char> piece(kPiece);
  for (size_t i = 0; i < piece.size(); i += 4096) piece[i] = static_cast<char>(i >> 12);
  {
    std::ofstream source(work / "source.bin", std::ios::binary);
    for (size_t done = 0; done < kTotal; done += kPiece) source.write(piece.data(), kPiece);
  }
  zelto::SaveSessions saves(shell);
  ::sync();  // both runs start with nothing waiting to be written back
  const auto start = Clock::now();
  const std::string token = std::get<json>(saves.begin((work / "saved").string(), "result.bin"));
  for (size_t done = 0; done < kTotal; done += kPiece) saves.find(token)->write(piece.data(), kPiece);
  const auto placed = saves.finish(token);
  ::sync();
  const double ours = seconds_since(start);
  if (std::holds_alternative<zelto::HostCommandError>(placed)) std::fprintf(stderr, "save failed\n");
  const double cp = run_timed("cp '" + (work / "source.bin").string() + "' '" + (work / "copy.bin").string() + "' && sync");
  std::printf("save 1 GiB in 32 MiB pieces (to disk): %.2f s   cp: %.2f s   ratio (cp time / ours): %.2f\n", ours, cp, cp / ours);
  fs::remove(work / "source.bin");
  fs::remove(work / "copy.bin");
  fs::remove_all(work / "saved");
}

void bench_media(const fs::path& work, zelto::platform::NullShellServices& shell, fs::path clip) {
  const std::string ffmpeg = zelto::platform::process_runner().find_program("ffmpeg");
  if (ffmpeg.empty()) {
    std::printf("media: no ffmpeg on this machine\n");
    return;
  }
  if (clip.empty()) {
    clip = work / "clip.mp4";
    run_timed("ffmpeg -v error -nostdin -y -f lavfi -i testsrc=size=640x360:rate=25:duration=8 -f lavfi -i "
              "sine=frequency=440:duration=8 -ac 2 -c:v libx264 -preset ultrafast -c:a aac -shortest '" +
              clip.string() + "'");
  }
  for (const char* target : {"mp4", "webm"}) {
    const json options = json::object();
    // Directly: the same argument list the host builds.
    std::string command = "ffmpeg -v error -nostdin -y -threads 0";
    for (const auto& arg : zelto::media::build_media_args(clip.string(), (work / "direct").string() + "." + target,
                                                           target, options)) {
      command += " '" + arg + "'";
    }
    const double direct = run_timed(command);

    zelto::SaveSessions saves(shell);
    zelto::MediaJobs jobs(shell, saves, zelto::platform::process_runner(), ffmpeg);
    jobs.remember_file(clip);
    struct stat info;
    ::stat(clip.c_str(), &info);
    const auto token = std::get<json>(*jobs.invoke(
        "media_input", {{"name", clip.filename().string()}, {"size", fs::file_size(clip)},
                        {"lastModified", static_cast<double>(info.st_mtim.tv_sec) * 1000}}));
    const auto start = Clock::now();
    json job = token.is_string()
                   ? std::get<json>(*jobs.invoke("media_start", {{"input", token}, {"target", target},
                                                                 {"options", options},
                                                                 {"dirPath", (work / "native").string()},
                                                                 {"fileName", std::string("clip.") + target}}))
                   : json();
    json status;
    while (job.is_string()) {
      status = std::get<json>(*jobs.invoke("media_status", {{"job", job}}));
      if (status["state"] != "running") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double native = seconds_since(start);
    std::printf("%s (%s): native path %.2f s (%s)   ffmpeg -threads 0: %.2f s   ratio: %.2f\n", target,
                clip.filename().c_str(), native, status.value("state", "no token").c_str(), direct, direct / native);
    fs::remove_all(work / "native");
  }
}

void bench_hash(const fs::path& work) {
  constexpr size_t kTotal = 1u << 30;
  const fs::path file = work / "dropped.bin";
  {
    std::vector<char> block(1u << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 >> 3);
    std::ofstream out(file, std::ios::binary);
    for (size_t done = 0; done < kTotal; done += block.size()) out.write(block.data(), block.size());
  }
  std::string tools;
  for (const char* tool : {"md5sum", "sha1sum", "sha256sum", "sha384sum", "sha512sum"}) {
    tools += std::string(tools.empty() ? "" : " && ") + tool + " '" + file.string() + "' >/dev/null";
  }
  run_timed(tools);  // once to have the file in the system's cache for both runs
  const double native = run_timed(tools);
  zelto::DroppedFiles drops;
  zelto::HashJobs jobs(drops);
  const auto start = Clock::now();
  const json id = std::get<json>(*jobs.invoke("hash_start", {{"token", drops.add(file, "", kTotal)}}));
  for (;;) {
    const json status = std::get<json>(*jobs.invoke("hash_status", {{"job", id}}));
    if (status["state"] != "running") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double ours = seconds_since(start);
  std::printf("five digests of 1 GiB: host job %.2f s   the five *sum tools: %.2f s   ratio: %.2f\n", ours, native,
              native / ours);
  fs::remove(file);
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "zelto-large-files-bench";
  fs::create_directories(work);
  zelto::platform::NullShellServices shell;
  shell.downloads = work / "Descargas";
  if (argc > 2) {
    bench_media(work, shell, fs::absolute(argv[2]));
  } else {
    bench_save(work, shell);
    bench_hash(work);
    bench_media(work, shell, {});
  }
  fs::remove_all(work);
}
