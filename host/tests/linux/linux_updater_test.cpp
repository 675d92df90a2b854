// The whole update against a loopback HTTPS server with a test certificate authority, with keys
// made by minisign at test time, installing into a temporary location.
#include "os/linux/linux_updater.h"

#include <cstring>

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "https_fixture.h"
#include "os/linux/restart.h"

namespace kestrine::os::linux_os {
namespace {

using testing::LoopbackHttpsServer;
using testing::MinisignKeys;
using testing::read_file;
using testing::to_base64;
using testing::write_file;

// The ELF header of this test program: a header of a build that runs on this machine.
const std::string kRunnableHeader = read_file("/proc/self/exe").substr(0, sizeof(ElfW(Ehdr)));
// Both builds begin with a real ELF header for this machine, so they pass the installer's
// executable check; the old build is what SetUp places at the target.
const std::string kOldBuild = kRunnableHeader + "the running build";
// The explicit length keeps the embedded NUL and the bytes after it, so the install has to copy
// the file byte for byte.
const std::string kNewBuild = kRunnableHeader + std::string("the new build\0with every byte\xff", 31);

// Copies the header out, swaps e_machine between aarch64 and x86-64 and writes it back, giving the
// same file built for the other processor; memcpy avoids reading the header through a possibly
// misaligned pointer.
std::string for_another_processor(std::string build) {
  ElfW(Ehdr) header{};
  std::memcpy(&header, build.data(), sizeof(header));
  header.e_machine = header.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
  std::memcpy(build.data(), &header, sizeof(header));
  return build;
}

// Changeset 889 for linux and the architecture this test was built for, matching the platform the
// updater reports.
core::ReleaseStamp stamp_889() { return {889, "linux", std::string(build_arch())}; }

class LinuxUpdater : public ::testing::Test {
 protected:
  // One HTTPS server and two key pairs serve the whole suite, while each test gets its own install
  // directory.
  static void SetUpTestSuite() {
    server_ = new LoopbackHttpsServer();
    keys_ = new MinisignKeys();
    other_keys_ = new MinisignKeys();
  }
  static void TearDownTestSuite() {
    delete server_;
    delete keys_;
    delete other_keys_;
  }

  // Each test starts with an executable, mode 0755 old build at the target and the new build
  // served as kestrine-889.
  void SetUp() override {
    install_dir_ = testing::make_temp_dir("kestrine-install-");
    write_file(target(), kOldBuild);
    ::chmod(target().c_str(), 0755);
    server_->serve("kestrine-889", 200, kNewBuild);
  }
  void TearDown() override { std::filesystem::remove_all(install_dir_); }

  std::filesystem::path target() const { return install_dir_ / "kestrine"; }

  // The manifest is served as linux-<arch>.json, the name the endpoint template expands to, and
  // points at the package by its full https URL.
  void publish(std::string_view version, const std::string& signature_file) const {
    server_->serve("linux-" + std::string(build_arch()) + ".json", 200,
                   R"({"version": ")" + std::string(version) + R"(", "notes": "test", "platforms": {"linux-)" +
                       std::string(build_arch()) + R"(": {"url": ")" + server_->url("kestrine-889") +
                       R"(", "signature": ")" + to_base64(signature_file) + R"("}}})",
                   "application/json");
  }

  // With trust_test_ca false no CA file is passed, so the test CA is not trusted.
  std::string update(std::uint32_t changeset, bool trust_test_ca = true) const {
    const std::string endpoint = server_->url("{{target}}-{{arch}}.json");
    const std::string public_key = keys_->public_key_setting();
    const LinuxUpdaterSettings settings{
        .endpoint = endpoint,
        .public_key = public_key,
        .install_target = target(),
        .ca_file = trust_test_ca ? std::optional(server_->ca_file()) : std::nullopt,
    };
    core::Result<core::InstalledUpdate> result = update_linux_build(changeset, settings);
    return result.ok() ? "installed " + result->version : result.error().message;
  }

  // The old build must be unchanged and be the only entry in the directory, so a failed update
  // must also remove anything it wrote beside the target.
  void expect_untouched() const {
    EXPECT_EQ(read_file(target()), kOldBuild);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(install_dir_), {}), 1)
        << "a temporary file was left behind";
  }

  static LoopbackHttpsServer* server_;
  static MinisignKeys* keys_;
  static MinisignKeys* other_keys_;
  std::filesystem::path install_dir_;
};

LoopbackHttpsServer* LinuxUpdater::server_ = nullptr;
MinisignKeys* LinuxUpdater::keys_ = nullptr;
MinisignKeys* LinuxUpdater::other_keys_ = nullptr;

TEST_F(LinuxUpdater, InstallsANewerSignedBuildInPlaceOfTheOldOne) {
  publish("1.0.0+889", keys_->sign_release(kNewBuild, stamp_889()));
  const int before = server_->requests();
  EXPECT_EQ(update(888), "installed 1.0.0+889");
  // Compared as a difference because the shared server's log also holds earlier tests' requests.
  EXPECT_EQ(server_->requests(), before + 2) << "the manifest, then the package";
  EXPECT_EQ(read_file(target()), kNewBuild);
  struct stat installed {};
  ASSERT_EQ(::stat(target().c_str(), &installed), 0);
  // Only the permission bits are compared; the entry count then shows no temporary file remained.
  EXPECT_EQ(installed.st_mode & 0777, 0755u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(install_dir_), {}), 1);
}

