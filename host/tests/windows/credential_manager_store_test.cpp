/*
 * Tests CredentialManagerStore against the real Windows Credential Manager. The fixture deletes
 * kTarget before and after each test, so entries from one test never reach the next. The tests
 * cover round trips, overwrites, missing keys and deletion. They also check the raw credential's
 * layout, reading blobs written straight through the API, refusing malformed UTF-16 and UTF-8, the
 * size limits, and keys whose embedded NUL would name a different entry.
 */
#include "os/windows/credential_manager_store.h"

// clang-format off
#include <windows.h>
#include <wincred.h>
// clang-format on

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kestrine::os::windows {
namespace {

using namespace std::string_literals;

constexpr std::string_view kKey = "ks.auth.token";
// The target name the default store is expected to use for kKey: the key followed by a fixed
// suffix. forget, write_raw and the layout check address this name directly.
constexpr std::wstring_view kTarget = L"ks.auth.token.com.tamselworks.kestrine.desktop";

// Writes a credential the way another program (or an earlier build) would.
void write_raw(std::wstring_view target, const std::vector<unsigned char>& blob) {
  // TargetName needs a mutable, NUL-terminated buffer, and a string_view guarantees neither, so
  // the name is copied into a wstring.
  std::wstring name(target);
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  credential.TargetName = name.data();
  credential.UserName = const_cast<wchar_t*>(L"ks.auth.token");
  credential.CredentialBlob = const_cast<unsigned char*>(blob.data());
  credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
  credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
  // An ASSERT in a void helper returns only from the helper, so the calling test goes on.
  ASSERT_TRUE(CredWriteW(&credential, 0)) << GetLastError();
}

class CredentialManagerStoreTest : public testing::Test {
 protected:
  void SetUp() override { forget(); }
  void TearDown() override { forget(); }

  // The result is ignored because deleting an entry that does not exist is the normal case here.
  static void forget() { CredDeleteW(std::wstring(kTarget).c_str(), CRED_TYPE_GENERIC, 0); }

  CredentialManagerStore store;
};

TEST_F(CredentialManagerStoreTest, ReadsBackWhatItWrote) {
  // The values include the empty string and a three-byte "a\0b"; the s suffix keeps the NUL. They
  // also include characters outside the BMP, which need surrogate pairs.
  for (const std::string& value : {"eyJhbGciOiJFUzI1NiJ9.e30.sig"s, "Grüße aus Zürich, 東京 🦅"s, ""s, "a\0b"s}) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(store.set(kKey, value).ok());
    auto read = store.get(kKey);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, value);
  }
}

TEST_F(CredentialManagerStoreTest, SecondWriteWins) {
  ASSERT_TRUE(store.set(kKey, "first").ok());
  ASSERT_TRUE(store.set(kKey, "second").ok());
  EXPECT_EQ(*store.get(kKey), "second");
}

TEST_F(CredentialManagerStoreTest, MissingKeyReadsAsNothingAndDeletesCleanly) {
  auto read = store.get(kKey);
  ASSERT_TRUE(read.ok()) << read.error().message;
  // A missing key is a successful read holding nullopt, not an error, and removing it succeeds
  // too.
  EXPECT_EQ(*read, std::nullopt);
  auto removed = store.remove(kKey);
  EXPECT_TRUE(removed.ok()) << removed.error().message;
}

TEST_F(CredentialManagerStoreTest, DeleteRemovesTheEntry) {
  ASSERT_TRUE(store.set(kKey, "secret").ok());
  ASSERT_TRUE(store.remove(kKey).ok());
  EXPECT_EQ(*store.get(kKey), std::nullopt);
}

