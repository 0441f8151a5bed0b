/*
 * Runs digest jobs on background threads and reports on them when polled. Starting a job resolves
 * the token, divides the algorithms among up to three threads and stores the job under a random
 * id; each thread then reads the file in slices and updates its own digests. Two locks are
 * involved: mutex_ guards the job table, while each job's own mutex guards its digests and error.
 * Progress, the stop flag and the thread count are atomics, so threads never touch the table.
 */
#include "core/commands/hash_jobs.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/commands/command_args.hpp"
#include "core/commands/dropped_files.hpp"
#include "core/commands/save_sessions.hpp"

namespace zelto {
namespace {

using json = nlohmann::json;

// Bytes read and hashed per step by each thread.
constexpr uint64_t kSliceBytes = 8ull << 20;

struct Algorithm {
  const char* name;
  const EVP_MD* (*md)();
  int cost;  // relative time per byte, for sharing the digests out between threads
};

const Algorithm kAlgorithms[] = {
    {"MD5", EVP_md5, 3}, {"SHA-1", EVP_sha1, 1}, {"SHA-256", EVP_sha256, 1},
    {"SHA-384", EVP_sha384, 2}, {"SHA-512", EVP_sha512, 2},
};

// The digests split into at most `parts` groups of similar cost.
std::vector<std::vector<const Algorithm*>> share_out(size_t parts) {
  std::vector<std::vector<const Algorithm*>> groups(std::max<size_t>(1, parts));
  std::vector<int> load(groups.size(), 0);
  std::vector<const Algorithm*> by_cost;
  for (const auto& algorithm : kAlgorithms) by_cost.push_back(&algorithm);
  std::stable_sort(by_cost.begin(), by_cost.end(),
                   [](const auto* a, const auto* b) { return a->cost > b->cost; });
  // Costliest first, each to the least loaded group, the earliest on a tie. With three parts MD5
  // goes alone (3), SHA-384 takes SHA-1 (2+1) and SHA-512 takes SHA-256 (2+1).
  for (const auto* algorithm : by_cost) {
    const auto lightest = std::min_element(load.begin(), load.end()) - load.begin();
    groups[lightest].push_back(algorithm);
    load[lightest] += algorithm->cost;
  }
  // More parts than algorithms would leave empty groups, and each group costs a thread that reads
  // the whole file.
  std::erase_if(groups, [](const auto& group) { return group.empty(); });
  return groups;
}

std::string hex(const unsigned char* bytes, unsigned length) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

const std::vector<std::string>& HashJobs::algorithms() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& algorithm : kAlgorithms) list.emplace_back(algorithm.name);
    return list;
  }();
  return names;
}

// One file hashed by a few threads, each reading the whole file (from the system's cache after
// the first) and feeding its share of the digests.
struct HashJobs::Job {
  DroppedFile file;
  std::atomic<bool> stop{false};
  std::vector<std::atomic<uint64_t>> done;
  std::atomic<size_t> running{0};
  std::mutex mutex;
  std::map<std::string, std::string> digests;
  std::string error;
  std::vector<std::thread> threads;

  // The counters are sized once here, one per thread, because atomics cannot be moved by a growing
  // vector.
  Job(DroppedFile dropped, size_t parts) : file(std::move(dropped)), done(parts) {}
  // Threads use this object through a raw pointer, so they must be joined before its members go.
  // Destroying a joinable std::thread would also terminate the program.
  ~Job() {
    stop = true;
    for (auto& thread : threads) thread.join();
  }

