// A show on the fake host: a fresh settings directory, the fake host installed, and the saver
// window created and shown as the program's entry does. Each test starts from a clean application.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/fake/fake_host.h"
#include "runtime/application.h"
#include "runtime/host_access.h"
#include "saver/main_form.h"

namespace testing_support {

// A private settings directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/zindle-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string Slash() const { return path_ + "/"; }

 private:
  std::string path_;
};

class HostFixture : public ::testing::Test {
 protected:
  explicit HostFixture(int width = 640, int height = 480) : host(width, height) {
    host.SetSettingsDirectory(dir.Slash());
    rt::SetHost(&host);
    host.SetSink(&rt::Application());
    rt::Application().Reset();
  }
  ~HostFixture() override {
    rt::Application().Reset();
    host.SetSink(nullptr);
    rt::SetHost(nullptr);
  }
  // Writes ZINDLE.INI with these lines.
  void WriteIni(const std::string& text) {
    std::ofstream(dir.Slash() + "ZINDLE.INI") << text;
  }
  std::string ReadIni() const {
    std::ifstream in(dir.Slash() + "ZINDLE.INI");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir dir;
  fake::FakeHost host;
};

class ShowFixture : public HostFixture {
 protected:
  using HostFixture::HostFixture;
  // Creates and shows the saver window (its FormCreate and FormShow run).
  saver::TFormMain& StartShow(std::uint32_t seed = 1) {
    saver::TFormMain::FixedSeed = seed;
    rt::Application().CreateForm(saver::FormMain);
    return *saver::FormMain;
  }
  ~ShowFixture() override { saver::TFormMain::FixedSeed.reset(); }
  // Runs the message loop until the virtual clock reaches `ms` (or the show ends).
  void RunUntil(std::int64_t ms) {
    bool stop = false;
    host.At(ms, [&](port::EventSink&) { stop = true; });
    while (!stop && !rt::Application().Terminated()) rt::Application().HandleMessage();
  }
};

}  // namespace testing_support
