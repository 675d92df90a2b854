// The private origin kestrine-app://kestrine, answered from the embedded client files.
#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "core/asset_table.h"

namespace kestrine::shell {

// Must run before the QApplication exists: the engine reads scheme registrations once.
void register_private_scheme();

class AssetSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  explicit AssetSchemeHandler(const core::AssetTable& assets, QObject* parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  const core::AssetTable& assets_;
};

}  // namespace kestrine::shell
