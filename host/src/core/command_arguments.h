// Reading a command's named arguments, failing with one wording for every command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "result.h"

namespace kestrine::core {

[[nodiscard]] Result<std::string> text_argument(std::string_view command, const nlohmann::json& args,
                                                std::string_view name);

// A whole number from 0 to 4294967295.
[[nodiscard]] Result<std::uint32_t> u32_argument(std::string_view command,
                                                 const nlohmann::json& args, std::string_view name);

}  // namespace kestrine::core
