// The splash: a small borderless window on top, in the middle of the screen, while the show
// starts. Its close query refuses until its ticker has fired once, 750 ms after creation.
#pragma once

#include "controls/transbmp.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/timer.h"

namespace dialogs {

inline constexpr int kSplashMinimumMs = 750;

class TFormSplash : public rt::TForm {
 public:
  TFormSplash();

  rt::TPanel Panel{*this, nullptr, "Panel"};
  controls::TTransBitmap BitmapBrovin{*this, &Panel, "BitmapBrovin"};
  rt::TLabel Label1{*this, &Panel, "Label1"};
  rt::TLabel Label2{*this, &Panel, "Label2"};
  rt::TLabel Label3{*this, &Panel, "Label3"};
  rt::TLabel Label4{*this, &Panel, "Label4"};
  rt::TTimer Ticker{kSplashMinimumMs, true};

  void FormCreate() override;
  void TickerTimer();
  void FormCloseQuery(bool& canClose) override;

  bool MayClose = false;
};

extern TFormSplash* FormSplash;

}  // namespace dialogs
