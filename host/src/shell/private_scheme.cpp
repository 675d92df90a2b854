/*
 * Registers the private scheme and serves its requests from the embedded asset table. A request
 * for any other host fails. The path, still percent-encoded, is resolved against the table, which
 * may fall back to the shell page. The asset is then decompressed and returned with a content type
 * taken from the resolved asset's path.
 */
#include "private_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "core/app_identity.h"
#include "core/asset_resolver.h"
#include "core/content_type.h"
#include "core/log.h"

namespace kestrine::shell {

void register_private_scheme() {
  QWebEngineUrlScheme scheme(QByteArray::fromStdString(std::string(core::kPrivateScheme)));
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // SecureScheme gives pages on this origin a secure context; CorsEnabled lets the origin take
  // part in CORS requests.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

AssetSchemeHandler::AssetSchemeHandler(const core::AssetTable& assets, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), assets_(assets) {}

void AssetSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String(core::kPrivateHost.data(), core::kPrivateHost.size())) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // Passed on still percent-encoded; resolve() decodes it and rejects malformed escapes.
  const std::string path = url.path(QUrl::FullyEncoded).toStdString();
  const auto resolved = core::resolve(assets_, path);
  if (!resolved) {
    core::log_debug("asset request failed for " + path + ": " + resolved.error().message);
    job->fail(QWebEngineUrlRequestJob::UrlInvalid);
    return;
  }
  if (resolved->how == core::Lookup::ShellFallback) {
    core::log_debug("asset not found, serving the shell page: " + path);
  }
  auto bytes = core::decompress(*resolved->asset);
  if (!bytes) {
    core::log_line(bytes.error().message);
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
    return;
  }
  // Parented to the job, so the buffer is freed together with the job.
  auto* body = new QBuffer(job);
  body->setData(QByteArray::fromStdString(bytes.value()));
  body->open(QIODevice::ReadOnly);
  // The type follows the resolved asset, not the request, so a fallback such as /join/abc is
  // served with the shell page's type.
  const std::string_view type = core::content_type(resolved->asset->path);
  job->reply(QByteArray(type.data(), static_cast<qsizetype>(type.size())), body);
}

}  // namespace kestrine::shell
