// The Windows headers, without the macros whose names the port uses for its own calls.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#undef CreateWindow
#undef MessageBox
#undef FindResource
#undef PlaySound
