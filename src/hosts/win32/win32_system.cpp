// System services of the Win32 host: message boxes, sound, the instance marker, the settings
// directory, the system's crypto and the program's resources.

#include "hosts/win32/win32_host.h"

#include <bcrypt.h>
#include <shlobj.h>
#include <climits>
#include <cstring>


namespace win32host {

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A RIFF WAVE image of the clip, as the system's player takes it from memory.
std::vector<std::uint8_t> WaveImage(const port::PcmView& clip) {
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto bits = static_cast<std::uint32_t>(clip.bitsPerSample);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  const std::uint32_t align = channels * bits / 8;
  const auto bytes = static_cast<std::uint32_t>(clip.bytes);
  std::vector<std::uint8_t> out;
  out.reserve(44 + clip.bytes);
  PutTag(out, "RIFF");
  PutLe(out, 36 + bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * align, 4);
  PutLe(out, align, 2);
  PutLe(out, bits, 2);
  PutTag(out, "data");
  PutLe(out, bytes, 4);
  out.insert(out.end(), clip.data, clip.data + clip.bytes);
  return out;
}

}  // namespace

void Win32Host::MessageBox(port::MessageKind kind, const std::string& caption,
                           const std::string& text) {
  // On the active window of ours, so it comes up above the show and blocks that window.
  HWND owner = GetActiveWindow();
  if (owner == nullptr || WindowOfHwnd(owner) == nullptr) owner = OwnerForNewWindow();
  UINT flags = MB_OK | MB_SETFOREGROUND |
               (kind == port::MessageKind::Warning ? MB_ICONWARNING : MB_ICONERROR);
  if (owner == nullptr) flags |= MB_TASKMODAL;
  if (saverRunning_) flags |= MB_TOPMOST;
  const bool hidden = cursorHidden_;
  if (hidden) SetCursorVisible(true);
  MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
  if (hidden) SetCursorVisible(false);
}

void Win32Host::Beep() { MessageBeep(MB_OK); }

void Win32Host::PlaySound(const port::PcmView& clip, bool loop) {
  StopSound();
  if (clip.data == nullptr || clip.bytes == 0 || clip.channels <= 0 || clip.sampleRate <= 0 ||
      clip.bytes > 0x7FFFFFF0u)
    return;
  playing_ = WaveImage(clip);
  const DWORD flags = SND_MEMORY | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0);
  if (!PlaySoundW(reinterpret_cast<LPCWSTR>(playing_.data()), nullptr, flags)) playing_.clear();
}

void Win32Host::StopSound() {
  // Stops synchronously, so the image the player read from can go.
  PlaySoundW(nullptr, nullptr, 0);
  playing_.clear();
}

bool Win32Host::AcquireInstanceLock(const std::string& name) {
  // A named semaphore that is never waited on: only its existence counts, and it goes when the
  // process ends, however it ends.
  char buffer[MAX_PATH] = {};
  strncpy(buffer, name.c_str(), sizeof buffer - 1);
  HANDLE marker = CreateSemaphoreA(nullptr, 0, 1, buffer);
  if (marker != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(marker);
    return false;
  }
  if (marker != nullptr) instanceMarker_ = marker;  // held until the process ends
  return true;  // a failed creation counts as no other instance
}

std::string Win32Host::SettingsDirectory() {
  // The user's roaming application data: a program may no longer write the Windows directory.
  wchar_t path[MAX_PATH] = {};
  std::wstring dir;
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path))) {
    dir = path;
  } else {
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", path, MAX_PATH);
    if (n > 0 && n < MAX_PATH) dir = path;
  }
  if (dir.empty()) return {};  // nowhere to keep settings
  std::string out = Narrow(dir);
  if ((out.back() != '\\' && out.back() != '/')) out += '\\';
  return out;
}

bool Win32Host::RandomBytes(std::uint8_t* out, std::size_t count) {
  while (count > 0) {
    const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(count, ULONG_MAX));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
      return false;
    out += chunk;
    count -= chunk;
  }
  return true;
}

bool Win32Host::Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                             std::uint64_t iterations, std::span<std::uint8_t> key) {
  if (iterations == 0 || iterations > static_cast<std::uint64_t>(INT_MAX)) return false;
  if (password.size() > ULONG_MAX || salt.size() > ULONG_MAX || key.empty() || key.size() > ULONG_MAX)
    return false;
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG)))
    return false;
  // The system's PBKDF2 wants writable buffers; it writes none of its inputs.
  std::vector<UCHAR> secret(password.begin(), password.end());
  std::vector<UCHAR> saltCopy(salt.begin(), salt.end());
  const NTSTATUS status = BCryptDeriveKeyPBKDF2(
      algorithm, secret.empty() ? nullptr : secret.data(), static_cast<ULONG>(secret.size()),
      saltCopy.empty() ? nullptr : saltCopy.data(), static_cast<ULONG>(saltCopy.size()), iterations,
      key.data(), static_cast<ULONG>(key.size()), 0);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  SecureZeroMemory(secret.data(), secret.size());
  return BCRYPT_SUCCESS(status);
}

std::span<const std::uint8_t> Win32Host::FindResource(std::string_view type, int id) {
  if (id <= 0 || id > 0xFFFF) return {};
  const std::string name(type);
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id),
                              name == "BITMAP" ? MAKEINTRESOURCEA(2) : name.c_str());
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr || size == 0) return {};
  return {static_cast<const std::uint8_t*>(bytes), size};
}

}  // namespace win32host
