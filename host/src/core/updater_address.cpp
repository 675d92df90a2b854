/*
 * Fills the update endpoint template and decides whether an address may be fetched.
 * check_update_address accepts any https address, and plain http only for a loopback host when
 * PlainHttp::LoopbackOnly is set; host_of and the loopback tests supply the host it judges.
 */
#include "updater_address.h"

#include <cctype>
#include <optional>

#include "url_text.h"

namespace kestrine::core {

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a value containing the placeholder is not
  // replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The host of "scheme://[userinfo@]host[:port][/path...]", lower-cased, brackets kept for IPv6.
std::optional<std::string> host_of(std::string_view url) {
  const std::size_t start = url.find("://");
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view authority = url.substr(start + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view host;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For IPv6 the brackets stay, so "[::1]:80" gives "[::1]", the form is_loopback_host compares
    // against.
    host = authority.substr(0, close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  if (host.empty()) return std::nullopt;
  std::string lowered;
  for (char c : host) lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lowered;
}

bool is_ipv4_in_127(std::string_view host) {
  int parts = 0;
  std::string_view rest = host;
  while (true) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return parts == 4;
}

bool is_loopback_host(std::string_view host) {
  return host == "localhost" || host == "[::1]" || is_ipv4_in_127(host);
}

}  // namespace

std::string fill_endpoint(std::string_view endpoint, const EndpointValues& values) {
  std::string url(endpoint);
  replace_all(url, "{{current_version}}", values.current_version);
  replace_all(url, "{{target}}", values.target);
  replace_all(url, "{{arch}}", values.arch);
  replace_all(url, "{{bundle_type}}", values.bundle_type);
  return url;
}

Result<void> check_update_address(std::string_view url, PlainHttp plain_http) {
  const std::optional<std::string> scheme = url_scheme(url);
  const std::optional<std::string> host = host_of(url);
  if (!scheme || !host) return fail("\"" + std::string(url) + "\" is not an absolute address");
  if (*scheme == "https") return {};
  // http is allowed only when the setting permits loopback and the host is loopback; every other
  // scheme fails.
  if (*scheme == "http" && plain_http == PlainHttp::LoopbackOnly && is_loopback_host(*host)) {
    return {};
  }
  return fail("\"" + std::string(url) + "\" is not an https address");
}

}  // namespace kestrine::core
