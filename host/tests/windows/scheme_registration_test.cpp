/*
 * Tests register_scheme and unregister_scheme against the current user's Software\Classes\kestrine
 * key, plus this_program_path. The fixture unregisters before and after each test, which also
 * checks that unregistering succeeds when nothing is registered. read_value and key_exists read
 * HKEY_CURRENT_USER directly, so the checks see what the registry holds, not what the code under
 * test reports.
 */
#include "os/windows/scheme_registration.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrine::os::windows {
namespace {

constexpr std::wstring_view kProgram = L"C:\\Program Files\\Kestrine\\kestrine.exe";

struct ReadValue {
  DWORD type;
  std::wstring data;
};

// Calls twice: first with no buffer to learn the size in bytes, then to fill a buffer of that
// size. The size counts the terminating NUL, which the loop strips; for example, an empty REG_SZ
// reports 2 bytes and ends as "". RRF_NOEXPAND keeps an expandable string's type and text as
// stored. A missing value, or one that changes size between the calls, gives nullopt.
std::optional<ReadValue> read_value(const wchar_t* key, const wchar_t* name) {
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring data(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &bytes) !=
      ERROR_SUCCESS)
    return std::nullopt;
  data.resize(bytes / sizeof(wchar_t));
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return ReadValue{type, data};
}

bool key_exists(const wchar_t* key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

class SchemeRegistrationTest : public testing::Test {
 protected:
  // Clearing first keeps an entry left by another run or test from making a check pass.
  void SetUp() override { ASSERT_TRUE(unregister_scheme().ok()); }
  void TearDown() override { ASSERT_TRUE(unregister_scheme().ok()); }
};

TEST_F(SchemeRegistrationTest, WritesTheUrlProtocolAndItsOpenCommand) {
  auto registered = register_scheme(kProgram);
  ASSERT_TRUE(registered.ok()) << registered.error().message;

  auto marker = read_value(L"Software\\Classes\\kestrine", L"URL Protocol");
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(marker->data, L"");

  // A null value name reads the key's default value.
  auto name = read_value(L"Software\\Classes\\kestrine", nullptr);
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(name->data, L"URL:Kestrine");

  auto command = read_value(L"Software\\Classes\\kestrine\\shell\\open\\command", nullptr);
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(command->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(command->data, L"\"C:\\Program Files\\Kestrine\\kestrine.exe\" \"%1\"");
}

TEST_F(SchemeRegistrationTest, RegisteringAgainPointsAtTheNewProgram) {
  ASSERT_TRUE(register_scheme(L"C:\\old\\kestrine.exe").ok());
  ASSERT_TRUE(register_scheme(kProgram).ok());
  // A second registration overwrites the command rather than keeping the old program.
  EXPECT_EQ(read_value(L"Software\\Classes\\kestrine\\shell\\open\\command", nullptr)->data,
            L"\"C:\\Program Files\\Kestrine\\kestrine.exe\" \"%1\"");
}

TEST_F(SchemeRegistrationTest, RemovalTakesTheWholeKeyAndRepeatsSafely) {
  ASSERT_TRUE(register_scheme(kProgram).ok());
  ASSERT_TRUE(unregister_scheme().ok());
  EXPECT_FALSE(key_exists(L"Software\\Classes\\kestrine"));
  // Unregistering when the key is already gone must still succeed.
  auto again = unregister_scheme();
  EXPECT_TRUE(again.ok()) << again.error().message;
}

TEST_F(SchemeRegistrationTest, RefusedProgramPathWritesNothing) {
  // The refusal must come before any write, so not even the scheme key is created.
  EXPECT_FALSE(register_scheme(L"C:\\50%1\\kestrine.exe").ok());
  EXPECT_FALSE(key_exists(L"Software\\Classes\\kestrine"));
}

// An INVALID_FILE_ATTRIBUTES result has every bit set, directory included, so a path that does not
// exist also fails the second check.
TEST(ThisProgramPath, IsTheRunningExecutable) {
  auto path = this_program_path();
  ASSERT_TRUE(path.ok()) << path.error().message;
  EXPECT_TRUE(path->ends_with(L"kestrine_windows_tests.exe")) << path->size();
  EXPECT_EQ(GetFileAttributesW(path->c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

}  // namespace
}  // namespace kestrine::os::windows
