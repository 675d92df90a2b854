/*
 * Replaces the running Linux executable with a downloaded one. install checks that the target is
 * absolute and that the package's ELF header fits this machine, then creates a hidden temporary
 * file beside the target. replace writes the package there, makes it executable, syncs it and
 * renames it over the target, then syncs the directory. On any failure the temporary file is
 * unlinked and the old executable stays.
 */
#include "os/linux/executable_installer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrine::os::linux_os {
namespace {

#if defined(__x86_64__)
constexpr int kThisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kThisMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kThisMachine = EM_386;
#else
#error "unknown processor: name its ELF machine"
#endif
constexpr unsigned char kThisByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// A package that this machine cannot run would only show itself once it had replaced the running
// build, so its ELF header must name this processor, word size and byte order.
bool runs_on_this_machine(std::string_view package) {
  ElfW(Ehdr) header{};
  // A package shorter than an ELF header is refused before any bytes are copied.
  if (package.size() < sizeof(header)) return false;
  std::memcpy(&header, package.data(), sizeof(header));
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
         header.e_ident[EI_DATA] == kThisByteOrder &&
         (header.e_type == ET_EXEC || header.e_type == ET_DYN) && header.e_machine == kThisMachine;
}

core::Error system_error(std::string_view what) {
  return core::fail(std::string(what) + ": " + std::strerror(errno));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Hands ownership out so install can close the descriptor itself before unlinking the file.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

core::Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return system_error("could not write the new build");
    }
    // write may accept fewer bytes than asked, so the loop resumes from where it stopped.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Writes the new file beside the target, then renames it over the target, which is atomic on one
// file system. The caller removes the temporary file when this fails.
core::Result<void> replace(const std::filesystem::path& target, const std::string& temporary,
                           int fd, std::string_view package) {
  if (auto written = write_all(fd, package); !written) return written;
  struct stat current {};
  // The new file keeps the target's permission bits, or gets 0755 when the target cannot be
  // stat'ed. The owner's execute bit is then added in either case.
  const mode_t mode = ::stat(target.c_str(), &current) == 0 ? (current.st_mode & 07777) : 0755;
  if (::fchmod(fd, mode | S_IXUSR) != 0) return system_error("could not make the new build executable");
  // Syncing before the rename keeps a crash from leaving the target name on a file without its
  // content.
  if (::fsync(fd) != 0) return system_error("could not flush the new build to disk");
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return system_error("could not put the new build in place of " + target.string());
  }
  // Make the rename itself durable.
  FileDescriptor dir(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A directory that cannot be opened or synced is not reported, because the new build is already
  // in place.
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

}  // namespace

ExecutableInstaller::ExecutableInstaller(std::filesystem::path target) : target_(std::move(target)) {}

core::Result<void> ExecutableInstaller::install(std::string_view package) {
  if (target_.empty() || !target_.is_absolute()) {
    return core::fail("the running executable's location is unknown");
  }
  if (!runs_on_this_machine(package)) {
    return core::fail("the package is not a Linux executable for this processor");
  }
  // Staying in the target's directory keeps the rename on one file system. mkostemp fills in the
  // XXXXXX and opens the file.
  std::string temporary =
      (target_.parent_path() / ("." + target_.filename().string() + ".update-XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    return system_error("could not create the new build beside " + target_.string());
  }
  core::Result<void> replaced = replace(target_, temporary, fd.get(), package);
  ::close(fd.release());
  // After a successful rename the temporary name no longer exists, so it is unlinked only on
  // failure.
  if (!replaced) ::unlink(temporary.c_str());
  return replaced;
}

core::Result<std::filesystem::path> running_executable() {
  std::error_code error;
  // /proc/self/exe links to the executable of the running process.
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return core::fail("could not find the running executable: " + error.message());
  return path;
}

}  // namespace kestrine::os::linux_os
