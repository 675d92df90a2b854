/*
 * Builds, encodes and decodes the message a launch sends to the running instance. handover_for
 * decides what a launch may send and falls back to the program path alone, and encode_handover
 * frames the JSON body behind a big-endian length. The receiving side reads the four-byte header
 * with handover_body_length, then reads that many bytes and parses them with decode_handover_body.
 */
#include "handover.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "url_text.h"

namespace kestrine::core {

LaunchHandover handover_for(std::vector<std::string> args, std::string working_directory) {
  if (!is_valid_utf8(working_directory)) working_directory.clear();
  LaunchHandover launch{{std::move(args), std::move(working_directory)}, {}};
  auto& kept = launch.handover.args;
  // A single argument that is not UTF-8 drops the whole list rather than only that entry, because
  // the body is JSON text.
  if (!std::all_of(kept.begin(), kept.end(), [](const std::string& arg) { return is_valid_utf8(arg); })) {
    launch.dropped = "one of them is not UTF-8";
  } else if (auto encoded = encode_handover(launch.handover); !encoded) {
    launch.dropped = encoded.error().message;
  } else {
    return launch;
  }
  // Fallback: only the program path survives, so the running instance is still brought forward.
  kept.resize(std::min<std::size_t>(kept.size(), 1));
  // A program path that is not UTF-8, or longer than half the limit, becomes the fixed name
  // "kestrine", keeping the one-entry message short.
  if (!kept.empty() && (!is_valid_utf8(kept.front()) || kept.front().size() > kMaxHandoverBytes / 2)) {
    kept.front() = "kestrine";
  }
  return launch;
}

Result<std::string> encode_handover(const Handover& handover) {
  const nlohmann::json message = {{"args", handover.args}, {"cwd", handover.working_directory}};
  // The replace handler turns invalid UTF-8 into U+FFFD instead of throwing, and ensure_ascii is
  // off so other non-ASCII text stays UTF-8.
  const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The limit applies to the body alone; the header adds four more bytes.
  if (body.size() > kMaxHandoverBytes) {
    return fail("the arguments are too long to hand over (" + std::to_string(body.size()) + " bytes, at most " +
                std::to_string(kMaxHandoverBytes) + ")");
  }
  const auto size = static_cast<std::uint32_t>(body.size());
  std::string out;
  out.reserve(kHandoverHeaderBytes + body.size());
  // Writes the length most significant byte first: a 300-byte body gives the header bytes 00 00 01
  // 2C.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((size >> shift) & 0xFF));
  return out + body;
}

Result<std::uint32_t> handover_body_length(std::string_view header) {
  if (header.size() != kHandoverHeaderBytes) return fail("the hand-over header is incomplete");
  std::uint32_t size = 0;
  for (char c : header) size = (size << 8) | static_cast<unsigned char>(c);
  // Rejecting here lets the reader refuse an oversized body length before reading the body.
  if (size > kMaxHandoverBytes) return fail("a hand-over of " + std::to_string(size) + " bytes is too long");
  return size;
}

Result<Handover> decode_handover_body(std::string_view body) {
  // With exceptions off, malformed JSON comes back as a discarded value instead of throwing.
  const auto message = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded() || !message.is_object()) return fail("the hand-over is not valid JSON");
  const auto args = message.find("args");
  const auto cwd = message.find("cwd");
  if (args == message.end() || !args->is_array() || cwd == message.end() || !cwd->is_string()) {
    return fail("the hand-over lacks its arguments or working directory");
  }
  Handover handover;
  for (const auto& arg : *args) {
    // Keys other than args and cwd are ignored, but one non-string argument fails the whole
    // message.
    if (!arg.is_string()) return fail("a hand-over argument is not text");
    handover.args.push_back(arg.get<std::string>());
  }
  handover.working_directory = cwd->get<std::string>();
  return handover;
}

}  // namespace kestrine::core
