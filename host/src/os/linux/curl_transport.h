// The updater's HTTPS requests over libcurl: one blocking GET at a time per call, safe to use from
// worker threads.
#pragma once

#include <filesystem>
#include <optional>

#include "core/updater.h"

namespace kestrine::os::linux_os {

struct CurlTransportOptions {
  // Certificate authorities to trust instead of the system's (a test CA); none in the product.
  std::optional<std::filesystem::path> ca_file;
  // Plain http is only ever allowed to loopback addresses in test builds; the updater checks the
  // address itself, and this keeps libcurl from speaking anything else (redirects stay on https).
  core::PlainHttp plain_http = core::PlainHttp::Refused;
};

class CurlTransport final : public core::UpdateTransport {
 public:
  explicit CurlTransport(CurlTransportOptions options = {});

  [[nodiscard]] core::Result<core::HttpAnswer> get(std::string_view url, std::string_view accept,
                                                   std::size_t max_bytes) override;

 private:
  CurlTransportOptions options_;
};

}  // namespace kestrine::os::linux_os
