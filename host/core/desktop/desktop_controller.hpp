#pragma once

// The decisions behind the desktop window, whatever toolkit draws it: which page messages run,
// where each scheme request goes, which navigations stay in the window, what a drop hands the
// page, where a page's download lands. A backend asks these and does only the glue.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/commands/dropped_files.hpp"

namespace zelto {

class ApplicationContext;
class HostCommands;

// Paths of our origin that are not assets: dropped files by token, save pieces by token.
inline constexpr std::string_view kDropPathPrefix = "/.zelto-drop/";
inline constexpr std::string_view kSavePathPrefix = "/.zelto-save/";

// A page's call of a native command that the access policy admitted.
struct PageCall {
  std::string command;
  nlohmann::json args;
};

// The page's answer: the JSON text of the value, or the text its promise rejects with.
struct PageReply {
  bool ok = true;
  std::string text;
  bool operator==(const PageReply&) const = default;
};

// Where a request on our scheme goes; `rest` is what the handler needs: the asset's path with its
// query, the part after a drop or save prefix, or the reason for a refusal.
struct SchemeRoute {
  enum class Target { asset, dropped_file, save_piece, refused };
  Target target = Target::refused;
  std::string rest;
  bool operator==(const SchemeRoute&) const = default;
};

// An answer on the scheme, copied as it is into the toolkit's response.
struct SchemeReply {
  int status = 200;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;  // besides the content type
  std::string body;
};

// One piece of a save, as its request asked for it (see DesktopController::plan_save_piece).
struct SavePiece {
  std::optional<SchemeReply> refusal;  // set: answer this and write nothing
  std::string token;
  uint64_t offset = 0;
  bool last = false;
};

// Reads the next bytes of a request body into `buffer`: a count (0 at the end) or an error text.
using BodyReader = std::function<std::variant<size_t, std::string>(char* buffer, size_t size)>;

enum class NavigationKind { navigation, new_window };

enum class NavigationDecision {
  allow,           // the view follows it
  load_in_window,  // ignored as asked, loaded in the main view instead (our pages' new windows)
  open_outside,    // ignored, handed to the system's handler for the scheme
  ignore,
};

enum class PermissionKind { notification, camera_only, other };

// A file dropped on the window, as the backend reads it from the file system.
struct DroppedPath {
  std::filesystem::path path;
  std::string display_name;  // the name the user sees (file name encoding already applied)
  std::string mime_type;     // as the system guesses it
  uint64_t size = 0;
  double modified_ms = 0;
};

class DesktopController {
 public:
  DesktopController(const ApplicationContext& context, HostCommands& commands);

  // ---- page messages: only the main frame of one of our pages may call
  // The call in `message_json` ({"command": …, "args": …}) from the page at `page_uri`, or the
  // refusal the page gets.
  std::variant<PageCall, PageReply> admit_message(std::string_view page_uri,
                                                  std::string_view message_json) const;
  // Runs an admitted call; `reply` runs once, at once or later (select_folder).
  void dispatch(const PageCall& call, std::function<void(PageReply)> reply);

  // ---- the scheme
  SchemeRoute route_request(std::string_view uri) const;
  // The asset answer for a path routed to `asset`, or the error text when the request cannot be
  // answered. Safe on any thread.
  std::variant<SchemeReply, std::string> asset_reply(std::string_view path) const;
  // A read of a dropped file (`rest` of a dropped_file route) by the page at `page_uri`; `origin`
  // is the request's Origin header, if any.
  DropRead plan_drop_read(std::string_view page_uri, const char* origin,
                          std::string_view rest) const;
  // A piece of a save (`rest` of a save_piece route): POSTs from our main page only, with the
  // offset of the bytes sent before and `last=1` on the final piece.
  SavePiece plan_save_piece(std::string_view page_uri, const char* origin, std::string_view method,
                            std::string_view rest) const;
  // Writes the body of a planned piece; after the last one the file is moved into place. Any
  // failure abandons the save and removes its temporary file. Safe on any thread.
  SchemeReply write_save_piece(const SavePiece& piece, const BodyReader& read_body);

  // ---- the window
  std::string start_uri() const;
  // Our pages, as a URI pattern for the toolkit's script injection ("zelto://app/*").
  std::string page_pattern() const;
  std::string origin() const;
  NavigationDecision decide_navigation(std::string_view uri, NavigationKind kind,
                                       bool user_initiated) const;
  bool grants_permission(PermissionKind kind, std::string_view page_uri) const;

  // Registers the dropped files and returns what the page gets ({x, y, files: [{token, url, name,
  // type, size, lastModified}]}), or nothing when no file is left.
  std::optional<std::string> accept_drop(int x, int y, const std::vector<DroppedPath>& files);
  // A file the user chose in the page's file picker: media jobs may read it from disk.
  void remember_chosen_file(const std::filesystem::path& path);
  // Where a download started by the page is saved: the first free name in Downloads, never
  // replacing a file; nothing when there is no Downloads folder (the download is cancelled).
  std::optional<std::filesystem::path> download_destination(std::string_view suggested_name) const;

 private:
  const ApplicationContext& context_;
  HostCommands& commands_;
};

// A JSON answer on the scheme.
SchemeReply json_reply(int status, const nlohmann::json& body);

}  // namespace zelto
