/*
 * Builds and runs the host that main() sets up once this process owns the single instance. Host
 * owns the main window; the command channel, handover server and tray are made as Qt children of
 * the Host, so they go when it does. set_up() wires everything and first loads the private
 * origin's root. Links from the first launch and from later launches both go through
 * deliver_launch_args(), which hands them to the pending-link logic. Every finished page load then
 * flushes that logic into the window.
 */
#include "setup.h"

#include <QApplication>
#include <QDir>
#include <QWebEngineView>

#include "app/app_icon.h"
#include "core/app_identity.h"
#include "core/launch_args.h"
#include "core/log.h"
#include "os/linux/scheme_registration.h"
#include "shell/command_channel.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/tray.h"
#include "shell/web_page.h"

namespace kestrine::app {

// Adds the current directory to what a second launch sends over; arguments that cannot travel are
// logged and left out.
core::Handover handover_for(const std::vector<std::string>& args) {
  auto launch = core::handover_for(args, QDir::currentPath().toStdString());
  if (!launch.dropped.empty()) core::log_line("dropped this launch's arguments: " + launch.dropped);
  return std::move(launch.handover);
}

Host::Host(QWebEngineProfile& profile, core::PendingLink& pending, const core::CommandDispatcher& dispatcher)
    : pending_(pending), window_(std::make_unique<shell::MainWindow>(&profile)) {
  // The channel is given this Host as its parent, so Qt deletes it with the Host. It is installed
  // here, before set_up() loads any page.
  channel_ = new shell::CommandChannel(dispatcher, *window_->page(), this);
  shell::install_command_channel(*window_->page(), *channel_);
  // The connection uses this Host as its context, so it ends when the Host is destroyed.
  connect(window_->page(), &QWebEnginePage::loadFinished, this, &Host::on_page_load);
}

Host::~Host() = default;

core::Result<std::unique_ptr<Host>> Host::set_up(QWebEngineProfile& profile, core::PendingLink& pending,
                                                 const core::CommandDispatcher& dispatcher,
                                                 const QString& socket_path) {
  // Owned by a unique_ptr from the start, so an early error return below destroys the half-built
  // Host and its children.
  std::unique_ptr<Host> host(new Host(profile, pending, dispatcher));

  const auto folders = os::user_folders_from_environment();
  const auto registered =
      folders ? os::register_desktop_entry(folders.value(), QApplication::applicationFilePath().toStdString(),
                                           icon_images())
              : core::Result<void>(folders.error());
  // A failed desktop-entry registration is only logged; set-up goes on.
  if (!registered) core::log_line("could not register Kestrine's desktop entry: " + registered.error().message);

  host->server_ = new shell::HandoverServer(host.get());
  // The lambda's raw pointer is only used while the Host lives, because the Host is both the
  // server's parent and the connection's context.
  connect(host->server_, &shell::HandoverServer::received, host.get(),
          [raw = host.get()](const core::Handover& handover) { raw->deliver_launch_args(handover.args); });
  // Unlike the desktop entry, failing to listen stops set-up, and the error reaches main().
  if (auto listening = host->server_->listen(socket_path); !listening) {
    return core::fail("could not listen for second launches: " + listening.error().message);
  }

  auto tray = shell::Tray::create(*host->window_, host.get());
  if (!tray) return tray.error();
  host->tray_ = tray.value();

  host->window_->show();
  // The page is loaded only after the window is shown and everything above is in place. The
  // address is the private origin followed by "/".
  host->window_->view()->load(QUrl(QString::fromUtf8(core::kPrivateOrigin.data(), core::kPrivateOrigin.size()) +
                                   QLatin1Char('/')));
  return host;
}

QWidget& Host::main_window() { return *window_; }

void Host::deliver_launch_args(const std::vector<std::string>& args) {
  const core::LaunchArgs launch = core::read_launch_args(args);
  // The result of deliver_link is discarded; what it does with a page that has not loaded yet is
  // left to the pending-link logic.
  if (launch.request == core::LaunchRequest::DeliverLink) {
    (void)core::deliver_link(pending_, window_.get(), launch.detail);
  } else if (launch.request == core::LaunchRequest::RejectLink) {
    core::log_line("dropped a link: " + launch.detail);
  }
  // The window comes forward for every launch, including one with no link or a rejected link.
  window_->show();
  window_->unminimise();
  window_->focus();
}

void Host::on_page_load() {
  // Logs only the first finished load, while the flush below runs after every load, reloads
  // included.
  if (!first_load_reported_) {
    first_load_reported_ = true;
    core::log_debug("first page load finished");
  }
  (void)core::flush_pending_link(pending_, *window_);
}

}  // namespace kestrine::app
