// Hands web and mail addresses to the system's default handler (browser, mail program).
#pragma once

#include <QUrl>

namespace kestrine::shell {

// Applies the new-window policy to one URL: opens http, https and mailto with the system,
// drops every other scheme. Failures go to standard error; the page is not told.
void open_outside(const QUrl& url);

}  // namespace kestrine::shell
