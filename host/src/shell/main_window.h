// The main window "main": its whole content is the web view showing the client. Closing it only
// hides it; the tray's "Quit" ends the process.
#pragma once

#include <QWidget>

#include "core/pending_link.h"

class QWebEngineView;
class QWebEngineProfile;

namespace kestrine::shell {

class WebPage;

class MainWindow final : public QWidget, public core::LinkWindow {
  Q_OBJECT

 public:
  MainWindow(QWebEngineProfile* profile, QWidget* parent = nullptr);

  [[nodiscard]] WebPage* page() const { return page_; }
  [[nodiscard]] QWebEngineView* view() const { return view_; }

  // Runs `script` in the page's main world. Safe from any thread.
  void evaluate_script(std::string script) override;
  void show() override;
  void unminimise() override;
  void focus() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWebEngineView* view_;
  WebPage* page_;
};

}  // namespace kestrine::shell
