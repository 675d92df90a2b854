/*
 * Carries page requests from the QWebChannel to the command dispatcher and returns each reply
 * through the replied() signal. invoke() prepares a call tagged with the main window's label and
 * the page's current URL. A refusal or a main-thread command is answered at once; any other
 * command runs on the channel's own thread pool, and its reply is posted back to the channel's
 * thread, where it is skipped if the channel no longer exists. install_command_channel registers
 * the channel as kestrineHost in the application world and adds the bridge scripts at document
 * creation, top frame only.
 */
#include "command_channel.h"

#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "core/app_identity.h"
#include "web_page.h"

namespace kestrine::shell {

namespace {

// Enough for every command the page can have running at once (a few storage calls and an update).
constexpr int kCommandThreads = 8;

QString resource_text(const QString& path) {
  QFile file(path);
  // A missing built-in resource aborts the process through qFatal; an empty script is never
  // injected.
  if (!file.open(QIODevice::ReadOnly)) qFatal("missing resource %s", qPrintable(path));
  return QString::fromUtf8(file.readAll());
}

QWebEngineScript document_script(const QString& name, const QString& source, quint32 world) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(world);
  // Top frame only, so embedded frames get neither bridge script.
  script.setRunsOnSubFrames(false);
  return script;
}

}  // namespace

CommandChannel::CommandChannel(const core::CommandDispatcher& dispatcher, WebPage& page, QObject* parent)
    : QObject(parent), dispatcher_(dispatcher), page_(page) {
  workers_.setMaxThreadCount(kCommandThreads);
}

void CommandChannel::invoke(const QString& id, const QString& request) {
  // The caller identity given to prepare() is the main window's label plus the page's current URL,
  // fully encoded.
  const std::string page_url = page_.url().toString(QUrl::FullyEncoded).toStdString();
  const std::string request_text = request.toStdString();
  auto call = dispatcher_.prepare({core::kMainWindow.label, page_url}, request_text);
  if (!call) {
    send_reply(id, core::CommandDispatcher::refusal(call.error()));
    return;
  }
  if (call->command->affinity == core::Affinity::MainThread) {
    send_reply(id, core::CommandDispatcher::run(call.value()));
    return;
  }
  // QPointer lets the worker tell whether the channel was destroyed while the command ran. The
  // queued invokeMethod with self as context makes replied() fire on the channel's thread, not the
  // worker's.
  workers_.start([self = QPointer(this), id, call = std::move(call.value())] {
    nlohmann::json reply = core::CommandDispatcher::run(call);
    QMetaObject::invokeMethod(
        self, [self, id, reply = std::move(reply)] {
          if (self) self->send_reply(id, reply);
        },
        Qt::QueuedConnection);
  });
}

void CommandChannel::send_reply(const QString& id, const nlohmann::json& reply) {
  // error_handler_t::replace swaps invalid UTF-8 in reply strings for replacement characters, so
  // dump() does not throw.
  emit replied(id, QString::fromStdString(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

void install_command_channel(WebPage& page, CommandChannel& channel) {
  auto* web_channel = new QWebChannel(&page);
  web_channel->registerObject(QStringLiteral("kestrineHost"), &channel);
  // The transport is exposed only in the application world, so the host object is reachable from
  // the isolated script and not from the page's own world.
  page.setWebChannel(web_channel, QWebEngineScript::ApplicationWorld);

  QWebEngineScriptCollection& scripts = page.scripts();
  // qwebchannel.js is prepended so the QWebChannel client exists in the isolated world before
  // isolated_world.js uses it.
  scripts.insert(document_script(
      QStringLiteral("kestrine-bridge-isolated"),
      resource_text(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + resource_text(QStringLiteral(":/bridge/isolated_world.js")),
      QWebEngineScript::ApplicationWorld));
  scripts.insert(document_script(QStringLiteral("kestrine-bridge-main"),
                                 resource_text(QStringLiteral(":/bridge/main_world.js")),
                                 QWebEngineScript::MainWorld));
}

}  // namespace kestrine::shell
