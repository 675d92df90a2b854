#include "shell/quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrine::shell {
namespace {

// The handler may only do async-signal-safe work: it writes the signal's number into a socket
// pair, and the event loop reads it on the main thread.
int signal_pipe[2] = {-1, -1};

void on_signal(int number) {
  const int saved_errno = errno;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const auto written = ::write(signal_pipe[0], &byte, 1);
  errno = saved_errno;
}

}  // namespace

core::Result<void> quit_on_termination_signals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signal_pipe) != 0) {
    return core::fail(std::string("could not watch for termination signals: ") + std::strerror(errno));
  }
  auto* notifier = new QSocketNotifier(signal_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte = 0;
    while (::read(signal_pipe[1], &byte, 1) == 1) {
    }
    QCoreApplication::quit();
  });

  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    if (::sigaction(number, &action, nullptr) != 0) {
      return core::fail(std::string("could not watch for termination signals: ") + std::strerror(errno));
    }
  }
  return {};
}

}  // namespace kestrine::shell
