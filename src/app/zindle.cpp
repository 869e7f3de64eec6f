#include "app/zindle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/embedded.h"
#include "app/prevcode.h"
#include "dialogs/password.h"
#include "dialogs/setup.h"
#include "dialogs/splash.h"
#include "runtime/application.h"
#include "runtime/host_access.h"
#include "saver/main_form.h"
#include "util/colour_depth.h"

namespace app {

Mode SelectMode(bool hasArgument, const std::string& firstArgument) {
  std::string upper = firstArgument;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper.find('S') != std::string::npos) return Mode::Show;
  if (upper.find('C') != std::string::npos || !hasArgument) return Mode::Configure;
  return Mode::None;
}

bool HelpRequested(const std::vector<std::string>& arguments) {
  return !arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h");
}

namespace {

void RunShow() {
  rt::TApplication& application = rt::Application();
  // The prompt exists before any window does: input can reach the saver window's close query
  // from its first message on, and the gate must be able to ask then.
  application.Construct(dialogs::FormPassword);
  application.CreateForm(saver::FormMain);
  saver::FormMain->PromptForPassword = [] {
    return dialogs::FormPassword != nullptr ? dialogs::FormPassword->ShowModal() : rt::mrCancel;
  };
  application.Construct(dialogs::FormSplash);
  dialogs::FormSplash->Show();
  application.ProcessMessages();
  // Sleeps between passes until the splash's ticker lets it go.
  while (!dialogs::FormSplash->CloseQuery()) application.HandleMessage();
  dialogs::FormSplash->Hide();
  application.Free(dialogs::FormSplash);
  dialogs::FormSplash = nullptr;
  application.ProcessMessages();
  rt::Host().RedrawDesktop();
  application.ProcessMessages();
  application.Run();
}

void RunConfiguration() {
  rt::TApplication& application = rt::Application();
  application.CreateForm(dialogs::FormSetup);
  dialogs::FormSetup->ShowModal();
  application.Terminate();
  application.DestroyAllForms();
}

}  // namespace

int Zindle(const std::vector<std::string>& arguments) {
  rt::TApplication& application = rt::Application();
  // A show inside another program's window takes neither gate: the owner decides.
  if (auto embed = ParseEmbedRequest(arguments)) return RunEmbedded(*embed);
  if (PrevInstance()) {
    application.Terminate();
    return 0;
  }
  if (utils::ScreenColourBits() == 4) {
    rt::Host().MessageBox(port::MessageKind::Warning, "Warning", kColourWarning);
    application.Terminate();
    return 0;
  }
  const bool hasArgument = !arguments.empty();
  switch (SelectMode(hasArgument, hasArgument ? arguments.front() : std::string())) {
    case Mode::Show:
      RunShow();
      break;
    case Mode::Configure:
      RunConfiguration();
      break;
    case Mode::None:
      break;
  }
  return 0;
}

}  // namespace app
