/*
 * Stands between the window and the host's commands: it decides what a page message, request,
 * navigation, permission question or drop may do, and shapes the answers. A message passes
 * admit_message and then dispatch, which turns the command's result into a reply. A request passes
 * route_request, whose target tells which handler comes next: asset_reply, plan_drop_read, or
 * plan_save_piece followed by write_save_piece. The order matters, since dispatch and
 * write_save_piece do not repeat the access checks made before them. Uploads, dropped files and
 * media jobs are held by HostCommands, while the access policy comes from the context.
 */
#include "core/desktop/desktop_controller.hpp"

#include <array>
#include <exception>
#include <system_error>

#include "core/application_context.hpp"
#include "core/assets/scheme_responder.hpp"
#include "core/commands/host_commands.hpp"
#include "core/commands/save_sessions.hpp"
#include "core/media/media_jobs.hpp"
#include "core/text.hpp"

namespace zelto {
namespace {

using json = nlohmann::json;

// 4 << 20 is 4,194,304 bytes, so a piece of 10 MiB takes at least three reads, plus the one that
// reports the end.
constexpr size_t kBodyBlock = 4 << 20;

// The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would throw.
// The indent of -1 keeps the text on one line.
std::string dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The scheme of `uri` in lower case, or empty when it has none (RFC 3986: a letter, then letters,
// digits, '+', '-' or '.', then ':').
std::string scheme_of(std::string_view uri) {
  const size_t colon = uri.find(':');
  if (colon == 0 || colon == std::string_view::npos) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const char c = uri[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    // Digits and signs count only after the first character: "h2:x" gives "h2", "2h:x" gives
    // nothing. A slash before the colon, as in "/a:b", also means there is no scheme.
    if (!letter && (i == 0 || !other)) return "";
    scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return scheme;
}

// RFC 3986 section 5.2.4: "." and ".." segments resolved, as the request's URI parser did.
std::string remove_dot_segments(std::string_view path) {
  // Segments move from `path` to `out` one at a time. For "/a/b/../c", `out` grows to "/a/b", the
  // ".." cuts it back to "/a", and "/c" is added to give "/a/c".
  std::string out;
  while (!path.empty()) {
    if (path.starts_with("../")) {
      path.remove_prefix(3);
    } else if (path.starts_with("./") || path.starts_with("/./")) {
      // Two characters suffice for "/./x" as well: what remains is "/x", whose slash starts the
      // next segment.
      path.remove_prefix(2);
    } else if (path == "/.") {
      path = "/";
    } else if (path.starts_with("/../") || path == "/..") {
      path = path.size() == 3 ? std::string_view("/") : path.substr(3);
      // Drops the last segment already copied. With none left, ".." at the root has no effect:
      // "/../a" gives "/a".
      const size_t slash = out.rfind('/');
      out.erase(slash == std::string::npos ? 0 : slash);
    } else if (path == "." || path == "..") {
      path = {};
    } else {
      // The search starts at 1 to pass over the segment's own leading slash, so every round takes
      // at least one character and the loop ends.
      const size_t next = path.find('/', 1);
      out.append(path.substr(0, next));
      path = next == std::string_view::npos ? std::string_view() : path.substr(next);
    }
  }
  return out;
}

SchemeRoute refused(std::string reason) {
  return {SchemeRoute::Target::refused, std::move(reason)};
}

}  // namespace

SchemeReply json_reply(int status, const json& body) {
  return {status, "application/json; charset=utf-8", {}, dump(body)};
}

DesktopController::DesktopController(const ApplicationContext& context, HostCommands& commands)
    : context_(context), commands_(commands) {}

// ---- page messages --------------------------------------------------------------------------

std::variant<PageCall, PageReply> DesktopController::admit_message(
    std::string_view page_uri, std::string_view message_json) const {
  const AccessPolicy& policy = context_.access_policy();
  // The page is checked before its text is parsed, so one that is not admitted gets the same
  // answer whatever it sent.
  if (!policy.admits_page(policy.window_label, page_uri)) return PageReply{false, "access denied"};
  // Without exceptions, bad JSON gives a discarded value. That is not an object, so the test below
  // catches it too.
  const json call = json::parse(message_json, nullptr, /*allow_exceptions=*/false);
  if (!call.is_object() || !call.contains("command") || !call["command"].is_string()) {
    return PageReply{false, "malformed command message"};
  }
  std::string command = call["command"].get<std::string>();
  if (!policy.admits_command(command)) {
    return PageReply{false, "unknown command `" + command + "`"};
  }
  // A message without "args" gets an empty object, which suits commands that take no arguments.
  return PageCall{std::move(command), call.contains("args") ? call["args"] : json::object()};
}

void DesktopController::dispatch(const PageCall& call, std::function<void(PageReply)> reply) {
  // `reply` is moved into the callback because select_folder may answer after dispatch has
  // returned. On success the page reply carries JSON text, on failure the plain message.
  commands_.invoke(call.command, call.args, [reply = std::move(reply)](CommandResult result) {
    if (const auto* error = std::get_if<HostCommandError>(&result)) {
      reply({false, error->message});
    } else {
      reply({true, dump(std::get<json>(result))});
    }
  });
}

// ---- the scheme -----------------------------------------------------------------------------

SchemeRoute DesktopController::route_request(std::string_view uri) const {
  const std::string_view without_fragment = uri.substr(0, uri.find('#'));
  const size_t colon = without_fragment.find(':');
  // A scheme that is not empty proves that the colon comes before any '#', so `colon` is a real
  // position when the second test uses it.
  if (scheme_of(uri).empty() || without_fragment.substr(colon + 1, 2) != "//") {
    return refused("unknown host in " + std::string(uri));
  }
  std::string_view rest = without_fragment.substr(colon + 3);
  const size_t authority_end = rest.find_first_of("/?");
  std::string_view host = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
  // User information is cut before the port because it may hold a colon itself: "u:p@h:80" must
  // become "h:80" and then "h".
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (const size_t port = host.find(':'); port != std::string_view::npos) host = host.substr(0, port);
  if (host.empty() || host != context_.access_policy().host) {
    return refused("unknown host in " + std::string(uri));
  }
  const size_t question = rest.find('?');
  // Dots are resolved before the prefixes are compared, so the route depends on the final path.
  // The query is left out of this and put back unchanged, since ".." there is plain data.
  std::string path = remove_dot_segments(rest.substr(0, question));
  if (question != std::string_view::npos) path += rest.substr(question);
  if (path.starts_with(kDropPathPrefix)) {
    return {SchemeRoute::Target::dropped_file, path.substr(kDropPathPrefix.size())};
  }
  if (path.starts_with(kSavePathPrefix)) {
    return {SchemeRoute::Target::save_piece, path.substr(kSavePathPrefix.size())};
  }
  return {SchemeRoute::Target::asset, std::move(path)};
}

std::variant<SchemeReply, std::string> DesktopController::asset_reply(std::string_view path) const {
  SchemeResponse response;
  // An exception becomes the string alternative of the result instead of leaving this method.
  try {
    response = respond(context_.assets(), context_.policy(), path);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  SchemeReply reply{response.status, response.content_type, {}, std::move(response.body)};
  // Done before the header is built, so the content_type field and the Content-Type header carry
  // the same text.
  if (reply.content_type.starts_with("text/") || reply.content_type == "application/json") {
    reply.content_type += "; charset=utf-8";
  }
  reply.headers.emplace_back("Content-Type", reply.content_type);
  // Every type is declared exactly, so the engine never guesses one from the bytes.
  reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
  if (response.content_security_policy) {
    reply.headers.emplace_back("Content-Security-Policy", *response.content_security_policy);
  }
  return reply;
}

DropRead DesktopController::plan_drop_read(std::string_view page_uri, const char* origin,
                                           std::string_view rest) const {
  return commands_.drops().plan_read(context_.access_policy(), page_uri, origin, rest);
}

// Reads nothing from the body: it fills either the piece or its refusal, and a piece with a
// refusal is not meant for write_save_piece, as its token or offset may be unset. A null `origin`
// leaves the decision to the page check alone.
SavePiece DesktopController::plan_save_piece(std::string_view page_uri, const char* origin,
                                             std::string_view method,
                                             std::string_view rest) const {
  const AccessPolicy& policy = context_.access_policy();
  SavePiece piece;
  // Same access rule as the bridge: our main page only. A page of another origin that knows a
  // token still cannot write, as its request carries its own Origin.
  if (!policy.admits_page(policy.window_label, page_uri) ||
      (origin != nullptr && policy.origin() != origin)) {
    piece.refusal = json_reply(403, {{"error", "access denied"}});
    return piece;
  }
  if (method != "POST") {
    piece.refusal = json_reply(405, {{"error", "POST only"}});
    return piece;
  }
  const size_t question = rest.find('?');
  // For "abc?offset=4096&last=1" the token is "abc", the offset 4096 and the piece is the last.
  // Any other value of "last", or none, means that more pieces follow.
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
  piece.token = std::string(rest.substr(0, question));
  piece.last = query_value(query, "last") == "1";
  const auto offset = parse_count(query_value(query, "offset").value_or(""));
  if (!offset) {
    piece.refusal = json_reply(400, {{"error", "missing offset"}});
    return piece;
  }
  piece.offset = *offset;
  return piece;
}

SchemeReply DesktopController::write_save_piece(const SavePiece& piece,
                                                const BodyReader& read_body) {
  SaveSessions& saves = commands_.saves();
  // Any failure here ends the whole save: the temporary file goes, and a later piece with the same
  // token gets 404.
  const auto fail = [&](int status, const std::string& message) {
    saves.abort(piece.token);
    return json_reply(status, {{"error", message}});
  };
  const auto save = saves.find(piece.token);
  if (!save) return fail(404, "unknown save");
  // The offset must equal the bytes written so far: after a first piece of 4096 bytes the next one
  // must say 4096. A repeated or skipped piece would otherwise put bytes in the wrong place, as
  // writes only append.
  if (save->written() != piece.offset) return fail(400, "piece out of order");
  std::string buffer(kBodyBlock, '\0');
  // The body passes through one buffer of fixed size, so memory use does not grow with the piece.
  // A count of 0 marks the end.
  for (;;) {
    const auto got = read_body(buffer.data(), buffer.size());
    if (const auto* error = std::get_if<std::string>(&got)) return fail(500, *error);
    const size_t n = std::get<size_t>(got);
    if (n == 0) break;
    if (auto failure = save->write(buffer.data(), n)) return fail(500, *failure);
  }
  // An empty last piece is valid: the loop writes nothing and the save is still finished.
  if (!piece.last) return json_reply(200, json::object());
  const CommandResult placed = saves.finish(piece.token);
  // `fail` is not needed here, because finish has already dropped the entry and removed the
  // temporary file.
  if (const auto* error = std::get_if<HostCommandError>(&placed)) {
    return json_reply(500, {{"error", error->message}});
  }
  return json_reply(200, {{"path", std::get<json>(placed)}});
}

// ---- the window -----------------------------------------------------------------------------

std::string DesktopController::origin() const { return context_.access_policy().origin(); }

std::string DesktopController::start_uri() const {
  return origin() + "/" + context_.main_window().start_page;
}

std::string DesktopController::page_pattern() const { return origin() + "/*"; }

NavigationDecision DesktopController::decide_navigation(std::string_view uri, NavigationKind kind,
                                                        bool user_initiated) const {
  const std::string scheme = scheme_of(uri);
  // A new window asked for one of our own addresses is loaded in the existing window instead.
  if (scheme == context_.access_policy().scheme) {
    return kind == NavigationKind::new_window ? NavigationDecision::load_in_window
                                              : NavigationDecision::allow;
  }
  // These schemes pass as plain navigation only. Asked for as a new window, they fall through to
  // ignore.
  if (kind == NavigationKind::navigation &&
      (scheme == "about" || scheme == "blob" || scheme == "data")) {
    return NavigationDecision::allow;
  }
  // The window never leaves the app: links elsewhere open in the system's handler, and only
  // when the user asked for them.
  user_initiated = user_initiated || kind == NavigationKind::new_window;
  // A clicked https link opens outside, while a script's navigation to the same address is
  // ignored. Other schemes, such as "file", are ignored even after a click.
  if (user_initiated && (scheme == "http" || scheme == "https" || scheme == "mailto")) {
    return NavigationDecision::open_outside;
  }
  return NavigationDecision::ignore;
}

bool DesktopController::grants_permission(PermissionKind kind, std::string_view page_uri) const {
  // Notifications and the camera (the QR reader) are granted to our own pages in the main window;
  // everything else is denied. Our pages hold no frames of another origin.
  return kind != PermissionKind::other &&
         context_.access_policy().admits_page(context_.access_policy().window_label, page_uri);
}

std::optional<std::string> DesktopController::accept_drop(int x, int y,
                                                          const std::vector<DroppedPath>& files) {
  json list = json::array();
  for (const DroppedPath& file : files) {
    // A type the system could not tell is no type for the page, as with a browser's own drops.
    const std::string type = file.mime_type == "application/octet-stream" ? "" : file.mime_type;
    // The page gets the token and the size; it reads the bytes it needs later, by range.
    const std::string token = commands_.drops().add(file.path, type, file.size);
    commands_.media().remember_file(file.path);
    // The path of "url" starts with kDropPathPrefix, so route_request recognises it as a dropped
    // file when the page fetches it.
    list.push_back({{"token", token},
                    {"url", origin() + std::string(kDropPathPrefix) + token},
                    {"name", file.display_name},
                    {"type", type},
                    {"size", file.size},
                    {"lastModified", file.modified_ms}});
  }
  if (list.empty()) return std::nullopt;
  // dump replaces invalid UTF-8, so a display name with stray bytes does not make the whole drop
  // fail.
  return dump({{"x", x}, {"y", y}, {"files", list}});
}

// Only the media jobs learn of a chosen file; unlike a dropped one, it gets no token here.
void DesktopController::remember_chosen_file(const std::filesystem::path& path) {
  commands_.media().remember_file(path);
}

std::optional<std::filesystem::path> DesktopController::download_destination(
    std::string_view suggested_name) const {
  const auto folder = commands_.shell().downloads_dir();
  if (!folder) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  // A suggestion without a usable last component, such as "" or "../", becomes "download".
  const std::string name = final_name_component(suggested_name).value_or("download");
  for (unsigned attempt = 0;; ++attempt) {
    auto target = first_free_path(*folder, name, attempt);
    if (!std::filesystem::exists(target, error)) return target;
  }
}

}  // namespace zelto
