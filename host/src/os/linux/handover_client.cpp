/*
 * Sends one message to a running instance over a Unix stream socket and waits for a one-byte
 * acknowledgement. send_handover returns NobodyListening when no one accepts the connection and
 * Sent once kHandoverAck arrives. Any other outcome is an error.
 */
#include "handover_client.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/handover.h"

namespace kestrine::os {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

std::string system_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

core::Result<Connect> send_handover(const std::filesystem::path& socket_path, const std::string& message,
                                    std::chrono::milliseconds ack_timeout) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socket_path.string();
  // sun_path also needs room for the terminating null, so a path of exactly its size is refused.
  if (path.size() >= sizeof address.sun_path) return core::fail("the instance socket path is too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

  Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return core::fail(system_error("socket"));
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno == ENOENT || errno == ECONNREFUSED) return Connect::NobodyListening;
    return core::fail(system_error("connect"));
  }
  for (std::size_t sent = 0; sent < message.size();) {
    // MSG_NOSIGNAL makes a peer that closed early give an error here instead of a SIGPIPE that
    // ends this process.
    const ssize_t n = ::send(socket.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte send also counts as failure, so the loop cannot spin without progress.
    if (n <= 0) return core::fail(system_error("send"));
    sent += static_cast<std::size_t>(n);
  }
  pollfd ready{socket.get(), POLLIN, 0};
  int polled;
  do {
    // After an interruption, poll restarts with the full timeout; a result of zero means no
    // acknowledgement arrived in time.
    polled = ::poll(&ready, 1, static_cast<int>(ack_timeout.count()));
  } while (polled < 0 && errno == EINTR);
  if (polled <= 0) return core::fail("the running Kestrine did not answer");
  char ack = 0;
  if (::recv(socket.get(), &ack, 1, 0) != 1 || ack != core::kHandoverAck) {
    return core::fail("the running Kestrine closed the hand-over without answering");
  }
  return Connect::Sent;
}

}  // namespace kestrine::os
