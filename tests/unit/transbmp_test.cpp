// TTransBitmap: its size rules and what it paints, checked on the painted surfaces.
#include "controls/transbmp.h"

#include <gtest/gtest.h>

#include "dialogs_fixture.h"
#include "runtime/controls.h"
#include "runtime/form.h"

namespace {

using controls::TTransBitmap;

constexpr rt::Pixel kRed = rt::Rgb(255, 0, 0);
constexpr rt::Pixel kBlue = rt::Rgb(0, 0, 255);

// A picture with a white background, a red top-left quarter and a blue pixel at (1, 0).
rt::Surface Picture(int w, int h) {
  // The red quarter uses integer halves, so a 20 by 10 picture is red for x 0 to 9 and y 0 to 4.
  // The blue pixel lies inside that quarter and has to be set after the fill, which would
  // otherwise cover it.
  rt::Surface s(w, h, rt::kWhite);
  s.FillRect({0, 0, w / 2, h / 2}, kRed);
  s.Set(1, 0, kBlue);
  return s;
}

// The members are built in the order declared: the panel needs the form, and the bitmap needs
// both. The panel is the bitmap's parent, so it is the panel's colour that shows through
// transparent pixels.
class TransBitmapTest : public dialogs_test::DialogFixture {
 protected:
  rt::TForm form;
  rt::TPanel panel{form, nullptr, "Panel"};
  TTransBitmap bmp{form, &panel, "Bitmap"};
};

TEST_F(TransBitmapTest, ANewControlIs32SquareAndPaintsWhite) {
  EXPECT_EQ(bmp.Width(), 32);
  EXPECT_EQ(bmp.Height(), 32);
  EXPECT_TRUE(bmp.BitMap().Empty());
  EXPECT_EQ(bmp.TransparentColor(), -1);
  EXPECT_FALSE(bmp.Stretch());
  EXPECT_EQ(bmp.Painted(), rt::Surface(32, 32, rt::kWhite));
  EXPECT_EQ(bmp.Kind(), port::WidgetKind::Image);
  EXPECT_EQ(bmp.State().image.pixels, bmp.Painted().View().pixels);
}

TEST_F(TransBitmapTest, AtDesignTimeADashedFrameLiesOverTheArea) {
  bmp.SetDesignTime(true);
  const rt::Surface& s = bmp.Painted();
  // Along the top edge: 18 pixels of pen, 6 of gap, and so on.
  for (int x = 0; x < 32; ++x)
    EXPECT_EQ(s.At(x, 0), x % 24 < 18 ? rt::kBlack : rt::kWhite) << x;
  // Counted along the frame, (31, 0) is step 31, which is 7 pixels into the second dash. Step 32
  // is this pixel, and it still falls within that dash's 18.
  EXPECT_EQ(s.At(31, 1), rt::kBlack);  // the dash goes on round the corner
  for (int y = 1; y < 31; ++y)
    for (int x = 1; x < 31; ++x) ASSERT_EQ(s.At(x, y), rt::kWhite) << x << "," << y;
  // No Paint call follows, so the setter itself has to repaint and remove the frame.
  bmp.SetDesignTime(false);
  EXPECT_EQ(bmp.Painted(), rt::Surface(32, 32, rt::kWhite));
}

TEST_F(TransBitmapTest, APictureGivesItsSizeAndAnEmptyOneGives32) {
  const rt::Surface brovin = Picture(188, 134);
  // The picture's size wins in both modes. The second pass leaves Stretch on, so the copy check
  // after the loop runs stretched.
  for (bool stretch : {false, true}) {
    SCOPED_TRACE(stretch);
    bmp.SetStretch(stretch);
    bmp.SetBitMap(&brovin);
    EXPECT_EQ(bmp.Width(), 188);
    EXPECT_EQ(bmp.Height(), 134);
    bmp.SetBitMap(nullptr);
    EXPECT_EQ(bmp.Width(), 32);
    EXPECT_EQ(bmp.Height(), 32);
    EXPECT_EQ(bmp.Painted(), rt::Surface(32, 32, rt::kWhite));
    const rt::Surface empty;
    // The real picture goes in first so that the empty one has a size of 188 by 134 to bring back
    // to 32.
    bmp.SetBitMap(&brovin);
    bmp.SetBitMap(&empty);
    EXPECT_EQ(bmp.Width(), 32);
    EXPECT_EQ(bmp.Painted(), rt::Surface(32, 32, rt::kWhite));
  }
  // The control keeps a copy: the caller's picture may change afterwards.
  rt::Surface mine = Picture(10, 6);
  bmp.SetBitMap(&mine);
  mine.Fill(kBlue);
  // Painting again makes the control read its picture after the caller's has turned blue. A
  // control that merely pointed at the caller's surface would now show blue.
  bmp.Paint();
  EXPECT_EQ(bmp.Painted(), Picture(10, 6));
}

TEST_F(TransBitmapTest, UnstretchedPaintTakesThePictureSizeAgain) {
  const rt::Surface pic = Picture(20, 10);
  bmp.SetBitMap(&pic);
  // With Stretch off, neither setter's value lasts: the 50 and the 7 both give way to the
  // picture's 20 by 10, without an explicit Paint.
  bmp.SetWidth(50);
  bmp.SetHeight(7);
  EXPECT_EQ(bmp.Width(), 20);
  EXPECT_EQ(bmp.Height(), 10);
  EXPECT_EQ(bmp.Painted(), pic);
}

TEST_F(TransBitmapTest, StretchedPaintKeepsTheSizeAndFillsIt) {
  const rt::Surface pic = Picture(20, 10);
  bmp.SetBitMap(&pic);
  bmp.SetStretch(true);
  // Twice the width and half the height, so each painted pixel (x, y) comes from (x / 2, y * 2) in
  // the picture: (39, 4) shows (19, 8). Odd source rows are skipped and nothing is blended.
  bmp.SetBounds(3, 4, 40, 5);
  EXPECT_EQ(bmp.Width(), 40);
  EXPECT_EQ(bmp.Height(), 5);
  const rt::Surface& s = bmp.Painted();
  ASSERT_EQ(s.Width(), 40);
  ASSERT_EQ(s.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(s.At(x, y), pic.At(x / 2, y * 2)) << x << "," << y;
  // Shrunk below the picture's size as well.
  bmp.SetBounds(3, 4, 5, 5);
  // This pixel stands for a source block 4 wide and 2 high that also holds the blue one. Pure red
  // shows that one source pixel is picked, not an average taken.
  EXPECT_EQ(bmp.Painted().At(0, 0), kRed);
  EXPECT_EQ(bmp.Painted().At(4, 4), rt::kWhite);
}

TEST_F(TransBitmapTest, TheTransparentColourTakesTheParentsColour) {
  const rt::Surface pic = Picture(8, 8);
  bmp.SetBitMap(&pic);
  bmp.SetTransparentColor(rt::clWhite);
  rt::Surface expected = pic;
  // The panel has not been given a colour yet, so white is expected to turn into the button face
  // colour. The red and blue pixels must stay as they are.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (expected.At(x, y) == rt::kWhite) expected.Set(x, y, rt::kBtnFacePixel);
  EXPECT_EQ(bmp.Painted(), expected);
  EXPECT_EQ(bmp.BitMap(), pic) << "the picture itself is unchanged";

  // Following the parent: a panel of another colour; then a colour of its own.
  panel.SetColor(0x00FF00);  // green, as 0x00BBGGRR
  bmp.Paint();
  EXPECT_EQ(bmp.Painted().At(7, 7), rt::Rgb(0, 255, 0));
  // Giving the control its own colour ends the link to the panel and repaints at once, so no Paint
  // call is needed here.
  bmp.SetColor(0x0000FF);  // red
  EXPECT_FALSE(bmp.ParentColor());
  EXPECT_EQ(bmp.Painted().At(7, 7), rt::Rgb(255, 0, 0));

  // Any other colour as the transparent one: blue is replaced, white stays.
  bmp.SetTransparentColor(0xFF0000);
  // 0xFF0000 is blue in 0x00BBGGRR order. The pixel turns red because the control's own colour is
  // still the red set above. White returns at (7, 7) because each paint starts from the kept
  // picture, not from the last result.
  EXPECT_EQ(bmp.Painted().At(1, 0), rt::Rgb(255, 0, 0));
  EXPECT_EQ(bmp.Painted().At(7, 7), rt::kWhite);
}

TEST_F(TransBitmapTest, ANegativeTransparentColourPaintsThePictureUnchanged) {
  const rt::Surface pic = Picture(8, 8);
  bmp.SetBitMap(&pic);
  for (rt::TColor none : {rt::clNone, rt::clBtnFace, rt::clWindow, static_cast<rt::TColor>(0x80FFFFFF)}) {
    // White is made transparent first so that each negative value has a visible effect to undo.
    // The last value has white in its low 24 bits, yet its sign alone must switch transparency
    // off.
    bmp.SetTransparentColor(rt::clWhite);
    bmp.SetTransparentColor(none);
    EXPECT_EQ(bmp.Painted(), pic) << std::hex << none;
  }
  bmp.SetStretch(true);
  bmp.SetBounds(0, 0, 16, 16);
  EXPECT_EQ(bmp.Painted().At(15, 15), rt::kWhite);
}

TEST_F(TransBitmapTest, SettingTheValueItHoldsDoesNotRepaint) {
  // Counted from here because building the control may already have painted. The two values set
  // next are the ones a new control starts with.
  const int before = bmp.PaintCount();
  bmp.SetTransparentColor(-1);
  bmp.SetStretch(false);
  EXPECT_EQ(bmp.PaintCount(), before);
  bmp.SetTransparentColor(rt::clWhite);
  bmp.SetStretch(true);
  EXPECT_EQ(bmp.PaintCount(), before + 2);
  bmp.SetTransparentColor(rt::clWhite);
  bmp.SetStretch(true);
  EXPECT_EQ(bmp.PaintCount(), before + 2);
}

TEST_F(TransBitmapTest, ANewPictureOfTheSameSizeIsShown) {
  form.ClientWidth = 50;
  form.ClientHeight = 50;
  form.Show();
  const rt::Surface first = Picture(12, 6);
  rt::Surface second(12, 6, kBlue);
  bmp.SetBitMap(&first);
  // Both pictures are 12 by 6, so no change of size can trigger the repaint; the new picture
  // itself must.
  bmp.SetBitMap(&second);
  EXPECT_EQ(bmp.Painted(), second);
  // Index 71 is the last pixel, (11, 5), which is white in the first picture and blue in the
  // second.
  EXPECT_EQ(Shown(bmp).image.pixels[5 * 12 + 11], kBlue);
}

TEST_F(TransBitmapTest, TheHostShowsThePaintedSurface) {
  const rt::Surface pic = Picture(12, 6);
  form.ClientWidth = 50;
  form.ClientHeight = 50;
  form.Show();
  bmp.SetBitMap(&pic);
  const port::WidgetState& shown = Shown(bmp);
  ASSERT_EQ(shown.image.width, 12);
  ASSERT_EQ(shown.image.height, 6);
  EXPECT_EQ(shown.bounds.w, 12);
  EXPECT_EQ(shown.image.pixels[1], kBlue);
}

}  // namespace