// The signature is valid throughout, so only the announced version, or the 204 answer, decides
// that nothing is installed.
TEST_F(LinuxUpdater, NothingNewerLeavesTheBuildAlone) {
  const std::string signature = keys_->sign_release(kNewBuild, stamp_889());
  for (std::string_view version : {"1.0.0+888", "2.0.0", "1.0.0+abc", "1.0.0+4294967296"}) {
    SCOPED_TRACE(version);
    publish(version, signature);
    EXPECT_EQ(update(888), core::kNoNewerBuild);
  }
  server_->serve("linux-" + std::string(build_arch()) + ".json", 204, "");
  EXPECT_EQ(update(888), core::kNoNewerBuild);
  expect_untouched();
}

TEST_F(LinuxUpdater, AnUnreadableManifestIsSaidSo) {
  const std::string manifest = "linux-" + std::string(build_arch()) + ".json";
  server_->serve(manifest, 500, "server error", "text/plain");
  EXPECT_EQ(update(888), "The update manifest could not be read: the server answered with status 500");
  server_->serve(manifest, 200, "<html>maintenance</html>", "text/html");
  EXPECT_EQ(update(888), "The update manifest could not be read: the answer is not a JSON object");
  expect_untouched();
}

// Without the test CA the TLS check fails while fetching the manifest, and the message must say it
// concerns the certificate.
TEST_F(LinuxUpdater, TheServerMustBeTrusted) {
  publish("1.0.0+889", keys_->sign_release(kNewBuild, stamp_889()));
  const std::string message = update(888, /*trust_test_ca=*/false);
  EXPECT_EQ(message.rfind(core::kUpdateManifestUnreadable, 0), 0u) << message;
  EXPECT_NE(message.find("certificate"), std::string::npos) << message;
  expect_untouched();
}

// First a signature by the other key, then the trusted signature over a package with bytes
// appended; neither may replace the old build.
TEST_F(LinuxUpdater, OnlyThePackageSignedByTheTrustedKeyIsInstalled) {
  publish("1.0.0+889", other_keys_->sign_release(kNewBuild, stamp_889()));
  EXPECT_EQ(update(888).rfind("The update could not be installed: the signature was made with the key ", 0), 0u);

  publish("1.0.0+889", keys_->sign_release(kNewBuild, stamp_889()));
  server_->serve("kestrine-889", 200, kNewBuild + "tampered");
  EXPECT_EQ(update(888), "The update could not be installed: the signature does not match the file");

  expect_untouched();
}

// The signature is valid and the manifest announces 889, but the signed stamp says 700, so that
// mismatch alone blocks the install.
TEST_F(LinuxUpdater, AnOlderSignedBuildAnnouncedAsNewerIsNotInstalled) {
  publish("1.0.0+889", keys_->sign_release(kNewBuild, {700, "linux", std::string(build_arch())}));
  EXPECT_EQ(update(888), "The update could not be installed: the signed build is changeset 700, but the manifest announced 889");
  expect_untouched();
}

// All three packages carry valid stamped signatures, so the refusal comes from the ELF check: no
// ELF magic, a header shorter than a full ELF header, and a header for the other processor.
TEST_F(LinuxUpdater, ASignedPackageThatCannotRunHereIsNotInstalled) {
  struct Case {
    std::string name, package;
  };
  for (const auto& [name, package] : {Case{"a script", "#!/bin/sh\necho signed but not a build\n"},
                                      Case{"a cut-off header", "\x7f" "ELF but no more than that"},
                                      Case{"another processor", for_another_processor(kNewBuild)}}) {
    SCOPED_TRACE(name);
    publish("1.0.0+889", keys_->sign_release(package, stamp_889()));
    server_->serve("kestrine-889", 200, package);
    EXPECT_EQ(update(888),
              "The update could not be installed: the package is not a Linux executable for this processor");
  }
  expect_untouched();
}

// The target's parent directory does not exist, so creating the new file beside it fails, and the
// real install directory stays as SetUp left it.
TEST_F(LinuxUpdater, AnInstallLocationThatCannotBeWrittenFailsCleanly) {
  publish("1.0.0+889", keys_->sign_release(kNewBuild, stamp_889()));
  const std::string endpoint = server_->url("{{target}}-{{arch}}.json");
  const std::string public_key = keys_->public_key_setting();
  const core::Result<core::InstalledUpdate> result = update_linux_build(
      888, {.endpoint = endpoint,
            .public_key = public_key,
            .install_target = install_dir_ / "gone" / "kestrine",
            .ca_file = server_->ca_file()});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message.rfind("The update could not be installed: could not create the new build beside ", 0), 0u)
      << result.error().message;
  expect_untouched();
}

// Comparing the count before and after shows changeset 0 contacts no server.
TEST_F(LinuxUpdater, AnUnstampedBuildMakesNoRequest) {
  const int before = server_->requests();
  EXPECT_EQ(update(0), core::kUpdateNotStamped);
  EXPECT_EQ(server_->requests(), before);
}

// exec_installed_build runs in a forked child so the test process is not replaced. The script
// writes its PID and argument count to started, and _exit(99) runs only if the exec returned.
TEST(Restart, TheInstalledBuildTakesOverTheProcess) {
  const std::filesystem::path dir = testing::make_temp_dir("kestrine-restart-");
  const std::filesystem::path build = dir / "kestrine";
  write_file(build, "#!/bin/sh\necho \"$$ $#\" > \"$(dirname \"$0\")/started\"\n");
  ::chmod(build.c_str(), 0755);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)exec_installed_build(build);
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit status 0 comes from the script, which only runs if the exec succeeded.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Same process, no arguments.
  EXPECT_EQ(read_file(dir / "started"), std::to_string(child) + " 0\n");

  // In the parent a missing file makes the exec fail and return, with the system's error text in
  // the message.
  const core::Result<void> missing = exec_installed_build(dir / "gone");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "could not start " + (dir / "gone").string() + ": No such file or directory");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrine::os::linux_os
