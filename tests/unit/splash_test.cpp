// The splash: its minimum time on screen, told by its close query, and what it shows.
#include "dialogs/splash.h"

#include <gtest/gtest.h>

#include "dialogs_fixture.h"

namespace {

class SplashTest : public dialogs_test::DialogFixture {
 protected:
  void TearDown() override {
    dialogs::FormSplash = nullptr;
    DialogFixture::TearDown();
  }
  // Serves the message loop up to `timeMs` of virtual time.
  void RunUntil(std::int64_t timeMs) {
    host.At(timeMs, [](port::EventSink&) {});
    while (host.NowMs() < timeMs) rt::Application().HandleMessage();
  }
};

TEST_F(SplashTest, TheCloseQueryAgreesFromTheFirstTickOnAndNeverRefusesAgain) {
  rt::Application().Construct(dialogs::FormSplash);
  dialogs::TFormSplash& splash = *dialogs::FormSplash;
  EXPECT_EQ(rt::Application().MainForm(), nullptr);
  splash.Show();
  EXPECT_FALSE(splash.CloseQuery());
  RunUntil(749);
  EXPECT_FALSE(splash.CloseQuery());
  // A close from outside before the first tick is refused as well.
  CloseBox(splash);
  EXPECT_TRUE(splash.Visible());
  RunUntil(750);
  EXPECT_TRUE(splash.CloseQuery());
  for (std::int64_t t : {751, 1499, 1500, 2250, 10000}) {
    RunUntil(t);
    EXPECT_TRUE(splash.CloseQuery()) << t;
  }
  EXPECT_TRUE(splash.Visible()) << "the close query closes nothing";
}

TEST_F(SplashTest, ABusyLoopLetsItGoOnlyWhenTheTickHasBeenHandled) {
  rt::Application().Construct(dialogs::FormSplash);
  // Virtual time passes without the loop being served: the tick is due but not handled.
  host.At(5000, [](port::EventSink&) {});
  host.ProcessEvents(5000);
  EXPECT_FALSE(dialogs::FormSplash->CloseQuery());
  rt::Application().ProcessMessages();
  EXPECT_TRUE(dialogs::FormSplash->CloseQuery());
}

TEST_F(SplashTest, ABorderlessWindowOnTopInTheMiddleWithBrovinOnThePanel) {
  rt::Application().Construct(dialogs::FormSplash);
  dialogs::TFormSplash& splash = *dialogs::FormSplash;
  splash.Show();
  const port::WindowSpec& definition = host.windows.at(splash.Handle()).definition;
  EXPECT_EQ(definition.clientWidth, 371);
  EXPECT_EQ(definition.clientHeight, 157);
  EXPECT_EQ(definition.style, port::kStyleBorderless | port::kStyleStayOnTop | port::kStyleCentred);
  EXPECT_EQ(Shown(splash.Panel).bounds.w, 371);
  EXPECT_EQ(Shown(splash.Panel).bevelWidth, 3);

  const port::WidgetState& brovin = Shown(splash.BitmapBrovin);
  EXPECT_EQ(host.widgets.at(splash.BitmapBrovin.Handle()).parent, splash.Panel.Handle());
  EXPECT_EQ(brovin.bounds.x, 8);
  EXPECT_EQ(brovin.bounds.y, 9);
  ASSERT_EQ(brovin.image.width, 188);
  ASSERT_EQ(brovin.image.height, 134);
  EXPECT_EQ(splash.BitmapBrovin.TransparentColor(), rt::clWhite);
  // The picture's white shows in the panel's colour, and nowhere is white left.
  int panelPixels = 0;
  for (int y = 0; y < 134; ++y)
    for (int x = 0; x < 188; ++x) {
      const rt::Pixel p = brovin.image.pixels[y * brovin.image.stride + x];
      ASSERT_NE(p, rt::kWhite) << x << "," << y;
      panelPixels += p == Shown(splash.Panel).colour;
    }
  EXPECT_GT(panelPixels, 0);

  struct Line {
    const rt::TLabel& label;
    int top;
    const char* caption;
  } lines[] = {{splash.Label1, 16, "Wobbin and Friends Screen Saver"},
               {splash.Label2, 56, "Version 1.0"},
               {splash.Label3, 72, "Build 23"},
               {splash.Label4, 104, "6 September 1997"}};
  for (const Line& line : lines) {
    EXPECT_EQ(Shown(line.label).caption, line.caption);
    EXPECT_EQ(Shown(line.label).bounds.x, 208);
    EXPECT_EQ(Shown(line.label).bounds.y, line.top);
    EXPECT_EQ(Shown(line.label).align, port::TextAlign::Centre);
  }
  EXPECT_TRUE(Shown(splash.Label1).wordWrap);
}

}  // namespace
