// The tray icon: the application icon, tooltip "Kestrine", and a menu with "Open Kestrine" and
// "Quit" that opens on the secondary click only.
#pragma once

#include <QObject>

#include "core/result.h"

class QSystemTrayIcon;
class QMenu;

namespace kestrine::shell {

class MainWindow;

class Tray final : public QObject {
  Q_OBJECT

 public:
  // Fails when the application has no default window icon.
  [[nodiscard]] static core::Result<Tray*> create(MainWindow& window, QObject* parent);

  // The menu handler, by item id: "show", "quit", anything else does nothing.
  void on_menu_item(const QString& id);

 private:
  Tray(MainWindow& window, QObject* parent);

  MainWindow& window_;
  QMenu* menu_;
  QSystemTrayIcon* icon_;
};

}  // namespace kestrine::shell
