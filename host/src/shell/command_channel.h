// The page-to-host channel of the main window: a QWebChannel in an isolated world carries
// requests to the command dispatcher and its replies back to the page.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "core/command_dispatcher.h"

class QWebChannel;

namespace kestrine::shell {

class WebPage;

class CommandChannel final : public QObject {
  Q_OBJECT

 public:
  CommandChannel(const core::CommandDispatcher& dispatcher, WebPage& page, QObject* parent = nullptr);

  // Called by the isolated-world script; the answer comes back through replied().
  Q_INVOKABLE void invoke(const QString& id, const QString& request);

 signals:
  void replied(const QString& id, const QString& reply);

 private:
  void send_reply(const QString& id, const nlohmann::json& reply);

  const core::CommandDispatcher& dispatcher_;
  WebPage& page_;
  // Commands get threads of their own: a keyring prompt nobody answers or a long download must not
  // hold up the others, as it could on the shared pool (one thread per core). Declared last, so it
  // drains before anything a running command uses goes away.
  QThreadPool workers_;
};

// Puts the bridge scripts into every page the view loads and attaches the channel.
void install_command_channel(WebPage& page, CommandChannel& channel);

}  // namespace kestrine::shell
