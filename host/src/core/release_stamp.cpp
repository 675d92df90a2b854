/*
 * Reads, writes and checks the build description carried in a trusted comment. parse_release_stamp
 * walks the comment word by word, requiring the leading kestrine word and each of changeset,
 * target and arch once. check_release_stamp then compares the result with the manifest and the
 * running build.
 */
#include "release_stamp.h"

#include <optional>

#include "updater_manifest.h"

namespace kestrine::core {

namespace {

constexpr std::string_view kNotOurs = "the signature's trusted comment does not describe a Kestrine build";

// Returns the text up to the first space and moves text past it; with no space the whole rest is
// the word and text becomes empty. Two spaces in a row yield an empty word.
std::string_view next_word(std::string_view& text) {
  const std::size_t space = text.find(' ');
  const std::string_view word = text.substr(0, space);
  text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
  return word;
}

// Sets the field once; a second value for the same key makes the stamp ambiguous.
bool set_once(std::optional<std::string_view>& field, std::string_view value) {
  // An empty value is refused as well, so "arch=" fails.
  if (field || value.empty()) return false;
  field = value;
  return true;
}

}  // namespace

Result<ReleaseStamp> parse_release_stamp(std::string_view trusted_comment) {
  std::string_view rest = trusted_comment;
  if (next_word(rest) != kReleaseStampWord) return fail(std::string(kNotOurs));

  std::optional<std::string_view> changeset, target, arch;
  while (!rest.empty()) {
    const std::string_view pair = next_word(rest);
    const std::size_t equals = pair.find('=');
    // Every word after the first must hold '=', unknown keys included; the empty word from a
    // double space fails here.
    if (equals == std::string_view::npos) return fail(std::string(kNotOurs));
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    // An unknown key leaves field null and is skipped; "kestrine arch=x86_64 changeset=912
    // target=linux" parses into the three known keys.
    std::optional<std::string_view>* field = key == "changeset" ? &changeset
                                             : key == "target"  ? &target
                                             : key == "arch"    ? &arch
                                                                : nullptr;
    if (field && !set_once(*field, value)) return fail(std::string(kNotOurs));
  }
  if (!changeset || !target || !arch) return fail(std::string(kNotOurs));

  const std::optional<std::uint32_t> number = parse_changeset(*changeset);
  if (!number) return fail("the signed changeset \"" + std::string(*changeset) + "\" is not a number");
  // The views point into trusted_comment, so they are copied into owned strings here.
  return ReleaseStamp{*number, std::string(*target), std::string(*arch)};
}

std::string format_release_stamp(const ReleaseStamp& stamp) {
  return std::string(kReleaseStampWord) + " changeset=" + std::to_string(stamp.changeset) +
         " target=" + stamp.target + " arch=" + stamp.arch;
}

Result<void> check_release_stamp(const ReleaseStamp& stamp, const ExpectedRelease& expected) {
  if (stamp.target != expected.target || stamp.arch != expected.arch) {
    return fail("the signed build is for " + stamp.target + "-" + stamp.arch + ", not for " +
                std::string(expected.target) + "-" + std::string(expected.arch));
  }
  // Checks run platform first, then the announced changeset, then newness: stamp 912 with manifest
  // 912 passes only while the running changeset is below 912.
  if (stamp.changeset != expected.announced_changeset) {
    return fail("the signed build is changeset " + std::to_string(stamp.changeset) +
                ", but the manifest announced " + std::to_string(expected.announced_changeset));
  }
  if (stamp.changeset <= expected.running_changeset) {
    return fail("the signed build (changeset " + std::to_string(stamp.changeset) +
                ") is not newer than the running one (" + std::to_string(expected.running_changeset) + ")");
  }
  return {};
}

}  // namespace kestrine::core
