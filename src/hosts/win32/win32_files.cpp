// Whole-file reads and atomic replacement on Win32, and the settings file's old place: the
// Windows directory, where programs may no longer write. While the settings directory has no
// file of that name, the old one is read in its place, so the first save copies it over whole.
#include <algorithm>
#include <cwctype>

#include "hosts/win32/win32_host.h"

namespace win32host {

namespace {

constexpr wchar_t kSettingsFileName[] = L"ZINDLE.INI";

// Callers pass a saved error code, since the calls in here may change the thread's last error. The
// message's trailing line break, spaces and full stop are cut, so "Access is denied." followed by
// CR LF becomes "Access is denied". When the system has no text for the code, the reason is the
// number itself, such as "Error 5".
port::FileResult Failed(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::wstring reason = n > 0 && text != nullptr ? std::wstring(text, n) : L"";
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, so it must be released here
  // with LocalFree.
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L' ' || reason.back() == L'.'))
    reason.pop_back();
  if (reason.empty()) reason = L"Error " + std::to_wstring(error);
  return {port::FileStatus::kFailed, Narrow(reason)};
}

// These codes mean nothing is there, as opposed to something that cannot be reached. A read may
// then turn to the old settings file, and a write goes on to create a new one.
bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

std::wstring Upper(std::wstring s) {
  std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return std::towupper(c); });
  return s;
}

std::wstring DirectoryOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// On success bytes holds the whole file; on every other result it is empty. A file of exactly
// maxBytes is accepted.
port::FileResult ReadPath(const std::wstring& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) return {port::FileStatus::kMissing, Failed(error).reason};
    return Failed(error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {port::FileStatus::kFailed, "Is a directory"};
  // Sharing read, write and delete lets other programs change, rename or replace the file while it
  // is open here.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) return {port::FileStatus::kMissing, Failed(error).reason};
    return Failed(error);
  }
  port::FileResult result;
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result = {port::FileStatus::kFailed, "Not a regular file"};
  } else if (!GetFileSizeEx(file, &size)) {
    result = Failed(GetLastError());
  } else if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
    result = Failed(ERROR_FILE_TOO_LARGE);
  } else {
    // The size checked above can be out of date, so the limit is tested again after each block.
    // With maxBytes 10000, a file that grows from 9000 to 12000 bytes gives 8192, then 3808, and
    // fails at 12000.
    char buffer[8192];
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
        result = Failed(GetLastError());
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, n);
      if (bytes.size() > maxBytes) {  // grew while we read
        result = Failed(ERROR_FILE_TOO_LARGE);
        break;
      }
    }
  }
  CloseHandle(file);
  // A failure partway through has already appended some blocks; drop them so no caller sees part
  // of a file.
  if (result.status != port::FileStatus::kOk) bytes.clear();
  return result;
}

// The file a path names, through any symbolic link; the path itself when it names none.
std::wstring FinalPath(const std::wstring& path, port::FileResult& failure) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return path;
  // Opened without FILE_FLAG_OPEN_REPARSE_POINT, the handle is the link's target, not the link.
  // Asking for its name needs no access rights, hence the 0.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    failure = Failed(GetLastError());  // a dangling link: nowhere sound to write
    // The empty path tells ReplaceWholeFile to return failure instead of writing.
    return {};
  }
  wchar_t buffer[MAX_PATH * 4] = {};
  const DWORD n = GetFinalPathNameByHandleW(file, buffer, static_cast<DWORD>(std::size(buffer)), 0);
  CloseHandle(file);
  // When the buffer is too small, n is the size needed, not the length written.
  if (n == 0 || n >= std::size(buffer)) return path;
  std::wstring resolved(buffer, n);
  // "\\?\C:\dir\a.ini" becomes "C:\dir\a.ini". The UNC form keeps its prefix, because cutting four
  // characters would leave "UNC\server\...", a relative path.
  if (resolved.rfind(L"\\\\?\\", 0) == 0 && resolved.rfind(L"\\\\?\\UNC\\", 0) != 0)
    resolved.erase(0, 4);
  return resolved;
}

}  // namespace

port::FileResult Win32Host::ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                          std::string& bytes) {
  const std::wstring wide = Widen(path);
  port::FileResult result = ReadPath(wide, maxBytes, bytes);
  if (result.status != port::FileStatus::kMissing) return result;
  // The settings file not yet in the settings directory: the old place's, when it reads.
  const std::string settings = SettingsDirectory();
  // The name is appended directly, so SettingsDirectory must end in a separator. Both sides are
  // upper-cased so that a difference in case alone does not hide the match.
  if (settings.empty() || Upper(wide) != Upper(Widen(settings) + kSettingsFileName)) return result;
  wchar_t windows[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return result;
  std::wstring old = windows;
  // A Windows directory that is a drive's root already ends in a backslash.
  if (old.back() != L'\\') old += L'\\';
  old += kSettingsFileName;
  if (Upper(old) == Upper(wide)) return result;
  std::string oldBytes;
  // If the old file fails for whatever reason, the caller still gets the first result, kMissing,
  // with bytes empty.
  if (ReadPath(old, maxBytes, oldBytes).status != port::FileStatus::kOk) return result;
  bytes = std::move(oldBytes);
  return {};
}

// The new contents go to a temporary file first, so the target is not touched until they are
// completely written, flushed and closed.
port::FileResult Win32Host::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  port::FileResult failure;
  const std::wstring target = FinalPath(Widen(path), failure);
  if (target.empty()) return failure;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && !IsMissingError(GetLastError())) return Failed(GetLastError());
  if (exists) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {port::FileStatus::kFailed, "Is a directory"};
    // Read-only is the file's owner saying so, for every writer.
    if (attributes & FILE_ATTRIBUTE_READONLY) return Failed(ERROR_ACCESS_DENIED);
  }
  // The temporary file sits beside the target, since neither ReplaceFileW nor this MoveFileExW
  // call can move a file to another volume.
  const std::wstring dir = DirectoryOf(target);
  wchar_t temp[MAX_PATH] = {};
  if (GetTempFileNameW(dir.c_str(), L"zin", 0, temp) == 0) return Failed(GetLastError());
  // GetTempFileName made the file; it is written, flushed, and moved over the old one.
  HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    DeleteFileW(temp);
    return Failed(error);
  }
  DWORD error = 0;
  for (std::string_view rest = bytes; !rest.empty() && error == 0;) {
    // Blocks of at most 1 MiB keep the length within a DWORD: 2,500,000 bytes go as 1,048,576
    // twice, then 402,848. Empty input skips the loop and leaves an empty file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, rest.data(), chunk, &written, nullptr))
      error = GetLastError();
    else if (written == 0)
      error = ERROR_DISK_FULL;
    else
      rest.remove_prefix(written);
  }
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  // The file was opened without sharing, so it must be closed before the move. An earlier error is
  // kept over one from closing.
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0) {
    // Replacing keeps the old file's security and attributes; a new file takes those the
    // user's own directory gives it.
    const BOOL moved =
        exists ? ReplaceFileW(target.c_str(), temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                              nullptr, nullptr)
               : MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved) error = GetLastError();
  }
  if (error != 0) {
    // Every failure since the temporary file was opened ends here, so it is not left behind in the
    // user's directory.
    DeleteFileW(temp);
    return Failed(error);
  }
  return {};
}

}  // namespace win32host
