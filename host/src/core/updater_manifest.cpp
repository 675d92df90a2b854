/*
 * Parses the update endpoint's JSON manifest and decides whether a published build is newer.
 * parse_release_manifest requires a semantic version and a platforms object in which every entry
 * has a url and a signature. It keeps notes and pub_date only when they are strings. Newness comes
 * only from the changeset in the version's build metadata, read by changeset_of through
 * parse_changeset.
 */
#include "updater_manifest.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace kestrine::core {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_identifier_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-].
bool is_identifier_list(std::string_view text) {
  // A dot must close a non-empty run and the text must end inside one. So "beta.1" passes, while
  // "", "beta..1", ".x" and "x." fail.
  if (text.empty()) return false;
  std::size_t run = 0;
  for (char c : text) {
    if (c == '.') {
      if (run == 0) return false;
      run = 0;
    } else if (is_identifier_char(c)) {
      ++run;
    } else {
      return false;
    }
  }
  return run > 0;
}

bool is_numeric_core_part(std::string_view part) {
  if (part.empty()) return false;
  for (char c : part) {
    if (!is_digit(c)) return false;
  }
  // Leading zeros are refused except for a lone zero: "0" and "10" pass, "01" fails.
  return part.size() == 1 || part.front() != '0';
}

// MAJOR.MINOR.PATCH, then an optional "-prerelease" and an optional "+build".
bool is_semantic_version(std::string_view version) {
  std::string_view rest = version;
  // The build metadata is split off first, at the first '+', so a '-' inside it (as in
  // "1.0.0+build-7") is not taken for the prerelease dash.
  if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
    if (!is_identifier_list(rest.substr(plus + 1))) return false;
    rest = rest.substr(0, plus);
  }
  if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
    if (!is_identifier_list(rest.substr(dash + 1))) return false;
    rest = rest.substr(0, dash);
  }
  for (int part = 0; part < 3; ++part) {
    const std::size_t dot = rest.find('.');
    if ((part < 2) == (dot == std::string_view::npos)) return false;
    if (!is_numeric_core_part(rest.substr(0, dot))) return false;
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  }
  return true;
}

std::optional<std::string> optional_text(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

Result<ReleaseManifest> parse_release_manifest(std::string_view body) {
  // With exceptions off, malformed text yields a discarded value instead of throwing, which the
  // next line checks.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return fail("the answer is not a JSON object");

  ReleaseManifest manifest;
  const auto version = json.find("version");
  if (version == json.end() || !version->is_string()) return fail("the manifest has no version");
  manifest.version = version->get<std::string>();
  if (!is_semantic_version(manifest.version)) {
    return fail("the manifest's version \"" + manifest.version + "\" is not a semantic version");
  }
  manifest.notes = optional_text(json, "notes");
  manifest.pub_date = optional_text(json, "pub_date");

  const auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object()) {
    return fail("the manifest has no platforms");
  }
  // One bad platform entry rejects the whole manifest rather than being skipped.
  for (const auto& [name, entry] : platforms->items()) {
    if (!entry.is_object()) return fail("the manifest's platform " + name + " is not an object");
    std::optional<std::string> url = optional_text(entry, "url");
    std::optional<std::string> signature = optional_text(entry, "signature");
    if (!url || !signature) {
      return fail("the manifest's platform " + name + " needs a url and a signature");
    }
    manifest.platforms.emplace(name, PlatformRelease{std::move(*url), std::move(*signature)});
  }
  return manifest;
}

std::optional<std::uint32_t> changeset_of(std::string_view version) {
  // Only the text after the first '+' is read, so "1.0.0+912" gives 912 and "1.0.0" gives nothing.
  const std::size_t plus = version.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  return parse_changeset(version.substr(plus + 1));
}

std::optional<std::uint32_t> parse_changeset(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // The check after each digit keeps the value far inside 64 bits. "4294967295" passes, and
    // "4294967296" fails on its last digit.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

Newer is_newer(std::string_view published_version, std::uint32_t current_changeset) {
  const std::optional<std::uint32_t> published = changeset_of(published_version);
  // A version without a readable changeset is never newer, and an equal changeset is not newer
  // either.
  return published && *published > current_changeset ? Newer::Yes : Newer::No;
}

}  // namespace kestrine::core
