// The save-piece protocol as the scheme drives it (open, pieces at the offset written so far,
// a last piece that places the file, aborts, stale and unknown tokens), on a real folder: a
// finished save holds exactly its pieces under its name or "name (n)", no file is ever replaced,
// no temporary file or descriptor outlives its save, and a name save_file takes is taken here too.
//
// Input, one operation after another (each byte modulo the count of choices):
//   0 folder name\n  open a save in a folder (0 "out", 1 "out/deeper", 2 Downloads, 3 a file)
//   1 save length flags bytes…  one piece: flags 1 = last, 2 = at a wrong offset
//   2 save                      abort
//   3 save                      a piece for a spent or unknown token

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/commands/save_sessions.hpp"
#include "core/text.hpp"
#include "platform/null/null_shell_services.hpp"

namespace {

namespace fs = std::filesystem;

struct Open {
  std::string token;
  fs::path folder;
  std::string name;
  std::string bytes;  // what the pieces wrote so far
};

size_t open_descriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string until_newline() {
    std::string text;
    while (at_ < size_ && data_[at_] != '\n') text += static_cast<char>(data_[at_++]);
    ++at_;
    return text;
  }
  std::string bytes(size_t count) {
    const size_t n = std::min(count, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + std::min(at_, size_)), n);
    at_ += n;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The names a save of `name` may land under: the name, or "stem (n).ext".
bool is_free_name_for(const std::string& landed, const std::string& name) {
  for (unsigned attempt = 0; attempt < 64; ++attempt) {
    if (zelto::first_free_path("", name, attempt).string() == landed) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh folder for each input, removed when the run ends.
  static const struct Sandbox {
    fs::path root = fs::temp_directory_path() / ("zelto-fuzz-saves-" + std::to_string(::getpid()));
    ~Sandbox() { fs::remove_all(root); }
  } sandbox;
  const fs::path& root = sandbox.root;
  fs::remove_all(root);
  fs::create_directories(root / "out");
  std::ofstream(root / "out" / "taken.txt") << "old";
  std::ofstream(root / "file") << "a file, not a folder";
  const size_t descriptors = open_descriptors();

  zelto::platform::NullShellServices shell;
  shell.downloads = root / "Descargas";
  std::set<fs::path> placed = {root / "out" / "taken.txt"};
  {
    zelto::SaveSessions saves(shell);
    std::vector<Open> open;
    std::vector<std::string> spent;
    Reader in(data, size);
    const auto close = [&](size_t index) {
      spent.push_back(open[index].token);
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
    };
    while (!in.done()) {
      switch (in.byte() % 4) {
        case 0: {
          const uint8_t folder_choice = in.byte() % 4;
          // Names arrive as JSON strings from the page, so they are always valid UTF-8.
          const std::string name = zelto::to_valid_utf8(in.until_newline());
          const fs::path folders[] = {root / "out", root / "out" / "deeper", "", root / "file"};
          const fs::path& folder = folders[folder_choice];
          const auto result = saves.begin(folder.string(), name);
          const auto final_name = zelto::final_name_component(name);
          if (const auto* token = std::get_if<nlohmann::json>(&result)) {
            if (folder_choice == 3 || !final_name || final_name->size() > 255) std::abort();
            open.push_back({token->get<std::string>(), folder.empty() ? *shell.downloads : folder,
                            *final_name, ""});
          } else if (folder_choice != 3 && final_name && final_name->size() <= 255) {
            std::abort();  // save_file takes this name
          }
          break;
        }
        case 1: {
          if (open.empty()) break;
          const size_t index = in.byte() % open.size();
          const uint8_t length = in.byte();
          const uint8_t flags = in.byte();
          const std::string piece = in.bytes(length);
          Open& save = open[index];
          const auto pending = saves.find(save.token);
          if (!pending) std::abort();
          // The scheme's rule: a piece must start where the last one ended.
          const uint64_t offset = save.bytes.size() + ((flags & 2) ? 1 : 0);
          if (pending->written() != offset) {
            saves.abort(save.token);
            close(index);
            break;
          }
          if (pending->write(piece.data(), piece.size())) std::abort();
          save.bytes += piece;
          if ((flags & 1) == 0) break;
          const auto result = saves.finish(save.token);
          const auto* path = std::get_if<nlohmann::json>(&result);
          if (path == nullptr) {
            // Known limit, as in save_file: "name (n)" of a name near 255 bytes does not fit.
            const auto* error = std::get_if<zelto::HostCommandError>(&result);
            if (error->message != "File name too long" || save.name.size() < 240) std::abort();
            close(index);
            break;
          }
          const fs::path landed = path->get<std::string>();
          if (landed.parent_path() != save.folder || !is_free_name_for(landed.filename(), save.name) ||
              !placed.insert(landed).second || file_text(landed) != save.bytes) {
            std::abort();
          }
          // A piece arriving after the last one finds no save.
          if (saves.find(save.token) != nullptr) std::abort();
          close(index);
          break;
        }
        case 2: {
          if (open.empty()) break;
          const size_t index = in.byte() % open.size();
          saves.abort(open[index].token);
          close(index);
          break;
        }
        case 3: {
          const std::string token = spent.empty() || in.byte() % 2 ? "0123456789abcdef0123456789abcdef"
                                                                   : spent[in.byte() % spent.size()];
          if (saves.find(token) != nullptr) std::abort();
          saves.abort(token);
          if (std::holds_alternative<nlohmann::json>(saves.finish(token))) std::abort();
          break;
        }
      }
    }
    for (const Open& save : open) saves.abort(save.token);
  }

  // Only the placed files remain, the old one untouched, and every descriptor is closed again.
  if (open_descriptors() != descriptors || file_text(root / "out" / "taken.txt") != "old") std::abort();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path() != root / "file" && !placed.count(entry.path())) {
      std::abort();
    }
  }
  return 0;
}
