// One Kestrine per user session. The first launch takes a lock file and then listens on a local
// socket; a later launch finds the lock taken, hands its arguments to the socket and exits.
//
// The lock, not the socket, decides who runs: two cold launches at once cannot both win, and a
// crashed instance leaves a lock whose process is gone (taken over) and a socket file that the
// new holder removes before listening.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

#include "core/handover.h"
#include "core/result.h"

namespace kestrine::shell {

struct InstancePaths {
  QString lock;
  QString socket;
};

// In $XDG_RUNTIME_DIR when it is set, else in a private folder under the temporary folder.
[[nodiscard]] core::Result<InstancePaths> instance_paths();

enum class Start { Primary, HandedOver };

// Runs before the QApplication exists. Primary: `lock` is held for the rest of the process.
// HandedOver: the running instance has the message and acknowledged it.
[[nodiscard]] core::Result<Start> claim_or_hand_over(QLockFile& lock, const InstancePaths& paths,
                                                     const core::Handover& handover);

// The running instance's end of the hand-over.
class HandoverServer final : public QObject {
  Q_OBJECT

 public:
  explicit HandoverServer(QObject* parent = nullptr);
  [[nodiscard]] core::Result<void> listen(const QString& socket_path);

 signals:
  void received(const core::Handover& handover);

 private:
  void accept();
  QLocalServer server_;
};

}  // namespace kestrine::shell
