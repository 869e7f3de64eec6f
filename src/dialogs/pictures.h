// The dialogs' pictures: the program's PICTURE resources, or plain stand-ins drawn here while a
// picture is missing, so that the dialogs always show something of the right size.
#pragma once

#include "runtime/surface.h"

namespace dialogs {

rt::Surface BrovinPicture();   // 188 x 134, white background (the splash's transparent colour)
rt::Surface IconPicture();     // 32 x 32, for the setup dialog
rt::Surface PadlockPicture();  // 32 x 32, for the password prompt
rt::Surface OkGlyphPicture();  // 36 x 18: enabled and greyed images side by side

}  // namespace dialogs
