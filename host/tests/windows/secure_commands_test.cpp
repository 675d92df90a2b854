// The page's secure storage commands as the host answers them, over Credential Manager.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/app_identity.h"
#include "core/credential_commands.h"
#include "os/windows/credential_manager_store.h"

namespace kestrine::os::windows {
namespace {

using nlohmann::json;

constexpr std::string_view kKey = "ks.test.commands";

class SecureCommandsTest : public testing::Test {
 protected:
  // Registers the secure_* commands on the dispatcher, bound to this store. Removing the key then
  // gives every test an empty start.
  void SetUp() override {
    ASSERT_TRUE(core::register_credential_commands(dispatcher, store).ok());
    ASSERT_TRUE(store.remove(kKey).ok());
  }
  // The result is ignored so a failed cleanup cannot mask the test's own result.
  void TearDown() override { (void)store.remove(kKey); }

  // Sends the request as JSON text with the main window's label and the app's page origin as the
  // caller, as a page call would.
  json call(std::string_view command, json args) {
    const json request = {{"command", command}, {"args", std::move(args)}};
    return dispatcher.dispatch({core::kMainWindow.label, "kestrine-app://kestrine/"}, request.dump());
  }

  CredentialManagerStore store;
  core::CommandDispatcher dispatcher;
};

TEST_F(SecureCommandsTest, StoreReadAndDeleteThroughThePagesCommands) {
  // For a missing key, secure_get returns a null value and secure_delete also succeeds.
  EXPECT_EQ(call("secure_get", {{"key", kKey}}), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(call("secure_delete", {{"key", kKey}}), json({{"ok", true}, {"value", nullptr}}));

  // The empty string must come back as "", not null, so a stored empty value is never mistaken for
  // a missing one.
  for (const std::string value : {"Grüße, 東京 🦅", "", "second"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(call("secure_set", {{"key", kKey}, {"value", value}}), json({{"ok", true}, {"value", nullptr}}));
    EXPECT_EQ(call("secure_get", {{"key", kKey}}), json({{"ok", true}, {"value", value}}));
  }

  EXPECT_EQ(call("secure_delete", {{"key", kKey}}), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(call("secure_get", {{"key", kKey}}), json({{"ok", true}, {"value", nullptr}}));
}

TEST_F(SecureCommandsTest, TheStoresRefusalReachesThePageAsItsText) {
  // The 514-character key is over the store's user-name limit, and the store's error text must
  // reach the page in the reply's error field.
  const json reply = call("secure_set", {{"key", std::string(514, 'k')}, {"value", "v"}});
  EXPECT_EQ(reply["ok"], false);
  EXPECT_NE(reply["error"].get<std::string>().find("Credential Manager"), std::string::npos) << reply.dump();
}

}  // namespace
}  // namespace kestrine::os::windows
