/*
 * Opens a URL with the system's default handler only when the new-window policy answers
 * OpenWithSystem. Any other URL is dropped with a debug log line, and a failed open is logged as
 * well.
 */
#include "system_opener.h"

#include <QDesktopServices>

#include "core/log.h"
#include "core/window_policy.h"

namespace kestrine::shell {

void open_outside(const QUrl& url) {
  const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
  if (core::new_window_action(text) != core::ExternalAction::OpenWithSystem) {
    core::log_debug("dropped a new-window request for " + text);
    return;
  }
  if (!QDesktopServices::openUrl(url)) {
    core::log_line("could not open " + text + " in the browser: no handler accepted it");
  }
}

}  // namespace kestrine::shell
