// The port's file and system services on POSIX, shared by every host that runs on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "port/host.h"

namespace hosts {

// port::Host::ReadWholeFile and ReplaceWholeFile.
port::FileResult PosixReadWholeFile(const std::string& path, std::size_t maxBytes,
                                    std::string& bytes);
port::FileResult PosixReplaceWholeFile(const std::string& path, std::string_view bytes);

// The user's home: $HOME when it is an absolute path, else the password database's entry;
// empty when neither names one.
std::string PosixHomeDirectory();

// The settings directory from $XDG_CONFIG_HOME (when absolute), else <home>/.config; created
// with its missing parents, private to the user. Ends with '/'; empty when there is no home.
// Never a shared directory such as /tmp, never the working directory.
std::string PosixSettingsDirectory();
// The same from given values (null or empty for unset), for the environment above.
std::string SettingsDirectoryFrom(const char* configHome, const std::string& home);

// True when `dir` is a directory (not a link) owned by this user that no one else may write.
bool IsPrivateDirectory(const std::string& dir);

// Where the instance lock lives: $XDG_RUNTIME_DIR when it is private to the user, else
// <home>/.cache/zindle, made with mode 0700. Empty when neither is usable.
std::string LockDirectoryFrom(const char* runtimeDir, const std::string& home);

// Takes the lock `name` in LockDirectoryFrom($XDG_RUNTIME_DIR, home). On success `fd` holds the
// lock until it is closed or the process ends. False only when another process (or another
// open of the same lock) holds it; when no lock can be made at all the answer is true, since
// nothing shows that another instance runs.
bool PosixAcquireInstanceLock(const std::string& name, int& fd);
bool AcquireInstanceLockIn(const std::string& dir, const std::string& name, int& fd);

}  // namespace hosts
