// Runs against a real Secret Service: with-secret-service.sh starts an unlocked gnome-keyring on a
// private session bus with a temporary HOME. NoSecretService runs without any bus, and
// LockedSecretService in a keyring of its own.
#include "os/linux/secret_service_store.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

namespace kestrine::os::linux_os {
namespace {

// Non-ASCII text, the empty string and an embedded NUL must each read back byte for byte, and a
// second set must replace the first.
TEST(SecretServiceStore, KeepsTextExactlyAndOverwrites) {
  SecretServiceStore store;
  using namespace std::string_view_literals;
  for (std::string_view value : {"Grüße, 你好, 🦅 — \"quoted\" \\ back"sv, ""sv, "a\0b"sv}) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(store.set("ks.test.text", value).ok());
    const auto read = store.get("ks.test.text");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), std::optional<std::string>(value));
  }
  ASSERT_TRUE(store.set("ks.test.text", "first").ok());
  ASSERT_TRUE(store.set("ks.test.text", "second").ok());
  EXPECT_EQ(store.get("ks.test.text").value(), std::optional<std::string>("second"));
}

// A key never stored reads as an ok empty optional rather than an error and removes fine; a
// removed key then reads the same way.
TEST(SecretServiceStore, AMissingKeyReadsAsNothingAndDeletesFine) {
  SecretServiceStore store;
  EXPECT_EQ(store.get("ks.test.never-written").value(), std::nullopt);
  EXPECT_TRUE(store.remove("ks.test.never-written").ok());

  ASSERT_TRUE(store.set("ks.test.deleted", "value").ok());
  EXPECT_TRUE(store.remove("ks.test.deleted").ok());
  EXPECT_EQ(store.get("ks.test.deleted").value(), std::nullopt);
}

// Entries are told apart by service name and full key: a key that extends another is its own
// entry, and removing the other service's entry leaves ours in place.
TEST(SecretServiceStore, KeysAndServicesAreSeparateEntries) {
  SecretServiceStore ours;
  SecretServiceStore other("org.example.other");
  ASSERT_TRUE(ours.set("ks.test.shared", "ours").ok());
  ASSERT_TRUE(ours.set("ks.test.shared.more", "longer key").ok());
  ASSERT_TRUE(other.set("ks.test.shared", "theirs").ok());
  EXPECT_EQ(ours.get("ks.test.shared").value(), std::optional<std::string>("ours"));
  EXPECT_EQ(other.get("ks.test.shared").value(), std::optional<std::string>("theirs"));
  ASSERT_TRUE(other.remove("ks.test.shared").ok());
  EXPECT_EQ(ours.get("ks.test.shared").value(), std::optional<std::string>("ours"));
}

// A key with a NUL inside is refused by get, set and remove, since cut at the NUL it would name
// ks.test.a; that entry keeps its value.
TEST(SecretServiceStore, RefusesKeysThatWouldReachAnotherEntry) {
  SecretServiceStore store;
  ASSERT_TRUE(store.set("ks.test.a", "value").ok());
  const std::string_view cut = std::string_view("ks.test.a\0b", 11);
  EXPECT_FALSE(store.get(cut).ok());
  EXPECT_FALSE(store.set(cut, "other").ok());
  EXPECT_FALSE(store.remove(cut).ok());
  EXPECT_EQ(store.get("ks.test.a").value(), std::optional<std::string>("value"));
}

// Locks the default collection for good (no prompt can unlock it here), so this runs in a keyring
// of its own.
void lock_the_default_collection() {
  // Locks through libsecret directly: fetch the service, find the collection for the default
  // alias, then lock it; lock_sync returns how many objects it locked. ASSERT_EQ returns only from
  // this helper, so the calling test goes on after a failure.
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  ASSERT_EQ(error, nullptr) << error->message;
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_EQ(error, nullptr) << error->message;
  // A one-element list on the stack, so nothing needs freeing.
  GList objects = {collection, nullptr, nullptr};
  EXPECT_EQ(secret_service_lock_sync(service, &objects, nullptr, nullptr, &error), 1);
  EXPECT_EQ(error, nullptr);
  // Drops the references the two sync calls returned.
  g_object_unref(collection);
  g_object_unref(service);
}

// After locking, an entry that exists must fail get, remove and set rather than read as missing,
// while a key never written still reads as nothing and removes fine.
TEST(LockedSecretService, ALockedEntryFailsInsteadOfLookingMissing) {
  SecretServiceStore store;
  ASSERT_TRUE(store.set("ks.test.locked", "value").ok());
  lock_the_default_collection();
  EXPECT_FALSE(store.get("ks.test.locked").ok());
  EXPECT_FALSE(store.remove("ks.test.locked").ok());
  EXPECT_FALSE(store.set("ks.test.locked", "other").ok());
  EXPECT_EQ(store.get("ks.test.never-written").value(), std::nullopt);
  EXPECT_TRUE(store.remove("ks.test.never-written").ok());
}

// With no bus every call fails, and the read's error carries a non-empty message.
TEST(NoSecretService, EveryCallFailsWithTheStoresText) {
  SecretServiceStore store;
  const auto read = store.get("ks.test.key");
  ASSERT_FALSE(read.ok());
  EXPECT_FALSE(read.error().message.empty());
  EXPECT_FALSE(store.set("ks.test.key", "value").ok());
  EXPECT_FALSE(store.remove("ks.test.key").ok());
}

}  // namespace
}  // namespace kestrine::os::linux_os
