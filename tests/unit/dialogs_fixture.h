// The dialogs on the fake host: a fresh settings directory per test, and input given the way a
// native widget gives it (a typed character is offered first, then the new text is reported).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/fake/fake_host.h"
#include "runtime/application.h"
#include "runtime/control.h"
#include "runtime/form.h"
#include "runtime/host_access.h"
#include "util/settings.h"

namespace dialogs_test {

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zindle-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    host.SetSettingsDirectory(dir + "/");
    rt::SetHost(&host);
    host.SetSink(&rt::Application());
  }
  void TearDown() override {
    rt::Application().Reset();
    ::chmod(IniPath().c_str(), 0600);
    std::filesystem::remove_all(dir);
  }
  // Forms held by a test outlive TearDown; the host goes only after them.
  ~DialogFixture() override { rt::SetHost(nullptr); }

  std::string IniPath() const { return dir + "/ZINDLE.INI"; }
  void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }
  std::string Ini() const {
    std::ifstream in(IniPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void MakeIniReadOnly() {
    if (!std::filesystem::exists(IniPath())) WriteIni("[ZINDLE]\n");
    ASSERT_EQ(::chmod(IniPath().c_str(), 0444), 0);
  }
  // A stored password in the older form: fast to verify, unlike a fresh digest.
  void StoreOldFormPassword(const std::string& password) {
    std::string value;
    for (char c : password)
      value += static_cast<char>(static_cast<unsigned char>(c) + utils::kLegacyPasswordOffset);
    WriteIni("[ZINDLE]\nPASSWORD=" + value + "\n");
  }

  const port::WidgetState& Shown(const rt::TControl& control) {
    return host.widgets.at(control.Handle()).state;
  }
  void Click(const rt::TControl& control) { host.Sink().OnClick(control.Handle()); }
  // Types into an edit as the native box does: the character is offered, and when accepted
  // (perhaps replaced) it is added within the length limit and the new text reported.
  void Type(const rt::TControl& edit, const std::string& keys) {
    for (char key : keys) {
      char ch = key;
      if (!host.Sink().OnChar(edit.Handle(), ch)) continue;
      std::string text = Shown(edit).text;
      const int limit = Shown(edit).maxLength;
      if (ch == '\b') {
        if (!text.empty()) text.pop_back();
      } else if (limit == 0 || static_cast<int>(text.size()) < limit) {
        text += ch;
      } else {
        continue;
      }
      host.Sink().OnTextChanged(edit.Handle(), text);
    }
  }
  // Enter and Esc of a dialog press its default or cancel button, as the hosts do.
  void PressKey(rt::TForm& form, bool enter) {
    for (const auto& [id, w] : host.widgets)
      if (w.window == form.Handle() && w.kind == port::WidgetKind::Button && w.state.visible &&
          w.state.enabled && (enter ? w.state.isDefault : w.state.isCancel)) {
        host.Sink().OnClick(id);
        return;
      }
  }
  void Enter(rt::TForm& form) { PressKey(form, true); }
  void Esc(rt::TForm& form) { PressKey(form, false); }
  void CloseBox(rt::TForm& form) { host.Sink().OnCloseRequest(form.Handle()); }

  // Shows the form modally with each step run as user input while it is open; the steps must
  // close it.
  // Steps left when the form has closed do nothing.
  int RunModal(rt::TForm& form, std::vector<std::function<void()>> steps) {
    auto open = std::make_shared<bool>(true);
    std::int64_t t = host.NowMs();
    for (auto& step : steps)
      host.At(++t, [step, open](port::EventSink&) {
        if (*open) step();
      });
    const int result = form.ShowModal();
    *open = false;
    return result;
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& m : host.messages)
      if (m.kind == port::MessageKind::Warning && m.caption == "Warning") texts.push_back(m.text);
    return texts;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const auto& m : host.messages)
      if (m.kind == port::MessageKind::Error) texts.push_back(m.text);
    return texts;
  }

  fake::FakeHost host;
  std::string dir;
};

}  // namespace dialogs_test
