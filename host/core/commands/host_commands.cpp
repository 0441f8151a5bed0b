/*
 * Turns a named command with JSON arguments into work on the shell services, the save sessions,
 * the media jobs or the hash jobs, and answers with JSON or an error text. invoke is the entry: it
 * matches the command name, has the named arguments checked, runs the handler and hands its result
 * to the reply callback. Names without a branch here are offered to the media jobs, then to the
 * hash jobs, and count as unknown when both return nothing. The free functions for names and paths
 * also serve the save sessions and the download handler, so files from all of them are numbered
 * alike.
 */
#include "core/commands/host_commands.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "core/commands/base64.hpp"
#include "core/commands/dropped_files.hpp"
#include "core/commands/hash_jobs.hpp"
#include "core/commands/save_sessions.hpp"
#include "core/media/media_jobs.hpp"
#include "core/text.hpp"

namespace zelto {
namespace {

// Bounds the search for a free name: attempts run from 0 to 9999, so "a.txt" is tried first and "a
// (9999).txt" last.
constexpr unsigned kMaxNameAttempts = 10000;

// Gives the type with its article so that it can follow "got " in a rejection: 3 and 2.5 both read
// "a number".
std::string type_name(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "a non-string value";
  }
}

// Reads the string arguments `keys` of `command`, or the rejection text for the first bad one.
std::variant<std::vector<std::string>, HostCommandError> read_string_args(
    std::string_view command, const nlohmann::json& args, std::initializer_list<const char*> keys) {
  // Null counts as no arguments at all: a command with an empty key list accepts it, while one
  // with keys reports its first key as missing.
  if (!args.is_object() && !args.is_null()) {
    return HostCommandError{"invalid arguments for command `" + std::string(command) +
                            "`: expected an object of named arguments, got " + type_name(args)};
  }
  // Filled in the order of `keys`, which is what lets the handlers in invoke use v[0], v[1] and
  // v[2] by position.
  std::vector<std::string> values;
  for (const char* key : keys) {
    const auto rejection = [&](const std::string& reason) {
      return HostCommandError{"invalid argument `" + std::string(key) + "` for command `" +
                              std::string(command) + "`: " + reason};
    };
    // at() below throws for an absent key, so presence is settled first. A key that is there but
    // holds null passes this test and is rejected as "expected a string, got null".
    if (args.is_null() || !args.contains(key))
      return rejection("missing required key `" + std::string(key) + "`");
    const nlohmann::json& value = args.at(key);
    if (!value.is_string()) return rejection("expected a string, got " + type_name(value));
    values.push_back(value.get<std::string>());
  }
  return values;
}

std::string errno_text(int error) {
  return std::generic_category().message(error);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Members are built in the order of their declaration, and media_ is handed *saves_ just as
// hashes_ is handed *drops_, so each must stay declared after the one it refers to. FFmpeg is
// looked up once, here.
HostCommands::HostCommands(platform::ShellServices& shell, platform::ProcessRunner& processes)
    : shell_(shell),
      saves_(std::make_unique<SaveSessions>(shell)),
      media_(std::make_unique<MediaJobs>(shell, *saves_, processes,
                                         processes.find_program("ffmpeg"))),
      drops_(std::make_unique<DroppedFiles>()),
      hashes_(std::make_unique<HashJobs>(*drops_)) {}

// Defined where the four session and job classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete its object.
HostCommands::~HostCommands() = default;

std::string path_to_text(const std::filesystem::path& path) {
  return to_valid_utf8(path.string());
}

// Trailing separators go first, then everything up to the last one left: "a/b/" becomes "a/b" and
// yields "b", while "///" becomes empty and yields nothing. The result holds no separator, so
// joined to a folder it names an entry directly inside it.
std::optional<std::string> final_name_component(std::string_view file_name) {
  // C functions such as fopen end a path at the first NUL, so the file created would have a
  // shorter name than the one checked here.
  if (file_name.find('\0') != std::string_view::npos) return std::nullopt;
  while (!file_name.empty() && (file_name.back() == '/' || file_name.back() == '\\')) {
    file_name.remove_suffix(1);
  }
  const size_t separator = file_name.find_last_of("/\\");
  const std::string_view last =
      separator == std::string_view::npos ? file_name : file_name.substr(separator + 1);
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  return std::string(last);
}

// Only builds the candidate for one attempt and never looks at the disk. The caller counts up from
// 0 and finds out for itself whether the name is taken.
std::filesystem::path first_free_path(const std::filesystem::path& folder, const std::string& name,
                                      unsigned attempt) {
  if (attempt == 0) return folder / name;
  // "report.pdf" → "report (1).pdf"; a leading dot does not start an extension (".env (1)").
  const size_t dot = name.rfind('.');
  // Only the last dot counts, so attempt 1 for "data.tar.gz" gives "data.tar (1).gz".
  const bool has_extension = dot != std::string::npos && dot > 0;
  const std::string stem = has_extension ? name.substr(0, dot) : name;
  const std::string extension = has_extension ? name.substr(dot) : "";
  return folder / (stem + " (" + std::to_string(attempt) + ")" + extension);
}

CommandResult HostCommands::save_file(const std::string& dir_path, const std::string& file_name,
                                      const std::string& base64_data) {
  // 1.–3. Destination folder (created) and the final name component.
  auto resolved = resolve_save_target(shell_, dir_path, file_name);
  if (auto* failure = std::get_if<HostCommandError>(&resolved)) return *failure;
  const SaveTarget& destination = std::get<SaveTarget>(resolved);
  const std::filesystem::path& folder = destination.folder;
  const std::optional<std::string> name = destination.name;
  std::error_code error;

  // 5. Decode before touching the target, so a bad payload writes nothing.
  auto decoded = decode_base64_strict(base64_data);
  if (auto* failure = std::get_if<Base64Error>(&decoded)) return HostCommandError{failure->message};
  const auto& bytes = std::get<std::vector<unsigned char>>(decoded);

  // 4./6. Never overwrite: the first free name of "name", "name (1)", … is created exclusively.
  for (unsigned attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    const std::filesystem::path target = first_free_path(folder, *name, attempt);
    // The x in "wbx" makes fopen fail with EEXIST when the file exists, so the test and the
    // creation are one step with no room for another writer between them. Any other error ends the
    // search, since a different number would not cure it.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(target.c_str(), "wbx"));
    if (!file) {
      if (errno == EEXIST) continue;
      return HostCommandError{errno_text(errno)};
    }
    // An empty payload skips fwrite, as data() of an empty vector may be null, and leaves an empty
    // file.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Kept now because fclose may change errno.
    const int write_errno = errno;
    // Buffered bytes may reach the system only at fclose, so a full disk can show up here after a
    // good fwrite. release() comes first so that FileCloser does not close the stream a second
    // time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
      const int failure = written ? errno : write_errno;
      // This call created the file exclusively, so removing it cannot take away one that was there
      // before.
      std::filesystem::remove(target, error);
      return HostCommandError{errno_text(failure)};
    }
    return nlohmann::json(path_to_text(target));
  }
  return HostCommandError{"no free file name for " + *name};
}

CommandResult HostCommands::open_file(const std::string& path) {
  if (auto failure = shell_.open_with_default_app(path)) return HostCommandError{*failure};
  return nlohmann::json(nullptr);
}

CommandResult HostCommands::show_in_folder(const std::string& path) {
  if (auto failure = shell_.reveal_in_file_manager(path)) return HostCommandError{*failure};
  return nlohmann::json(nullptr);
}

CommandResult HostCommands::get_default_download_dir() {
  const auto downloads = shell_.downloads_dir();
  if (!downloads) return HostCommandError{"unknown path"};
  return nlohmann::json(path_to_text(*downloads));
}

void HostCommands::invoke(std::string_view command, const nlohmann::json& args,
                          CommandReply reply) {
  using Strings = std::vector<std::string>;
  // Calls `run` only when every key checks out and otherwise sends the rejection itself, so the
  // branches below deal with complete string arguments only.
  const auto with_args = [&](std::initializer_list<const char*> keys, auto&& run) {
    auto values = read_string_args(command, args, keys);
    if (auto* rejection = std::get_if<HostCommandError>(&values)) {
      reply(*rejection);
      return;
    }
    run(std::get<Strings>(values));
  };

  if (command == "save_file") {
    with_args({"dirPath", "fileName", "base64Data"},
              [&](const Strings& v) { reply(save_file(v[0], v[1], v[2])); });
  } else if (command == "save_begin") {
    with_args({"dirPath", "fileName"},
              [&](const Strings& v) { reply(saves_->begin(v[0], v[1])); });
  } else if (command == "save_abort") {
    with_args({"token"}, [&](const Strings& v) {
      saves_->abort(v[0]);
      reply(nlohmann::json(nullptr));
    });
  } else if (command == "open_file") {
    with_args({"path"}, [&](const Strings& v) { reply(open_file(v[0])); });
  } else if (command == "show_in_folder") {
    with_args({"path"}, [&](const Strings& v) { reply(show_in_folder(v[0])); });
  } else if (command == "get_default_download_dir") {
    with_args({}, [&](const Strings&) { reply(get_default_download_dir()); });
  } else if (command == "select_folder") {
    with_args({}, [&](const Strings&) {
      // The choice may arrive after invoke has returned, so `reply` is captured by copy; a
      // reference to the parameter would dangle. A choice with neither error nor folder is
      // answered with null.
      shell_.pick_folder([reply](platform::FolderChoice choice) {
        if (choice.error) {
          reply(HostCommandError{*choice.error});
        } else if (choice.folder) {
          reply(nlohmann::json(to_valid_utf8(*choice.folder)));
        } else {
          reply(nlohmann::json(nullptr));
        }
      });
    });
  } else if (command == "media_input" && args.is_object() && args.contains("token")) {
    // A dropped file named by its token: FFmpeg reads it from disk, the page never did.
    const auto& token = args["token"];
    // A token that is not a string gets the same answer as an unknown one. A media_input call
    // without any token never enters this branch and goes on to media_->invoke.
    const auto dropped = token.is_string() ? drops_->find(token.get<std::string>()) : std::nullopt;
    if (!dropped) {
      reply(HostCommandError{"unknown dropped file"});
    } else {
      reply(nlohmann::json(media_->issue_input(dropped->path)));
    }
  } else if (auto media_result = media_->invoke(command, args)) {
    reply(std::move(*media_result));
  } else if (auto hash_result = hashes_->invoke(command, args)) {
    reply(std::move(*hash_result));
  } else {
    reply(HostCommandError{"unknown command `" + std::string(command) + "`"});
  }
}

}  // namespace zelto
