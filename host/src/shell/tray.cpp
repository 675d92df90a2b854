/*
 * Creates the tray icon and its two-item menu for the main window, and routes each menu choice by
 * item id. create() refuses to build the tray when the application has no window icon, because the
 * tray icon reuses it. The menu is parented to the window and the icon to the tray.
 */
#include "tray.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "core/app_identity.h"
#include "core/log.h"
#include "main_window.h"

namespace kestrine::shell {

core::Result<Tray*> Tray::create(MainWindow& window, QObject* parent) {
  if (QApplication::windowIcon().isNull()) return core::fail("the application has no default window icon");
  return new Tray(window, parent);
}

Tray::Tray(MainWindow& window, QObject* parent)
    : QObject(parent), window_(window), menu_(new QMenu(&window)), icon_(new QSystemTrayIcon(this)) {
  // Each item carries its id as its object name, and the lambda holds its own copy of the id for
  // on_menu_item.
  for (const auto& [id, label] : {std::pair{"show", "Open Kestrine"}, std::pair{"quit", "Quit"}}) {
    QAction* item = menu_->addAction(QString::fromUtf8(label));
    item->setObjectName(QString::fromUtf8(id));
    connect(item, &QAction::triggered, this, [this, id = QString::fromUtf8(id)] { on_menu_item(id); });
  }
  icon_->setIcon(QApplication::windowIcon());
  icon_->setToolTip(QString::fromUtf8(core::kProductName.data(), core::kProductName.size()));
  // A context menu opens on the secondary click; nothing is bound to clicks on the icon itself.
  icon_->setContextMenu(menu_);
  // The icon is shown even without a tray; the missing tray only produces a log line.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    core::log_line("no system tray is available yet; the Kestrine icon appears when one starts");
  }
  icon_->show();
}

void Tray::on_menu_item(const QString& id) {
  if (id == QLatin1String("show")) {
    window_.show();
    window_.focus();
  } else if (id == QLatin1String("quit")) {
    // Ends the event loop with status 0; closing the window would only hide it.
    QApplication::exit(0);
  }
}

}  // namespace kestrine::shell
