/*
 * Registers two main-thread commands that act on the given window. One hands the pointer drag in
 * progress to the window system through startSystemMove; the other switches between maximised and
 * normal size. Both answer null on success, and registration stops at the first failure.
 */
#include "shell/window_commands.h"

#include <QWidget>
#include <QWindow>

#include "core/command_access.h"

namespace kestrine::shell {

core::Result<void> register_window_commands(core::CommandDispatcher& dispatcher, QWidget& window) {
  core::Result<void> dragging = dispatcher.register_handler(
      core::kStartDragging,
      [&window](const nlohmann::json&) -> core::Result<nlohmann::json> {
        QWindow* handle = window.windowHandle();
        // Fails when the widget has no native window yet or when the window system does not start
        // the move.
        if (!handle || !handle->startSystemMove()) {
          return core::fail("the window system cannot move the window now");
        }
        return nlohmann::json(nullptr);
      },
      core::Affinity::MainThread);
  if (!dragging) return dragging;

  return dispatcher.register_handler(
      core::kToggleMaximize,
      [&window](const nlohmann::json&) -> core::Result<nlohmann::json> {
        if (window.isMaximized()) {
          window.showNormal();
        } else {
          window.showMaximized();
        }
        return nlohmann::json(nullptr);
      },
      core::Affinity::MainThread);
}

}  // namespace kestrine::shell