  void hash(size_t index, const std::vector<const Algorithm*>& share) {
    std::vector<EVP_MD_CTX*> contexts;
    bool ok = true;
    for (const auto* algorithm : share) {
      auto* context = EVP_MD_CTX_new();
      // Stored even when null or after an earlier failure, so that contexts[i] keeps matching
      // share[i] below; freeing a null context does nothing.
      contexts.push_back(context);
      ok = ok && context && EVP_DigestInit_ex(context, algorithm->md(), nullptr) == 1;
    }
    std::string slice;
    std::string failure = ok ? "" : "the digest could not be started";
    // A 20 MiB file is read as 8, 8 and 4 MiB, with the stop flag tested before each slice. An
    // empty file skips the loop and still gets its digests.
    for (uint64_t offset = 0; failure.empty() && !stop && offset < file.size;) {
      const uint64_t length = std::min(kSliceBytes, file.size - offset);
      if (auto error = read_file_range(file.path, offset, length, slice)) {
        failure = *error;
        break;
      }
      for (auto* context : contexts) EVP_DigestUpdate(context, slice.data(), slice.size());
      offset += length;
      done[index] = offset;
    }
    // Held until after the running count drops, so a status call that sees zero also sees the
    // digests or error of each thread.
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < share.size(); ++i) {
      unsigned char bytes[EVP_MAX_MD_SIZE];
      unsigned length = 0;
      // A stopped thread may have read only part of the file, so its digests are not stored.
      if (failure.empty() && !stop && EVP_DigestFinal_ex(contexts[i], bytes, &length) == 1) {
        digests[share[i]->name] = hex(bytes, length);
      }
      EVP_MD_CTX_free(contexts[i]);
    }
    // The first failure is kept and stops the other threads, since the job as a whole has failed.
    if (!failure.empty() && error.empty()) {
      error = failure;
      stop = true;
    }
    --running;
  }

  json status() {
    uint64_t least = file.size;
    // Each thread reads the whole file, so overall progress is that of the slowest one, not the
    // sum.
    for (const auto& bytes : done) least = std::min<uint64_t>(least, bytes);
    std::lock_guard lock(mutex);
    // Tested before the running count, so a failure is reported at once even while other threads
    // finish their slice.
    if (!error.empty()) return {{"state", "failed"}, {"error", error}};
    if (running > 0) return {{"state", "running"}, {"done", least}, {"size", file.size}};
    return {{"state", "done"}, {"done", file.size}, {"size", file.size}, {"digests", digests}};
  }
};

HashJobs::HashJobs(const DroppedFiles& drops) : drops_(drops) {}
// Defined here because destroying the map's unique_ptrs needs the complete Job type.
HashJobs::~HashJobs() = default;

std::optional<CommandResult> HashJobs::invoke(std::string_view command, const json& args) {
  if (command == "hash_start") {
    const auto token = string_arg(args, "token");
    if (!token) return missing("token", command);
    auto file = drops_.find(*token);
    if (!file) return HostCommandError{"unknown dropped file"};
    // Held from the count to the insertion, so two simultaneous starts cannot both take the last
    // free place.
    std::lock_guard lock(mutex_);
    const auto busy = std::count_if(jobs_.begin(), jobs_.end(),
                                    [](const auto& entry) { return entry.second->running > 0; });
    if (static_cast<size_t>(busy) >= kMaxRunning) {
      return HostCommandError{"too many files are being hashed"};
    }
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // thread.
    const auto shares = share_out(std::clamp(std::thread::hardware_concurrency(), 1u, 3u));
    auto job = std::make_unique<Job>(std::move(*file), shares.size());
    // Set before any thread starts, as a thread that finished early would otherwise decrement the
    // unsigned count below zero.
    job->running = shares.size();
    for (size_t i = 0; i < shares.size(); ++i) {
      // The share is captured by value because shares ends with this call. The Job itself keeps
      // its address when the unique_ptr moves into the map.
      job->threads.emplace_back([raw = job.get(), i, share = shares[i]] { raw->hash(i, share); });
    }
    const std::string id = random_token();
    jobs_[id] = std::move(job);
    return json(id);
  }
  if (command == "hash_status" || command == "hash_cancel") {
    const auto id = string_arg(args, "job");
    if (!id) return missing("job", command);
    // Declared before the lock so that it is destroyed after the unlock: joining the threads can
    // take as long as a slice and must not block other commands.
    std::unique_ptr<Job> ended;
    std::lock_guard lock(mutex_);
    const auto it = jobs_.find(*id);
    if (it == jobs_.end()) return HostCommandError{"unknown job"};
    if (command == "hash_cancel") {
      ended = std::move(it->second);  // its threads stop within one slice and are joined here
      jobs_.erase(it);
      return json(nullptr);
    }
    auto status = it->second->status();
    // Applies to both done and failed, so a second status request for the same id gets "unknown
    // job".
    if (status["state"] != "running") {
      ended = std::move(it->second);
      jobs_.erase(it);
    }
    return status;
  }
  return std::nullopt;
}

}  // namespace zelto
