/*
 * Applies the page's policy. Every new-window request, and every main-frame navigation the policy
 * does not allow, is routed to open_outside. Feature permissions are granted only to the private
 * origin.
 */
#include "web_page.h"

#include <QWebEngineNewWindowRequest>

#include "core/url_text.h"
#include "core/window_policy.h"
#include "system_opener.h"

namespace kestrine::shell {

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [](QWebEngineNewWindowRequest& request) { open_outside(request.requestedUrl()); });
  connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebPage::answer_permission);
}

// Returning no page keeps any window request from opening inside the application.
QWebEnginePage* WebPage::createWindow(WebWindowType) { return nullptr; }

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool is_main_frame) {
  // Subframes navigate freely; only the main frame is held to the navigation policy.
  if (!is_main_frame) return true;
  if (core::main_frame_navigation(url.toString(QUrl::FullyEncoded).toStdString()) == core::Navigation::Allow) {
    return true;
  }
  open_outside(url);
  // Refused here after open_outside has applied the new-window policy, so the page stays where it
  // is.
  return false;
}

void WebPage::answer_permission(const QUrl& origin, Feature feature) {
  const bool ours = core::is_private_origin(origin.toString(QUrl::FullyEncoded).toStdString());
  setFeaturePermission(origin, feature, ours ? PermissionGrantedByUser : PermissionDeniedByUser);
}

}  // namespace kestrine::shell
