/*
 * Builds the main window around one web view and its page, sized and titled from the main window
 * description. It also carries out the link-window operations. Each operation is posted through
 * on_gui_thread, so a caller on another thread reaches the widget only on the widget's own thread.
 * Closing the window hides it instead of destroying it.
 */
#include "main_window.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "core/app_identity.h"
#include "web_page.h"

namespace kestrine::shell {

namespace {

template <class F>
void on_gui_thread(QObject* target, F&& work) {
  // AutoConnection runs the work immediately when called on the target's thread and queues it
  // otherwise.
  QMetaObject::invokeMethod(target, std::forward<F>(work), Qt::AutoConnection);
}

}  // namespace

MainWindow::MainWindow(QWebEngineProfile* profile, QWidget* parent)
    : QWidget(parent), view_(new QWebEngineView(this)), page_(new WebPage(profile, view_)) {
  const auto& description = core::kMainWindow;
  setObjectName(QString::fromUtf8(description.label.data(), description.label.size()));
  setWindowTitle(QString::fromUtf8(description.title.data(), description.title.size()));
  resize(description.width, description.height);
  setMinimumSize(description.min_width, description.min_height);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->setPage(page_);
}

void MainWindow::evaluate_script(std::string script) {
  on_gui_thread(this, [this, script = std::move(script)] { page_->runJavaScript(QString::fromStdString(script)); });
}

void MainWindow::show() {
  on_gui_thread(this, [this] { QWidget::show(); });
}

void MainWindow::unminimise() {
  on_gui_thread(this, [this] {
    // Clears only the minimised bit, so a maximised or full-screen state survives.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  });
}

void MainWindow::focus() {
  on_gui_thread(this, [this] {
    raise();
    activateWindow();
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window, view and page alive; hide() only takes it off screen.
  event->ignore();
  hide();
}

}  // namespace kestrine::shell
