// The addresses the updater may fetch from: the endpoint with its placeholders filled, and the
// rule that code only ever arrives over https (plain http only from this machine, in test builds).
#pragma once

#include <string>
#include <string_view>

#include "result.h"

namespace kestrine::core {

struct EndpointValues {
  std::string_view current_version;
  std::string_view target;  // "linux", "windows"
  std::string_view arch;    // "x86_64"
  std::string_view bundle_type;
};

// Replaces "{{current_version}}", "{{target}}", "{{arch}}" and "{{bundle_type}}".
[[nodiscard]] std::string fill_endpoint(std::string_view endpoint, const EndpointValues& values);

enum class PlainHttp { Refused, LoopbackOnly };

// Succeeds for an https address with a host, and for an http address on a loopback host when
// plain http is allowed there.
[[nodiscard]] Result<void> check_update_address(std::string_view url, PlainHttp plain_http);

}  // namespace kestrine::core
