/*
 * Classifies a second launch's arguments: a lone kestrine-scheme argument is delivered as a link,
 * an oversized or malformed one is rejected with a reason, and everything else only brings the
 * window forward.
 */
#include "launch_args.h"

#include <algorithm>

#include "app_identity.h"
#include "url_text.h"

namespace kestrine::core {

namespace {

bool has_control_character(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

LaunchArgs read_launch_args(const std::vector<std::string>& args) {
  if (args.size() != 2) return {LaunchRequest::BringForward, {}};
  const std::string& link = args[1];
  // The length test comes before the scheme test, so any second argument over kMaxLinkBytes is
  // rejected, whatever its scheme.
  if (link.size() > kMaxLinkBytes) {
    return {LaunchRequest::RejectLink, "a link of " + std::to_string(link.size()) + " bytes is longer than the limit of " +
                                           std::to_string(kMaxLinkBytes)};
  }
  const auto scheme = url_scheme(link);
  if (!scheme || *scheme != kDeepLinkScheme) return {LaunchRequest::BringForward, {}};
  // Control bytes, tabs and newlines included, refuse the link.
  if (!is_valid_utf8(link) || has_control_character(link)) {
    return {LaunchRequest::RejectLink, "the link is not a valid URL"};
  }
  return {LaunchRequest::DeliverLink, link};
}

}  // namespace kestrine::core
