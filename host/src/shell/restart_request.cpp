#include "shell/restart_request.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kestrine::shell {

void RestartRequest::request(std::filesystem::path executable) {
  {
    std::lock_guard lock(mutex_);
    executable_ = std::move(executable);
  }
  // Queued, so that the loop ends from the main thread; replies posted after this are not sent.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                            Qt::QueuedConnection);
}

std::optional<std::filesystem::path> RestartRequest::requested() const {
  std::lock_guard lock(mutex_);
  return executable_;
}

}  // namespace kestrine::shell
