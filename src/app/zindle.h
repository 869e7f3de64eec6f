// The program's entry: the two gates, then the mode the first argument selects.
#pragma once

#include <string>
#include <vector>

namespace app {

enum class Mode { Show, Configure, None };

// The mode for the first command-line argument (absent when `hasArgument` is false).
Mode SelectMode(bool hasArgument, const std::string& firstArgument);

inline constexpr const char* kColourWarning =
    "Requires display with 256 colours.\r\rCheck your Display properties for this setting.";

// "--help" and "-h" select no mode; they ask for the usage, printed before any window can open.
bool HelpRequested(const std::vector<std::string>& arguments);
inline constexpr const char* kUsage =
    "Wobbin and Friends Screen Saver\n"
    "usage: zindle [/s | /c | -root | --window-id ID]\n"
    "  /s              run the show (any first argument containing S)\n"
    "  /c              open the setup dialog (also with no argument, or any first argument\n"
    "                  containing C)\n"
    "  -root, --root   play inside the saver framework's window ($XSCREENSAVER_WINDOW, else the\n"
    "                  root window)\n"
    "  --window-id ID  play inside the window ID (decimal, or hex after 0x)\n"
    "  other arguments (previews, password changes) end the program without a window\n"
    "settings: ZINDLE.INI in $XDG_CONFIG_HOME, else ~/.config\n";

// Runs the program with the arguments after the program's path; the exit code is 0 except for a
// show inside a window that cannot start (see RunEmbedded).
int Zindle(const std::vector<std::string>& arguments);

}  // namespace app
