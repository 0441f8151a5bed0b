// Single instance per user and identifier: an flock on a file in the user's runtime directory
// decides who is first (the kernel drops it when the holder dies, so a crash leaves no stale
// lock); the first instance listens on a Unix socket next to it, and later launches send their
// working directory and arguments there, wait for the acknowledgement and exit.

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/logging.hpp"
#include "platform/platform.hpp"

namespace zelto::gtk {
namespace {

// Checked before each read, not after, so a message may pass 1048576 bytes by less than one
// 4096-byte buffer.
constexpr size_t kMaxMessageBytes = 1 << 20;

// Owns one descriptor and closes it on destruction. A negative value means empty, which is also
// how a failed open, socket or accept4 arrives, so the bool test covers those errors.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Leaves -1 in the source, so the descriptor is closed once, by its last owner.
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

sockaddr_un socket_address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; with the zeroed struct above, the path
  // always ends in a null byte.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

// Splits the timeout into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. The limit
// applies to each send or receive call, not to the exchange as a whole.
void set_timeouts(int fd, std::chrono::milliseconds timeout) {
  timeval tv{static_cast<time_t>(timeout.count() / 1000),
             static_cast<suseconds_t>((timeout.count() % 1000) * 1000)};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// send may take only part of the data, so the view shrinks until it is empty. MSG_NOSIGNAL turns a
// vanished peer into an error return instead of a SIGPIPE that would end the process.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// End of stream, a timeout and an error all end the loop alike, and the caller gets whatever
// arrived until then.
std::string read_until_eof(int fd) {
  std::string data;
  char buffer[4096];
  while (data.size() < kMaxMessageBytes) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

// Represents being the first instance: while it lives, the lock is held and launches are accepted
// from the main loop.
class SocketInstanceGuard final : public platform::InstanceGuard {
 public:
  SocketInstanceGuard(FileDescriptor lock, FileDescriptor listener, std::string socket_path)
      : lock_(std::move(lock)),
        listener_(std::move(listener)),
        socket_path_(std::move(socket_path)) {
    // The source keeps a raw pointer to this object, so the destructor has to remove it before the
    // members go.
    source_ = g_unix_fd_add(listener_.get(), G_IO_IN, &SocketInstanceGuard::on_incoming, this);
  }

  ~SocketInstanceGuard() override {
    // The socket file is removed while the lock is still held. Members are destroyed in reverse
    // order, so lock_ goes last and a successor cannot have its new socket deleted here.
    if (source_ != 0) g_source_remove(source_);
    ::unlink(socket_path_.c_str());
  }

  void set_activation_handler(ActivationHandler handler) override { handler_ = std::move(handler); }

 private:
  static gboolean on_incoming(int, GIOCondition, gpointer data) {
    auto* self = static_cast<SocketInstanceGuard*>(data);
    // The listener is non-blocking, so a client that has already gone makes accept4 fail at once
    // instead of stalling the main loop. The accepted socket does block, hence the timeouts.
    FileDescriptor client(::accept4(self->listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client) return G_SOURCE_CONTINUE;
    set_timeouts(client.get(), std::chrono::milliseconds(1000));
    const std::string message = read_until_eof(client.get());
    // Acknowledged before parsing and before the handler, so the sender can exit without waiting
    // for what the activation does.
    write_all(client.get(), "ok\n");
    // With exceptions off, malformed text yields a value that is not an object. The handler then
    // still runs, with an empty directory and no arguments.
    const auto launch = nlohmann::json::parse(message, nullptr, false);
    std::string cwd;
    std::vector<std::string> args;
    if (launch.is_object()) {
      if (launch.contains("cwd") && launch["cwd"].is_string()) cwd = launch["cwd"];
      if (launch.contains("args") && launch["args"].is_array()) {
        for (const auto& arg : launch["args"]) {
          if (arg.is_string()) args.push_back(arg);
        }
      }
    }
    if (self->handler_) self->handler_(cwd, args);
    return G_SOURCE_CONTINUE;
  }

  FileDescriptor lock_;
  FileDescriptor listener_;
  std::string socket_path_;
  guint source_ = 0;
  ActivationHandler handler_;
};

// Sends the launch to the running instance; retries briefly while it is still starting.
bool forward_launch(const std::string& socket_path, const std::string& message) {
  // Retries every 25 ms for up to 800 ms, roughly 32 attempts, because the first instance takes
  // the lock before it starts listening.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  const sockaddr_un address = socket_address(socket_path);
  do {
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return false;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      set_timeouts(fd.get(), std::chrono::milliseconds(800));
      // Once connected there is no further retry: a failed write or a missing acknowledgement is
      // final.
      if (!write_all(fd.get(), message)) return false;
      ::shutdown(fd.get(), SHUT_WR);
      // The shutdown above gives the receiver its end of stream. Without it, the receiver would
      // wait out its timeout before answering.
      return read_until_eof(fd.get()).starts_with("ok");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace
}  // namespace zelto::gtk

namespace zelto::platform {

// Ends in one of three ways: error is set, forwarded is true, or guard holds the lock and the
// listening socket. The caller must keep the guard for as long as it wants to stay the first
// instance.
InstanceClaim claim_single_instance(std::string_view identifier, const std::string& cwd,
                                    const std::vector<std::string>& args) {
  using gtk::FileDescriptor;
  InstanceClaim claim;
  const std::filesystem::path runtime_dir = g_get_user_runtime_dir();
  std::error_code error;
  std::filesystem::create_directories(runtime_dir, error);
  const std::string base = (runtime_dir / std::string(identifier)).string();
  const std::string lock_path = base + ".lock";
  const std::string socket_path = base + ".sock";

  FileDescriptor lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock) {
    claim.error = "cannot open " + lock_path + ": " + std::strerror(errno);
    return claim;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK, the sign of a running instance; other
  // errors are reported as failures.
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      claim.error = "cannot lock " + lock_path + ": " + std::strerror(errno);
      return claim;
    }
    // Arguments may hold bytes that are not UTF-8, on which dump would throw by default; the
    // replace handler substitutes them. A launch from /tmp with "a" sends
    // {"args":["a"],"cwd":"/tmp"}.
    const std::string message = nlohmann::json{{"cwd", cwd}, {"args", args}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!gtk::forward_launch(socket_path, message)) {
      log_message(LogLevel::warning, "the running instance did not answer");
    }
    // Another instance holds the lock either way: this launch ends here.
    claim.forwarded = true;
    return claim;
  }

  ::unlink(socket_path.c_str());  // left behind by a crashed instance
  FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const sockaddr_un address = gtk::socket_address(socket_path);
  // Evaluated left to right, so bind and listen run only after the step before has succeeded. On
  // failure, the local descriptors close on return, which also gives up the lock.
  if (!listener ||
      ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.get(), 8) != 0) {
    claim.error = "cannot listen on " + socket_path + ": " + std::strerror(errno);
    return claim;
  }
  ::chmod(socket_path.c_str(), 0600);
  claim.guard =
      std::make_unique<gtk::SocketInstanceGuard>(std::move(lock), std::move(listener), socket_path);
  return claim;
}

}  // namespace zelto::platform
