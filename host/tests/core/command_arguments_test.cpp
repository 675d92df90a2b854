// The four storage and update commands refuse bad arguments before the store or the updater is
// asked, and pass good ones through.
#include <gtest/gtest.h>

#include <map>

#include "core/app_identity.h"
#include "core/credential_commands.h"
#include "core/updater_command.h"

namespace kestrine::core {
namespace {

using nlohmann::json;

// An in-memory CredentialStore that counts every call, so tests can show a refused request never
// reached it. Setting broken makes every call fail with one fixed message.
class MemoryStore : public CredentialStore {
 public:
  Result<std::optional<std::string>> get(std::string_view key) override {
    ++calls;
    if (broken) return fail("the keyring is locked");
    const auto it = entries.find(std::string(key));
    // A missing key is a success with an empty optional, which reaches the page as a null value,
    // as the first secure_get below shows.
    return it == entries.end() ? std::optional<std::string>{} : std::optional<std::string>{it->second};
  }
  Result<void> set(std::string_view key, std::string_view value) override {
    ++calls;
    if (broken) return fail("the keyring is locked");
    // Overwrites an existing key, which the later secure_set with an empty value relies on.
    entries.insert_or_assign(std::string(key), std::string(value));
    return {};
  }
  Result<void> remove(std::string_view key) override {
    ++calls;
    if (broken) return fail("the keyring is locked");
    // Erasing an absent key still succeeds, so deleting twice answers ok both times.
    entries.erase(std::string(key));
    return {};
  }
  std::map<std::string, std::string> entries;
  int calls = 0;
  bool broken = false;
};

// Each test gets a dispatcher whose credential commands use store_, and whose update_now uses a
// fake updater that records every changeset plus a restart callback that only counts.
class Commands : public ::testing::Test {
 protected:
  Commands() {
    EXPECT_TRUE(register_credential_commands(dispatcher_, store_).ok());
    EXPECT_TRUE(register_update_command(
                    dispatcher_,
                    [this](std::uint32_t changeset) -> Result<InstalledUpdate> {
                      updates_.push_back(changeset);
                      // Changeset 0 fails with kUpdateNotStamped; any other changeset reports
                      // version 1.0.0+ the next number, e.g. 888 gives 1.0.0+889.
                      if (changeset == 0) return fail(std::string(kUpdateNotStamped));
                      return InstalledUpdate{"1.0.0+" + std::to_string(changeset + 1)};
                    },
                    [this] { ++restarts_; })
                    .ok());
  }

  json call(std::string_view command, const json& args) {
    const std::string request = json{{"command", command}, {"args", args}}.dump();
    // Every call claims the main window at the root of the private origin.
    return dispatcher_.dispatch(Caller{.window_label = "main", .page_url = std::string(kPrivateOrigin) + "/"},
                                request);
  }

  CommandDispatcher dispatcher_;
  MemoryStore store_;
  std::vector<std::uint32_t> updates_;
  int restarts_ = 0;
};

TEST_F(Commands, BadArgumentsAreRefusedBeforeAnythingRuns) {
  struct Case {
    std::string_view command;
    json args;
    std::string_view error;
  };
  const std::string_view key_text = "\"key\" must be a text";
  // 4294967295 is the largest uint32 value; the update_now cases below are missing, fall just
  // outside the range at either end, are fractional, or are text.
  const std::string_view changeset_range = "\"currentChangeset\" must be a whole number from 0 to 4294967295";
  for (const auto& [command, args, error] : std::initializer_list<Case>{
           {"secure_get", json::object(), key_text},
           {"secure_get", {{"key", 42}}, key_text},
           {"secure_get", {{"key", nullptr}}, key_text},
           {"secure_get", {{"Key", "ks.auth.token"}}, key_text},
           {"secure_set", {{"value", "v"}}, key_text},
           {"secure_set", {{"key", "k"}}, "\"value\" must be a text"},
           {"secure_set", {{"key", "k"}, {"value", json::array()}}, "\"value\" must be a text"},
           {"secure_delete", {{"key", true}}, key_text},
           {"update_now", json::object(), changeset_range},
           {"update_now", {{"currentChangeset", -1}}, changeset_range},
           {"update_now", {{"currentChangeset", 4294967296ULL}}, changeset_range},
           {"update_now", {{"currentChangeset", 888.5}}, changeset_range},
           {"update_now", {{"currentChangeset", "888"}}, changeset_range},
       }) {
    SCOPED_TRACE(command);
    SCOPED_TRACE(args.dump());
    const json reply = call(command, args);
    EXPECT_EQ(reply["ok"], false);
    // For example: invalid arguments for command "secure_get": "key" must be a text.
    EXPECT_EQ(reply["error"], "invalid arguments for command \"" + std::string(command) + "\": " + std::string(error));
  }
  // No store calls and no recorded changesets show that every refusal happened before a handler
  // ran.
  EXPECT_EQ(store_.calls, 0);
  EXPECT_TRUE(updates_.empty());
}

TEST_F(Commands, GoodArgumentsReachTheStore) {
  EXPECT_EQ(call("secure_get", {{"key", "ks.auth.token"}}), (json{{"ok", true}, {"value", nullptr}}));
  // The non-ASCII first letter checks that a UTF-8 value survives the round trip.
  EXPECT_EQ(call("secure_set", {{"key", "ks.auth.token"}, {"value", "ſecret"}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(call("secure_get", {{"key", "ks.auth.token"}}), (json{{"ok", true}, {"value", "ſecret"}}));
  EXPECT_EQ(call("secure_set", {{"key", "ks.auth.token"}, {"value", ""}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(call("secure_get", {{"key", "ks.auth.token"}}), (json{{"ok", true}, {"value", ""}}));
  EXPECT_EQ(call("secure_delete", {{"key", "ks.auth.token"}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(call("secure_delete", {{"key", "ks.auth.token"}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_TRUE(store_.entries.empty());
}

TEST_F(Commands, StoreFailuresCarryTheStoresText) {
  store_.broken = true;
  for (const auto& [command, args] : std::initializer_list<std::pair<std::string_view, json>>{
           {"secure_get", {{"key", "k"}}}, {"secure_set", {{"key", "k"}, {"value", "v"}}}, {"secure_delete", {{"key", "k"}}}}) {
    SCOPED_TRACE(command);
    // The store's own message becomes the error as it stands, without the invalid-arguments
    // prefix.
    EXPECT_EQ(call(command, args), (json{{"ok", false}, {"error", "the keyring is locked"}}));
  }
}

TEST_F(Commands, TheWholeChangesetRangeReachesTheUpdater) {
  // A failed update does not call the restart callback; the successful one below calls it exactly
  // once.
  EXPECT_EQ(call("update_now", {{"currentChangeset", 0}}), (json{{"ok", false}, {"error", kUpdateNotStamped}}));
  EXPECT_EQ(restarts_, 0);
  EXPECT_EQ(call("update_now", {{"currentChangeset", 4294967295ULL}})["ok"], true);
  EXPECT_EQ(restarts_, 1);
  // As the page's JSON arrives: a whole number parses as unsigned.
  const json reply = dispatcher_.dispatch(Caller{.window_label = "main", .page_url = std::string(kPrivateOrigin) + "/"},
                                          R"({"command":"update_now","args":{"currentChangeset":888}})");
  EXPECT_EQ(reply["ok"], true);
  // All three changesets reach the updater in call order, including 0, whose failure comes from
  // the updater and not from the argument check.
  EXPECT_EQ(updates_, (std::vector<std::uint32_t>{0, 4294967295u, 888}));
}

}  // namespace
}  // namespace kestrine::core
