/*
 * Checks the release stamp carried in a signed build's trusted comment. parse_release_stamp reads
 * kestrine followed by changeset, target and arch keys, and format_release_stamp writes the same
 * text. check_release_stamp compares a stamp with what the update manifest announced and with the
 * running changeset. An update passes only when changeset and platform agree and the build is
 * newer than the running one.
 */
#include "core/release_stamp.h"

#include <gtest/gtest.h>

namespace kestrine::core {
namespace {

TEST(ReleaseStamp, ReadsTheThreeKeysInAnyOrder) {
  // Key order is free, and an extra key such as version is ignored.
  for (std::string_view comment : {"kestrine changeset=912 target=linux arch=x86_64",
                                   "kestrine arch=x86_64 target=linux changeset=912",
                                   "kestrine changeset=912 version=1.2.0 target=linux arch=x86_64"}) {
    SCOPED_TRACE(comment);
    Result<ReleaseStamp> stamp = parse_release_stamp(comment);
    ASSERT_TRUE(stamp.ok()) << stamp.error().message;
    EXPECT_EQ(stamp->changeset, 912u);
    EXPECT_EQ(stamp->target, "linux");
    EXPECT_EQ(stamp->arch, "x86_64");
  }
}

TEST(ReleaseStamp, WritesWhatItReads) {
  // 4294967295 is the largest 32-bit unsigned value and survives formatting and parsing. One more
  // is refused below as not a number.
  const ReleaseStamp stamp{4294967295u, "windows", "aarch64"};
  EXPECT_EQ(format_release_stamp(stamp), "kestrine changeset=4294967295 target=windows arch=aarch64");
  const Result<ReleaseStamp> read = parse_release_stamp(format_release_stamp(stamp));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->changeset, stamp.changeset);
  EXPECT_EQ(read->target, stamp.target);
  EXPECT_EQ(read->arch, stamp.arch);
}

TEST(ReleaseStamp, RefusesWhatIsNotOneOfOurStamps) {
  constexpr std::string_view kNotOurs = "the signature's trusted comment does not describe a Kestrine build";
  struct Case {
    std::string_view comment, message;
  };
  // Anything else is refused as not a Kestrine stamp: a different or wrongly capitalised prefix, a
  // missing, repeated or empty key, or a doubled space. Only a changeset that is present but
  // negative or out of range gets its own message.
  for (const auto& [comment, message] : {
           Case{"", kNotOurs},
           Case{"timestamp:1733040000\tfile:kestrine\thashed", kNotOurs},
           Case{"kestrine test build", kNotOurs},
           Case{"Kestrine changeset=912 target=linux arch=x86_64", kNotOurs},
           Case{"kestrine changeset=912 target=linux", kNotOurs},
           Case{"kestrine changeset=912 target=linux arch=x86_64 changeset=999", kNotOurs},
           Case{"kestrine changeset=912 target=linux arch=x86_64 target=windows", kNotOurs},
           Case{"kestrine changeset=912 target= arch=x86_64", kNotOurs},
           Case{"kestrine  changeset=912 target=linux arch=x86_64", kNotOurs},
           Case{"kestrine changeset=-1 target=linux arch=x86_64", "the signed changeset \"-1\" is not a number"},
           Case{"kestrine changeset=4294967296 target=linux arch=x86_64",
                "the signed changeset \"4294967296\" is not a number"},
       }) {
    SCOPED_TRACE(comment);
    const Result<ReleaseStamp> stamp = parse_release_stamp(comment);
    ASSERT_FALSE(stamp.ok());
    EXPECT_EQ(stamp.error().message, message);
  }
}

TEST(ReleaseStamp, OnlyTheAnnouncedNewerBuildForThisPlatformPasses) {
  // The stamp must name exactly the announced changeset, not merely a newer one, and the same
  // target and arch.
  const ExpectedRelease expected{.announced_changeset = 912, .running_changeset = 900, .target = "linux", .arch = "x86_64"};
  struct Case {
    ReleaseStamp stamp;
    std::string_view message;  // empty: accepted
  };
  for (const auto& [stamp, message] : {
           Case{{912, "linux", "x86_64"}, ""},
           Case{{911, "linux", "x86_64"}, "the signed build is changeset 911, but the manifest announced 912"},
           Case{{913, "linux", "x86_64"}, "the signed build is changeset 913, but the manifest announced 912"},
           Case{{912, "windows", "x86_64"}, "the signed build is for windows-x86_64, not for linux-x86_64"},
           Case{{912, "linux", "aarch64"}, "the signed build is for linux-aarch64, not for linux-x86_64"},
       }) {
    SCOPED_TRACE(format_release_stamp(stamp));
    const Result<void> verdict = check_release_stamp(stamp, expected);
    EXPECT_EQ(verdict.ok() ? "" : verdict.error().message, message);
  }
  // A manifest that announces the running build (or an older one) is refused even when it matches.
  const ExpectedRelease stale{.announced_changeset = 900, .running_changeset = 900, .target = "linux", .arch = "x86_64"};
  // Here the stamp matches the announced changeset, yet 900 is not above the running 900, so it is
  // refused.
  const Result<void> verdict = check_release_stamp({900, "linux", "x86_64"}, stale);
  ASSERT_FALSE(verdict.ok());
  EXPECT_EQ(verdict.error().message, "the signed build (changeset 900) is not newer than the running one (900)");
}

}  // namespace
}  // namespace kestrine::core
