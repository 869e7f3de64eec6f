/*
 * Lays out the splash with fixed positions and lets one flag decide whether it may close. Creation
 * clears the flag and the ticker sets it, and the close query only reports it. A close asked for
 * too early is refused and not remembered, so the caller has to ask again.
 */
#include "dialogs/splash.h"

#include "dialogs/pictures.h"

namespace dialogs {

TFormSplash* FormSplash = nullptr;

TFormSplash::TFormSplash() {
  Name = "FormSplash";
  Caption = "FormSplash";
  ClientWidth = 371;
  ClientHeight = 157;
  Style = port::kStyleBorderless | port::kStyleStayOnTop | port::kStyleCentred;

  // Fills the whole client area, a raised bevel of three pixels.
  Panel.SetBounds(0, 0, ClientWidth, ClientHeight);
  Panel.SetBevelWidth(3);

  BitmapBrovin.SetBounds(8, 9, 188, 134);
  const rt::Surface brovin = BrovinPicture();
  BitmapBrovin.SetBitMap(&brovin);
  BitmapBrovin.SetTransparentColor(rt::clWhite);

  struct Line {
    rt::TLabel& label;
    int top;
    int height;
    const char* caption;
  };
  for (const Line& line : {Line{Label1, 16, 33, "Wobbin and Friends Screen Saver"},
                           Line{Label2, 56, 17, "Version 1.0"},
                           Line{Label3, 72, 17, "Build 23"},
                           Line{Label4, 104, 17, "6 September 1997"}}) {
    // The four labels share one column: 208 + 145 = 353, which leaves 18 of the 371 pixels free at
    // the right.
    line.label.SetBounds(208, line.top, 145, line.height);
    line.label.SetAlignment(port::TextAlign::Centre);
    line.label.SetCaption(line.caption);
  }
  // Label1 is 33 high against 17 for the others, so its longer caption has room to wrap.
  Label1.SetWordWrap(true);

  Ticker.OnTimer = [this] { TickerTimer(); };
}

void TFormSplash::FormCreate() { MayClose = false; }

void TFormSplash::TickerTimer() { MayClose = true; }

void TFormSplash::FormCloseQuery(bool& canClose) { canClose = MayClose; }

}  // namespace dialogs
