// The bench's yardstick: the least a Qt WebEngine window needs to show the client's shell page
// from a private scheme. It serves the client's files straight from disk and prints
// "first page load finished" on standard error at its first page-load notification.
//
//   kestrine_bare_webengine <client dist folder>
#include <QApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <cstdio>

namespace {

class DiskHandler final : public QWebEngineUrlSchemeHandler {
 public:
  explicit DiskHandler(QString root) : root_(std::move(root)) {}

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    QString path = job->requestUrl().path();
    if (path.isEmpty() || path == QLatin1String("/")) path = QStringLiteral("/index.html");
    auto* file = new QFile(root_ + path, job);
    if (!file->open(QIODevice::ReadOnly)) {
      file->setFileName(root_ + QStringLiteral("/index.html"));
      file->open(QIODevice::ReadOnly);
    }
    job->reply(QMimeDatabase().mimeTypeForFile(file->fileName()).name().toUtf8(), file);
  }

 private:
  QString root_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrine_bare_webengine <client dist folder>\n");
    return 2;
  }
  QWebEngineUrlScheme scheme("bare-app");
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);

  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  QWebEngineProfile profile(QStringLiteral("bare"));
  DiskHandler handler(QString::fromLocal8Bit(argv[1]));
  profile.installUrlSchemeHandler("bare-app", &handler);

  QWebEngineView view;
  auto* page = new QWebEnginePage(&profile, &view);
  view.setPage(page);
  bool reported = false;
  QObject::connect(page, &QWebEnginePage::loadFinished, [&reported] {
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "first page load finished\n");
    std::fflush(stderr);
  });
  view.resize(1180, 820);
  view.show();
  view.load(QUrl(QStringLiteral("bare-app://bare/")));
  return application.exec();
}
