// Kestrine's entry: the single-instance rule first, then the application, the parked link, the
// commands, the page-load handler and the set-up step; then the event loop.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QWebEngineProfile>
#include <cstdlib>
#include <memory>

#include "app/app_icon.h"
#include "app/commands.h"
#include "app/embedded_assets.h"
#include "app/engine_environment.h"
#include "app/setup.h"
#include "core/app_identity.h"
#include "core/log.h"
#include "os/linux/restart.h"
#include "os/linux/secret_service_store.h"
#include "shell/private_scheme.h"
#include "shell/quit_on_signal.h"
#include "shell/restart_request.h"
#include "shell/single_instance.h"

namespace {

using namespace kestrine;

void report_fatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    core::log_line("error while running the Kestrine desktop shell: " + message.toStdString());
    std::abort();
  }
  if (type != QtDebugMsg) core::log_line(message.toStdString());
}

// Everything that needs the application object, which must be gone before a restart.
int run_application(char* program, const std::vector<std::string>& args, const QString& socket_path,
                    shell::RestartRequest& restart) {
  qInstallMessageHandler(report_fatal);
  // Commands run on the global thread pool, which the application object drains as it goes: what
  // they use must be made before it and so outlive it.
  core::CommandDispatcher dispatcher;
  os::linux_os::SecretServiceStore store;
  // The engine reads switches from the application's arguments; ours are links, never switches.
  static int qt_argc = 1;
  static char* qt_argv[] = {program, nullptr};
  QApplication application(qt_argc, qt_argv);
  QApplication::setApplicationName(QString::fromUtf8(core::kProductName.data(), core::kProductName.size()));
  QApplication::setApplicationVersion(QString::fromUtf8(core::kVersion.data(), core::kVersion.size()));
  QApplication::setDesktopFileName(QString::fromUtf8(core::kAppIdentifier.data(), core::kAppIdentifier.size()));
  QApplication::setWindowIcon(app::application_icon());
  QApplication::setQuitOnLastWindowClosed(false);
  if (const auto watching = shell::quit_on_termination_signals(); !watching) core::log_line(watching.error().message);

  core::PendingLink pending;

  QWebEngineProfile profile(QStringLiteral("kestrine"));
  shell::AssetSchemeHandler assets(app::embedded_assets());
  profile.installUrlSchemeHandler(QByteArray::fromStdString(std::string(core::kPrivateScheme)), &assets);

  auto host = app::Host::set_up(profile, pending, dispatcher, socket_path);
  if (!host) {
    core::log_line(host.error().message);
    return 1;
  }
  if (const auto registered = app::register_commands(dispatcher, store, host.value()->main_window(), restart);
      !registered) {
    core::log_line("could not start Kestrine: " + registered.error().message);
    return 1;
  }
  host.value()->deliver_launch_args(args);
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  app::prepare_engine_environment();
  shell::register_private_scheme();

  const auto paths = shell::instance_paths();
  if (!paths) {
    core::log_line("could not start Kestrine: " + paths.error().message);
    return 1;
  }
  QLockFile lock(paths->lock);
  const auto start = shell::claim_or_hand_over(lock, paths.value(), app::handover_for(args));
  if (!start) {
    core::log_line("could not start Kestrine: " + start.error().message);
    return 1;
  }
  if (start.value() == shell::Start::HandedOver) return 0;

  shell::RestartRequest restart;
  const int code = run_application(argv[0], args, paths->socket, restart);
  // Everything has shut down; the installed build takes over this process.
  if (const auto executable = restart.requested()) {
    lock.unlock();
    const auto restarted = os::linux_os::exec_installed_build(*executable);
    core::log_line("could not start the updated Kestrine: " + restarted.error().message);
  }
  return code;
}
