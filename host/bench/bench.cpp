// Host benchmarks over the real UI table:
//  1. serving the largest entry through the scheme responder against a plain Brotli decode of
//     the same bytes (the responder's own overhead);
//  2. cold start to first paint of the home page: process start until the page reports two
//     animation frames after load, each run with fresh storage folders.
// Run under a display for the second part (xvfb-run -a build/host/bench/zelto_bench).

#include <brotli/decode.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/assets/scheme_responder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void bench_largest_entry(int runs) {
  const zelto::EmbeddedAssetStore store(zelto::embedded_asset_table());
  const auto policy = zelto::ContentSecurityPolicy::application_policy();
  const zelto::EmbeddedAssetStore::Entry* largest = nullptr;
  for (const auto& entry : store.entries()) {
    if (largest == nullptr || entry.original_size > largest->original_size) largest = &entry;
  }
  std::vector<double> served, decoded;
  std::string buffer(largest->original_size, '\0');
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    const auto response = zelto::respond(store, policy, largest->key);
    served.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    start = Clock::now();
    size_t size = buffer.size();
    BrotliDecoderDecompress(largest->compressed.size(), largest->compressed.data(), &size,
                            reinterpret_cast<uint8_t*>(buffer.data()));
    decoded.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::printf("largest entry %.*s: %zu bytes (%zu compressed)\n",
              static_cast<int>(largest->key.size()), largest->key.data(), largest->original_size,
              largest->compressed.size());
  std::printf("  served by the responder: %.2f ms (median of %d)\n", median(served), runs);
  std::printf("  plain Brotli decode:     %.2f ms\n", median(decoded));
  std::printf("  ratio responder / decode: %.3f\n", median(served) / median(decoded));
}

void bench_cold_start(int runs) {
  if (std::getenv("DISPLAY") == nullptr) {
    std::printf("cold start: skipped (no DISPLAY; run under xvfb-run)\n");
    return;
  }
  // One private session bus and runtime folder for all runs (D-Bus autolaunch would leave a bus
  // pointing into a deleted folder); fresh storage and cache folders for each run.
  const auto root =
      std::filesystem::temp_directory_path() / ("zelto-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "run");
  std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
  const std::string bus_command = "XDG_RUNTIME_DIR='" + (root / "run").string() +
                                  "' dbus-daemon --session --fork --print-address=1 --print-pid=1";
  char address[512] = {}, bus_pid[32] = {};
  if (FILE* pipe = ::popen(bus_command.c_str(), "r")) {
    if (!std::fgets(address, sizeof address, pipe) || !std::fgets(bus_pid, sizeof bus_pid, pipe)) {
      address[0] = '\0';
    }
    ::pclose(pipe);
  }
  std::string bus_address = address;
  while (!bus_address.empty() && bus_address.back() == '\n') bus_address.pop_back();

  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto data = root / ("data-" + std::to_string(i));
    const auto cache = root / ("cache-" + std::to_string(i));
    std::fflush(stdout);
    int out[2];
    if (::pipe(out) != 0) return;
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("XDG_DATA_HOME", data.c_str(), 1);
      ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
      if (!bus_address.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_address.c_str(), 1);
      ::setenv("NO_AT_BRIDGE", "1", 1);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::execl(ZELTO_BENCH_HOST, ZELTO_BENCH_HOST, "--script",
              "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));"
              "return true;",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The host prints its result line once the page has painted.
    std::string seen;
    char buffer[256];
    for (ssize_t n; seen.find("ZELTO_RESULT") == std::string::npos &&
                    (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
      seen.append(buffer, static_cast<size_t>(n));
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  if (std::atoi(bus_pid) > 0) ::kill(std::atoi(bus_pid), SIGTERM);
  std::filesystem::remove_all(root);
  std::printf("cold start to first paint of the home page: %.0f ms (median of %d)\n", median(times),
              runs);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  bench_largest_entry(runs);
  bench_cold_start(runs);
  return 0;
}
