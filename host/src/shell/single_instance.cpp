/*
 * Decides which launch runs, and carries a later launch's hand-over to the one that does.
 * claim_or_hand_over keeps retrying the lock. While another process holds it, it tries to send the
 * encoded hand-over to that process's socket, giving up after the claim deadline. The lock holder
 * calls HandoverServer::listen; accept() then reads each connection's length header and body,
 * emits received() and answers with one acknowledgement byte. Both sides take their paths from
 * instance_paths(), so they meet at the same lock and socket.
 */
#include "single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QTimer>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/app_identity.h"
#include "core/log.h"
#include "os/linux/handover_client.h"

namespace kestrine::shell {

using namespace std::chrono_literals;

namespace {

// How long a later launch keeps retrying while the lock is held but the message is not delivered.
constexpr auto kClaimDeadline = 20s;
// Passed to send_handover as its timeout for each attempt.
constexpr auto kAckTimeout = 15s;
// A connection that has not delivered a whole message within 5 seconds is aborted, so a silent
// client cannot keep its socket open.
constexpr int kReadTimeoutMs = 5000;

core::Result<QString> private_folder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  // Used only when the variable is set and names a folder that exists.
  if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) return QString::fromLocal8Bit(runtime);
  const QString folder = QDir::tempPath() + QStringLiteral("/kestrine-") + QString::number(::getuid());
  ::mkdir(QFile::encodeName(folder).constData(), 0700);
  struct stat info {};
  // lstat rather than stat, so a symlink at the path fails S_ISDIR. Whether mkdir made the folder
  // or it already existed, it must be a directory owned by this user with no group or other
  // permission bits.
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::getuid() || (info.st_mode & 0077) != 0) {
    return core::fail(folder.toStdString() + " is not a private folder of this user");
  }
  return folder;
}

}  // namespace

core::Result<InstancePaths> instance_paths() {
  auto folder = private_folder();
  if (!folder) return folder.error();
  const QString base = folder.value() + QLatin1Char('/') + QString::fromUtf8(core::kAppIdentifier.data(),
                                                                             core::kAppIdentifier.size());
  // For example <folder>/<identifier>.lock and <folder>/<identifier>.sock, side by side.
  return InstancePaths{base + QStringLiteral(".lock"), base + QStringLiteral(".sock")};
}

core::Result<Start> claim_or_hand_over(QLockFile& lock, const InstancePaths& paths, const core::Handover& handover) {
  auto message = core::encode_handover(handover);
  if (!message) return message.error();
  // Age alone never makes the lock stale: only a holder that is no longer running does.
  lock.setStaleLockTime(0);
  const auto deadline = std::chrono::steady_clock::now() + kClaimDeadline;
  for (;;) {
    // tryLock(0) never waits; the loop does its own pacing.
    if (lock.tryLock(0)) return Start::Primary;
    // Any error other than the lock being held by another process ends the attempt.
    if (lock.error() != QLockFile::LockFailedError) {
      return core::fail("could not take the single-instance lock " + paths.lock.toStdString());
    }
    auto sent = os::send_handover(QFile::encodeName(paths.socket).toStdString(), message.value(), kAckTimeout);
    // An error from send_handover ends the claim instead of retrying.
    if (!sent) return sent.error();
    if (sent.value() == os::Connect::Sent) return Start::HandedOver;
    // A result other than Sent leaves the message undelivered; the loop tries the lock again in
    // case the holder has exited meanwhile.
    if (std::chrono::steady_clock::now() > deadline) {
      return core::fail("another Kestrine holds the lock but does not answer");
    }
    // With 50 ms pauses the 20-second deadline allows at most about 400 rounds, fewer when sends
    // take time.
    std::this_thread::sleep_for(50ms);
  }
}

HandoverServer::HandoverServer(QObject* parent) : QObject(parent), server_(this) {
  // UserAccessOption limits the socket file to the current user.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &HandoverServer::accept);
}

core::Result<void> HandoverServer::listen(const QString& socket_path) {
  // Only the lock holder gets here, so a socket file left at the path belongs to a dead instance.
  QLocalServer::removeServer(socket_path);
  if (!server_.listen(socket_path)) return core::fail(server_.errorString().toStdString());
  return {};
}

void HandoverServer::accept() {
  // Drains every pending connection, since one newConnection signal can stand for several.
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // The socket deletes itself once it disconnects, whether the client leaves, the timeout aborts
    // it or the acknowledgement has been sent.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The timer uses the socket as context, so it never fires for a socket that is already gone.
    QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
    // Kept across readyRead calls, which may each bring only part of the message: empty until the
    // header is read, then the body length.
    auto expected = std::make_shared<std::optional<std::uint32_t>>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, expected] {
      if (!*expected) {
        // Waits for more data until the whole header has arrived.
        if (socket->bytesAvailable() < static_cast<qint64>(core::kHandoverHeaderBytes)) return;
        auto length = core::handover_body_length(socket->read(core::kHandoverHeaderBytes).toStdString());
        if (!length) {
          core::log_line("ignored a second launch: " + length.error().message);
          socket->abort();
          return;
        }
        *expected = length.value();
      }
      // For example, a header announcing 120 bytes keeps returning here until all 120 are
      // buffered.
      if (socket->bytesAvailable() < static_cast<qint64>(**expected)) return;
      auto handover = core::decode_handover_body(socket->read(**expected).toStdString());
      if (!handover) {
        core::log_line("ignored a second launch: " + handover.error().message);
        socket->abort();
        return;
      }
      emit received(handover.value());
      // The acknowledgement is written only after received() has been emitted.
      socket->write(&core::kHandoverAck, 1);
      socket->disconnectFromServer();
    });
  }
}

}  // namespace kestrine::shell