TEST_F(CredentialManagerStoreTest, WritesAGenericCredentialNamedByKeyAndService) {
  ASSERT_TRUE(store.set(kKey, "é🦅").ok());

  CREDENTIALW* raw = nullptr;
  ASSERT_TRUE(CredReadW(std::wstring(kTarget).c_str(), CRED_TYPE_GENERIC, 0, &raw)) << GetLastError();
  EXPECT_EQ(raw->Type, static_cast<DWORD>(CRED_TYPE_GENERIC));
  EXPECT_EQ(std::wstring_view(raw->TargetName), kTarget);
  EXPECT_EQ(std::wstring_view(raw->UserName), L"ks.auth.token");
  // The blob is copied before CredFree because its bytes belong to the allocation CredReadW
  // returned.
  const std::vector<unsigned char> blob(raw->CredentialBlob, raw->CredentialBlob + raw->CredentialBlobSize);
  CredFree(raw);
  // U+00E9, then U+1F985 as the surrogate pair D83E DD85, each unit little-endian.
  EXPECT_EQ(blob, (std::vector<unsigned char>{0xE9, 0x00, 0x3E, 0xD8, 0x85, 0xDD}));
}

TEST_F(CredentialManagerStoreTest, FindsSecretsWrittenByEarlierRuns) {
  // These bytes are t, U+00F6 and k as UTF-16LE, and get returns them re-encoded as UTF-8.
  write_raw(kTarget, {'t', 0, 0xF6, 0, 'k', 0});
  EXPECT_EQ(*store.get(kKey), "tök");
}

TEST_F(CredentialManagerStoreTest, SecretThatIsNotUtf16FailsTheRead) {
  // Each blob must fail the read with a non-empty message, not be cut short or replaced.
  const std::initializer_list<std::vector<unsigned char>> blobs = {
      {'a', 0, 'b'},                // odd byte count
      {0x3E, 0xD8, 'a', 0},         // high surrogate without its low half
      {0x85, 0xDD},                 // low surrogate alone
  };
  for (const auto& blob : blobs) {
    write_raw(kTarget, blob);
    auto read = store.get(kKey);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message, "");
  }
}

TEST_F(CredentialManagerStoreTest, RefusesKeysAndValuesPastTheStoreLimits) {
  // A user name holds at most 513 UTF-16 code units, a secret 2560 bytes, a target name 32767 units.
  const std::string long_key(514, 'k');
  // 514 code units is one over the user-name limit, and get and remove refuse it just as set does.
  EXPECT_FALSE(store.set(long_key, "v").ok());
  EXPECT_FALSE(store.get(long_key).ok());
  EXPECT_FALSE(store.remove(long_key).ok());
  EXPECT_NE(store.get(long_key).error().message, "");

  // 1280 ASCII characters become exactly 2560 bytes of UTF-16, the secret limit. One more
  // character makes 2562 and is refused, leaving the stored value unchanged.
  const std::string longest_value(1280, 'v');
  EXPECT_TRUE(store.set(kKey, longest_value).ok());
  EXPECT_EQ(*store.get(kKey), longest_value);
  EXPECT_FALSE(store.set(kKey, longest_value + "v").ok());
  EXPECT_EQ(*store.get(kKey), longest_value);

  // With a service name already 32767 units long, no key fits within the target-name limit.
  CredentialManagerStore long_service(std::string(32767, 's'));
  EXPECT_FALSE(long_service.set("k", "v").ok());
}

TEST_F(CredentialManagerStoreTest, RefusesKeysThatWouldNameAnotherEntry) {
  ASSERT_TRUE(store.set(kKey, "secret").ok());
  // Cut at the NUL, this key's target name would be the entry of "ks.auth.token".
  const std::string with_nul = "ks.auth.token.com.tamselworks.kestrine.desktop\0"s;
  EXPECT_FALSE(store.get(with_nul).ok());
  EXPECT_FALSE(store.set(with_nul, "v").ok());
  EXPECT_FALSE(store.remove(with_nul).ok());
  // The refused calls must leave the real entry exactly as it was.
  EXPECT_EQ(*store.get(kKey), "secret");
}

TEST_F(CredentialManagerStoreTest, RefusesTextThatIsNotUtf8) {
  // 0xFF never occurs in UTF-8, and 0xC3 is a lead byte followed by a byte that cannot continue
  // it.
  EXPECT_FALSE(store.set("ks.\xff", "v").ok());
  EXPECT_FALSE(store.set(kKey, "\xc3\x28").ok());
  // A refused set writes nothing, so the key stays absent.
  EXPECT_EQ(*store.get(kKey), std::nullopt);
}

}  // namespace
}  // namespace kestrine::os::windows
