// A second launch's argument list, as the running instance receives it. The input is the argument
// list with NUL between the entries (argv can never hold a NUL); the whole input is also read as a
// hand-over message body and as URL text.
//
// Checked: only a clean kestrine:// link is delivered, and exactly as given; whatever the arguments,
// the hand-over still encodes and arrives unchanged, so the window always comes forward; the UTF-8
// check agrees with nlohmann-json's own.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app_identity.h"
#include "core/handover.h"
#include "core/launch_args.h"
#include "core/url_text.h"
#include "fuzz_check.h"

namespace kestrine::core {
namespace {

std::vector<std::string> split_at_nul(std::string_view text) {
  std::vector<std::string> parts;
  while (true) {
    const std::size_t end = text.find('\0');
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

bool json_accepts_as_utf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

void check_launch_args(const std::vector<std::string>& args) {
  const LaunchArgs read = read_launch_args(args);
  if (read.request == LaunchRequest::BringForward) FUZZ_CHECK(read.detail.empty());
  if (read.request == LaunchRequest::RejectLink) FUZZ_CHECK(args.size() == 2 && !read.detail.empty());
  if (read.request != LaunchRequest::DeliverLink) return;
  FUZZ_CHECK(args.size() == 2 && read.detail == args[1]);
  FUZZ_CHECK(read.detail.size() <= kMaxLinkBytes && is_valid_utf8(read.detail));
  FUZZ_CHECK(url_scheme(read.detail) == std::string(kDeepLinkScheme));
  for (char c : read.detail) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

void check_handover(const std::vector<std::string>& args) {
  const LaunchHandover launch = handover_for(args, "/home/m");
  if (launch.dropped.empty()) {
    FUZZ_CHECK(launch.handover.args == args);
  } else {
    FUZZ_CHECK(launch.handover.args.size() == std::min<std::size_t>(args.size(), 1));
  }
  const Result<std::string> bytes = encode_handover(launch.handover);
  FUZZ_CHECK(bytes.ok());
  const std::string_view message = *bytes;
  const Result<std::uint32_t> length = handover_body_length(message.substr(0, kHandoverHeaderBytes));
  FUZZ_CHECK(length && *length == message.size() - kHandoverHeaderBytes);
  const Result<Handover> received = decode_handover_body(message.substr(kHandoverHeaderBytes));
  FUZZ_CHECK(received && received->args == launch.handover.args &&
             received->working_directory == launch.handover.working_directory);
}

void check_received_body(std::string_view body) {
  (void)handover_body_length(body.substr(0, kHandoverHeaderBytes));
  const Result<Handover> decoded = decode_handover_body(body);
  if (!decoded) return;
  const Result<std::string> again = encode_handover(*decoded);
  if (!again) return;
  const Result<Handover> round_trip = decode_handover_body(std::string_view(*again).substr(kHandoverHeaderBytes));
  FUZZ_CHECK(round_trip && round_trip->args == decoded->args &&
             round_trip->working_directory == decoded->working_directory);
}

void check_url_text(std::string_view text) {
  FUZZ_CHECK(is_valid_utf8(text) == json_accepts_as_utf8(text));
  const std::optional<std::string> scheme = url_scheme(text);
  if (scheme) FUZZ_CHECK(text.size() > scheme->size() && text[scheme->size()] == ':');
  if (is_private_origin(text)) FUZZ_CHECK(scheme == std::string(kPrivateScheme));
}

}  // namespace
}  // namespace kestrine::core

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrine::core;
  const std::string_view text = kestrine::fuzz::as_text(data, size);
  const std::vector<std::string> args = split_at_nul(text);
  check_launch_args(args);
  check_handover(args);
  check_received_body(text);
  check_url_text(text);
  return 0;
}
