/*
 * Reads named arguments from a command's JSON object. Any missing, wrongly typed or out-of-range
 * value gets the same "invalid arguments" wording.
 */
#include "command_arguments.h"

#include <limits>

namespace kestrine::core {

namespace {

Error invalid(std::string_view command, std::string_view name, std::string_view wanted) {
  return fail("invalid arguments for command \"" + std::string(command) + "\": \"" +
              std::string(name) + "\" must be " + std::string(wanted));
}

const nlohmann::json* find(const nlohmann::json& args, std::string_view name) {
  // Arguments that are not an object count as missing, so the error names the argument rather than
  // the shape.
  if (!args.is_object()) return nullptr;
  const auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
}

}  // namespace

Result<std::string> text_argument(std::string_view command, const nlohmann::json& args,
                                  std::string_view name) {
  const nlohmann::json* value = find(args, name);
  if (!value || !value->is_string()) return invalid(command, name, "a text");
  return value->get<std::string>();
}

Result<std::uint32_t> u32_argument(std::string_view command, const nlohmann::json& args,
                                   std::string_view name) {
  const nlohmann::json* value = find(args, name);
  // is_number_integer() holds for both signed and unsigned numbers, never for 1.5 or 1e3.
  if (value && value->is_number_integer()) {
    // A negative integer is stored signed, so it is read as int64 first: -1 fails here instead of
    // wrapping to a huge unsigned value.
    const bool negative = !value->is_number_unsigned() && value->get<std::int64_t>() < 0;
    // For example, 4294967295 passes and 4294967296 fails.
    if (!negative && value->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
      return static_cast<std::uint32_t>(value->get<std::uint64_t>());
    }
  }
  return invalid(command, name, "a whole number from 0 to 4294967295");
}

}  // namespace kestrine::core
