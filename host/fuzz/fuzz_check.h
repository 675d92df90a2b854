// What every fuzz target shares: a property check that stops the run (libFuzzer then keeps the
// input as a crash), and the fuzzer's bytes as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kestrine::fuzz {

[[noreturn]] inline void property_failed(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
  std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kestrine::fuzz

#define FUZZ_CHECK(property) \
  ((property) ? static_cast<void>(0) : ::kestrine::fuzz::property_failed(#property, __FILE__, __LINE__))
