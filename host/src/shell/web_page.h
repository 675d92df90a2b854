// The main window's page: nothing opens inside the application, the main frame stays on the
// private origin, and only that origin gets camera, microphone, location and notifications.
#pragma once

#include <QWebEnginePage>

namespace kestrine::shell {

class WebPage final : public QWebEnginePage {
  Q_OBJECT

 public:
  explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

 protected:
  QWebEnginePage* createWindow(WebWindowType type) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;

 private:
  void answer_permission(const QUrl& origin, Feature feature);
};

}  // namespace kestrine::shell
