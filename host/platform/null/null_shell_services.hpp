#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace zelto::platform {

// Shell operations without a desktop, for the unit tests: the Downloads folder is whatever the
// test sets, and open/reveal/pick only record or replay what the test arranged.
class NullShellServices final : public ShellServices {
 public:
  std::optional<std::filesystem::path> downloads;
  std::optional<std::string> open_failure;
  std::optional<std::string> reveal_failure;
  FolderChoice next_folder_choice;
  std::vector<std::string> opened;
  std::vector<std::string> revealed;

  std::optional<std::filesystem::path> downloads_dir() override { return downloads; }
  std::optional<std::string> open_with_default_app(const std::string& path) override {
    opened.push_back(path);
    return open_failure;
  }
  std::optional<std::string> reveal_in_file_manager(const std::string& path) override {
    revealed.push_back(path);
    return reveal_failure;
  }
  void pick_folder(std::function<void(FolderChoice)> done) override { done(next_folder_choice); }
};

}  // namespace zelto::platform
