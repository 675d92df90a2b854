/*
 * Checks the message one launch hands to a running instance. encode_handover writes a header of
 * kHandoverHeaderBytes carrying the body length, then a body holding the arguments and working
 * directory. A reader first takes the length from the header alone, then decodes that many body
 * bytes. handover_for builds a Handover from raw launch arguments and leaves out what cannot be
 * encoded.
 */
#include "core/handover.h"

#include <gtest/gtest.h>

namespace kestrine::core {
namespace {

// Encodes, reads the length back from the header alone, checks that it counts exactly the bytes
// after the header, then decodes that remainder, as a receiving process would.
Result<Handover> round_trip(const Handover& handover) {
  const auto bytes = encode_handover(handover);
  if (!bytes) return bytes.error();
  const std::string_view view = bytes.value();
  const auto length = handover_body_length(view.substr(0, kHandoverHeaderBytes));
  if (!length) return length.error();
  EXPECT_EQ(length.value(), view.size() - kHandoverHeaderBytes);
  return decode_handover_body(view.substr(kHandoverHeaderBytes));
}

TEST(Handover, ArgumentsAndDirectoryArriveUnchanged) {
  // The empty last argument and the quote, backslash and non-ASCII bytes must all arrive
  // unchanged.
  const Handover sent{{"/usr/bin/kestrine", "kestrine://join/a\"b\\c\xE2\x82\xAC", ""}, "/home/m"};
  const auto received = round_trip(sent);
  ASSERT_TRUE(received) << received.error().message;
  EXPECT_EQ(received->args, sent.args);
  EXPECT_EQ(received->working_directory, sent.working_directory);
}

TEST(Handover, OversizedArgumentsAreRefusedBeforeSending) {
  // An argument of kMaxHandoverBytes is refused when encoding, with an error, instead of being
  // sent.
  const auto refused = encode_handover({{"kestrine", std::string(kMaxHandoverBytes, 'a')}, "/"});
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("too long to hand over"), std::string::npos);
}

TEST(Handover, ArgumentsThatCannotTravelAreLeftOutSoTheWindowStillComesForward) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    std::vector<std::string> sent;
    bool dropped;
  };
  // Unusable arguments are dropped and listed in dropped, so the handover still encodes and the
  // running window can come forward. A program path that is not UTF-8 is replaced by plain
  // "kestrine", and its other arguments are not sent.
  const Case cases[] = {
      {"a link", {"/usr/bin/kestrine", "kestrine://join/a"}, {"/usr/bin/kestrine", "kestrine://join/a"}, false},
      {"no arguments", {"/usr/bin/kestrine"}, {"/usr/bin/kestrine"}, false},
      {"not UTF-8", {"/usr/bin/kestrine", "kestrine://join/\xff"}, {"/usr/bin/kestrine"}, true},
      {"too long", {"/usr/bin/kestrine", std::string(kMaxHandoverBytes, 'a')}, {"/usr/bin/kestrine"}, true},
      {"program path not UTF-8", {"/opt/\xff/kestrine", "x"}, {"kestrine"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto launch = handover_for(c.args, "/home/m");
    EXPECT_EQ(launch.handover.args, c.sent);
    EXPECT_EQ(!launch.dropped.empty(), c.dropped);
    EXPECT_TRUE(encode_handover(launch.handover));
  }
  // A working directory that is not UTF-8 is sent as empty text rather than failing the handover.
  EXPECT_EQ(handover_for({"k"}, "/home/\xff").handover.working_directory, "");
}

TEST(Handover, BadMessagesFailWithoutCrashing) {
  // Neither header yields a length. The body loop below requires both an args array of strings and
  // a string cwd.
  EXPECT_FALSE(handover_body_length(std::string("\x7f\xff\xff\xff", 4)));
  EXPECT_FALSE(handover_body_length("ab"));
  for (std::string_view body : {"", "nonsense", "[]", R"({"args":"x","cwd":"/"})", R"({"args":[1],"cwd":"/"})",
                                R"({"args":[]})", R"({"args":[],"cwd":3})"}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(decode_handover_body(body));
  }
}

}  // namespace
}  // namespace kestrine::core
