// The set-up step and what it leaves running: the main window with its policies and command
// channel, the desktop entry (launcher and kestrine:// handler), the second-launch listener and the tray.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "core/command_dispatcher.h"
#include "core/handover.h"
#include "core/pending_link.h"
#include "core/result.h"

class QWebEngineProfile;
class QWidget;

namespace kestrine::shell {
class CommandChannel;
class HandoverServer;
class MainWindow;
class Tray;
}  // namespace kestrine::shell

namespace kestrine::app {

// This launch's arguments and working directory as a second launch sends them; arguments that
// cannot travel are left out with a line on standard error.
[[nodiscard]] core::Handover handover_for(const std::vector<std::string>& args);

class Host final : public QObject {
  Q_OBJECT

 public:
  [[nodiscard]] static core::Result<std::unique_ptr<Host>> set_up(QWebEngineProfile& profile,
                                                                  core::PendingLink& pending,
                                                                  const core::CommandDispatcher& dispatcher,
                                                                  const QString& socket_path);
  ~Host() override;

  // A launch's argument list: a kestrine:// link is delivered, then the window comes forward.
  void deliver_launch_args(const std::vector<std::string>& args);

  // The main window, for the window commands of the page's title bar.
  [[nodiscard]] QWidget& main_window();

 private:
  Host(QWebEngineProfile& profile, core::PendingLink& pending, const core::CommandDispatcher& dispatcher);

  void on_page_load();

  core::PendingLink& pending_;
  std::unique_ptr<shell::MainWindow> window_;
  shell::CommandChannel* channel_ = nullptr;
  shell::HandoverServer* server_ = nullptr;
  shell::Tray* tray_ = nullptr;
  bool first_load_reported_ = false;
};

}  // namespace kestrine::app
