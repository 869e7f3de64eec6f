/*
 * Reads and replaces whole files, chooses the user's directories and takes the instance lock with
 * plain POSIX calls. A replacement is written to a temporary file beside the target, flushed and
 * then renamed over it, so a reader finds either the old content or the new. The directory and
 * lock functions come in pairs: one takes its values from the environment and hands them to one
 * that works on given values. Failures come back as results, not exceptions, with the system's
 * error text for files.
 */
#include "hosts/common/posix_services.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace hosts {
namespace {

port::FileResult Failed(int error) { return {port::FileStatus::kFailed, std::strerror(error)}; }

port::FileResult Ok() { return {}; }

// Write may take fewer bytes than asked, so the rest is offered again until none is left. On
// false, errno holds the reason for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A zero return sets no errno, so one is supplied for the caller to report.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; some file systems cannot flush a directory, and the file itself
  // is complete either way, so a failure here is not a failed write.
  (void)::fsync(fd);
  ::close(fd);
}

// Makes `dir` and its missing parents with `mode`; existing ones stay as they are.
void MakeDirectories(const std::string& dir, mode_t mode) {
  // For "/a/b" this makes "/a", then "/a/b": the last round finds no slash, and substr with npos
  // takes the whole path. Errors are ignored, so callers learn of a failure only when they use the
  // directory.
  for (std::size_t slash = 1; slash != std::string::npos;) {
    slash = dir.find('/', slash + 1);
    ::mkdir(dir.substr(0, slash).c_str(), mode);
  }
}

// The size test keeps the root: "/a//" becomes "/a", but "/" stays "/".
std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

port::FileResult PosixReadWholeFile(const std::string& path, std::size_t maxBytes,
                                    std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: a FIFO or device in the file's place must not hang a read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    // ENOTDIR means a parent in the path is not a directory, so the file cannot exist either. Both
    // cases are kept apart from a file that exists but cannot be read.
    if (error == ENOENT || error == ENOTDIR) return {port::FileStatus::kMissing, std::strerror(error)};
    return Failed(error);
  }
  port::FileResult result = Ok();
  struct stat st {};
  // Asks the open descriptor, not the path, so the checks and the read concern the same file even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    result = Failed(errno);
  } else if (S_ISDIR(st.st_mode)) {
    result = Failed(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    result = {port::FileStatus::kFailed, "Not a regular file"};
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result = Failed(EFBIG);
  } else {
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = Failed(errno);
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > maxBytes) {  // grew while we read
        result = Failed(EFBIG);
        break;
      }
    }
  }
  ::close(fd);
  // A read that fails midway has already appended data; the caller gets the whole file or nothing.
  if (result.status != port::FileStatus::kOk) bytes.clear();
  return result;
}

port::FileResult PosixReplaceWholeFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat st {};
  // Renaming onto a link would replace the link itself, so the file it points to becomes the
  // target and the link survives.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return Failed(errno);  // dangling link: nowhere sound to write
    target = resolved;
    std::free(resolved);
  }
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // Only ENOENT means a new file; after any other error it is unknown what stands there, so
  // nothing is written.
  if (!exists && errno != ENOENT) return Failed(errno);
  if (exists) {
    if (S_ISDIR(st.st_mode)) return Failed(EISDIR);
    if (!S_ISREG(st.st_mode)) return {port::FileStatus::kFailed, "Not a regular file"};
    // Read-only, even for root: no write bit at all is the file's owner saying so.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failed(EACCES);
    // The rename needs write permission on the directory only, so the file's own permission has to
    // be asked for here.
    if (::access(target.c_str(), W_OK) != 0) return Failed(errno);
  }

  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  // The temporary file sits in the target's directory because rename cannot cross file systems.
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failed(errno);
  // The error arrives as an argument, so errno is read before close and unlink can change it.
  auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Failed(error);
  };
  if (exists && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only root can hand a file to its owner; anyone else writes a file that is theirs anyway.
  }
  // The mode is set after the owner because changing the owner may clear the set-ID bits. A new
  // file is private to the user.
  const mode_t mode = exists ? (st.st_mode & 07777) : 0600;
  if (::fchmod(fd, mode) != 0) return fail(errno);
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  // Cleared before the result is tested, so that fail does not close the same descriptor number a
  // second time.
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  SyncDirectory(dir);
  return Ok();
}

std::string PosixHomeDirectory() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  const passwd* pw = ::getpwuid(::getuid());
  if (pw != nullptr && IsAbsolute(pw->pw_dir)) return pw->pw_dir;
  return {};
}

// An absolute configHome wins over home, and a relative one counts as unset. "/cfg//" gives
// "/cfg/", and the root gives "/" rather than "//".
std::string SettingsDirectoryFrom(const char* configHome, const std::string& home) {
  std::string dir;
  if (IsAbsolute(configHome)) {
    dir = configHome;
  } else if (IsAbsolute(home.c_str())) {
    dir = home + "/.config";
  } else {
    return {};
  }
  dir = WithoutTrailingSlashes(std::move(dir));
  MakeDirectories(dir, 0700);
  return dir == "/" ? dir : dir + "/";
}

std::string PosixSettingsDirectory() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // The home is looked up only when it is needed.
  return SettingsDirectoryFrom(configHome, IsAbsolute(configHome) ? std::string() : PosixHomeDirectory());
}

// Uses lstat so that a link is refused even when it leads to a suitable directory. Others may have
// read access: mode 0755 passes, 0775 does not.
bool IsPrivateDirectory(const std::string& dir) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string LockDirectoryFrom(const char* runtimeDir, const std::string& home) {
  if (IsAbsolute(runtimeDir)) {
    const std::string dir = WithoutTrailingSlashes(runtimeDir);
    // The runtime directory is only checked, not created; if it fails the check, the one under
    // home is tried.
    if (IsPrivateDirectory(dir)) return dir;
  }
  if (!IsAbsolute(home.c_str())) return {};
  const std::string dir = WithoutTrailingSlashes(home) + "/.cache/zindle";
  MakeDirectories(dir, 0700);
  // Checked even after creation, since an existing directory keeps its old owner and mode.
  return IsPrivateDirectory(dir) ? dir : std::string();
}

bool AcquireInstanceLockIn(const std::string& dir, const std::string& name, int& fd) {
  if (dir.empty()) return true;
  const std::string path = dir + "/" + name + ".lock";
  // The lock file stays behind after use; the lock on it counts, not its presence. O_CLOEXEC
  // matters because a program started from here would otherwise inherit the descriptor and keep
  // the lock alive.
  const int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return true;
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    // Read before close can change errno. Only EWOULDBLOCK proves another holder; other errors let
    // the program start.
    const bool held = errno == EWOULDBLOCK;
    ::close(lock);
    return !held;
  }
  // Set only when the lock is taken. The other paths that return true leave fd as it was, so the
  // caller should give it a starting value that means none.
  fd = lock;
  return true;
}

bool PosixAcquireInstanceLock(const std::string& name, int& fd) {
  return AcquireInstanceLockIn(
      LockDirectoryFrom(std::getenv("XDG_RUNTIME_DIR"), PosixHomeDirectory()), name, fd);
}

}  // namespace hosts
