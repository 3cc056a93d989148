// The canvas view against a small independent model of its arithmetic: random client sizes,
// papers, screen densities, boxes, fits and pans, every view field compared to the last bit.
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace kelvo {
namespace {

// What the view operations read and write, kept apart from the canvas.
struct ViewModel {
  int32_t width = 0, height = 0;
  double mm = 0, bairitu = 0, cadbox_w = 0, cadbox_h = 0;
  double lx = 0, ly = 0, rx = 0, ry = 0, cx = 0, cy = 0;
  double h_bai = 0, h_cx = 0, h_cy = 0, h_lx = 0, h_ly = 0, h_rx = 0, h_ry = 0;
  double me[4] = {}, me2[4] = {};
  bool me_han = false, held = false;
  uint16_t dai = 0, sai = 0;
  uint8_t paper_no = 0;
  TRRpapa papers{};
  // The picture of slot 0 (when present): its frame, and whether its layer is editable.
  bool picture = false, picture_editable = false;
  double px1 = 0, py1 = 0, px2 = 0, py2 = 0;

  void Push() {
    double* slot = me_han ? me : me2;
    slot[0] = lx, slot[1] = ly, slot[2] = rx, slot[3] = ry;
  }
  bool PictureInView() const {
    if (!picture || !picture_editable) return false;
    const double fx1 = std::min(px1, px2), fx2 = std::max(px1, px2);
    const double fy1 = std::min(py1, py2), fy2 = std::max(py1, py2);
    return fx1 <= rx && fx2 >= lx && fy1 <= ry && fy2 >= ly;
  }
  Tpointdbl PixelToWorld(int32_t X, int32_t Y) const {
    double k = mm * bairitu;
    if (k == 0) k = 1e-6;
    return {X / k + lx, (height - Y) / k + ly};
  }
  int32_t ToPixelX(double x) const { return static_cast<int32_t>(std::floor(mm * bairitu * (x - lx))); }
  int32_t ToPixelY(double y) const {
    return height - static_cast<int32_t>(std::floor(mm * bairitu * (y - ly)));
  }
  void ZoomToBox(double x1, double y1, double x2, double y2) {
    const double w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
    if (w < 1e-4 || h < 1e-4 || w > 100000 || h > 100000) return;
    const double cap = PictureInView() ? 12 : 100000;
    const double a = cadbox_w / bairitu / w, b = cadbox_h / bairitu / h;
    bairitu = bairitu * (a <= b ? a : b);
    if (bairitu > cap) bairitu = cap;
    else if (bairitu < 1e-5) bairitu = 1e-5;
    cx = x1 + w / 2;
    cy = y2 + h / 2;
    const double hw = cadbox_w / 2 / bairitu, hh = cadbox_h / 2 / bairitu;
    lx = cx - hw, ly = cy - hh, rx = cx + hw, ry = cy + hh;
    if (!held) h_bai = bairitu, h_cx = cx, h_cy = cy, h_lx = lx, h_ly = ly, h_rx = rx, h_ry = ry;
    Push();
  }
  void Fit(double g, bool han) {
    if (held && !han && h_bai > 0) {
      bairitu = h_bai, cx = h_cx, cy = h_cy, lx = h_lx, ly = h_ly, rx = h_rx, ry = h_ry;
      Push();
      return;
    }
    if (mm < 1e-5) return;
    cadbox_w = width / mm;
    cadbox_h = height / mm;
    if (cadbox_w < 1e-5 || cadbox_h < 1e-5) return;
    double w = papers[paper_no].w, h = papers[paper_no].h;
    if (w < 1e-5 || h < 1e-5) {
      paper_no = (paper_no >= 5 && paper_no <= 7) ? paper_no + 7 : 3;
      w = papers[paper_no].w, h = papers[paper_no].h;
    }
    if (w / h >= static_cast<double>(width) / height) bairitu = cadbox_w / w * g;
    else bairitu = cadbox_h / h * g;
    if (bairitu > 100000) bairitu = 100000;
    else if (bairitu < 1e-7) bairitu = 1e-7;
    cx = w / 2, cy = h / 2;
    const double s = bairitu;
    lx = -(std::fabs(cadbox_w - w * s) * 0.5) / s;
    ly = -(std::fabs(cadbox_h - h * s) * 0.5) / s;
    rx = w + std::fabs(cadbox_w - w * s) * 0.5 / s;
    ry = h + std::fabs(cadbox_h - h * s) * 0.5 / s;
    Push();
  }
  void Resize(int32_t w, int32_t h) {
    width = w, height = h;
    Fit(0.98, false);
  }
  void PanToward(double x, double y) {
    const double dx = (x - cx) * 0.8, dy = (y - cy) * 0.8;
    lx += dx, rx += dx, cx += dx;
    ly += dy, ry += dy, cy += dy;
    Push();
  }
  void PanBy(double dx, double dy) {
    lx += dx, rx += dx, cx += dx;
    ly += dy, ry += dy, cy += dy;
    dai = 0, sai = 0;
  }
};

// Same bits (any NaN equal to any NaN, +0 and -0 apart).
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Every field that differs, as "name model/canvas" pairs; empty when the two agree.
std::string Differences(const ViewModel& m, const TcadBox& b) {
  std::ostringstream out;
  out.precision(17);
  auto d = [&](const char* name, double mv, double bv) {
    if (!Same(mv, bv)) out << name << ' ' << mv << '/' << bv << "; ";
  };
  d("Fbairitu", m.bairitu, b.Fbairitu);
  d("cadbox_width", m.cadbox_w, b.cadbox_width);
  d("cadbox_height", m.cadbox_h, b.cadbox_height);
  d("left_x", m.lx, b.left_x), d("left_y", m.ly, b.left_y);
  d("Right_x", m.rx, b.Right_x), d("Right_y", m.ry, b.Right_y);
  d("center_x", m.cx, b.center_x), d("center_y", m.cy, b.center_y);
  d("H_bairitu", m.h_bai, b.H_bairitu), d("H_center_x", m.h_cx, b.H_center_x);
  d("H_center_y", m.h_cy, b.H_center_y), d("H_Left_x", m.h_lx, b.H_Left_x);
  d("H_Left_y", m.h_ly, b.H_Left_y), d("H_Right_x", m.h_rx, b.H_Right_x);
  d("H_Right_y", m.h_ry, b.H_Right_y);
  d("Me_Left_x", m.me[0], b.Me_Left_x), d("Me_Left_y", m.me[1], b.Me_Left_y);
  d("Me_Right_x", m.me[2], b.Me_Right_x), d("Me_Right_y", m.me[3], b.Me_Right_y);
  d("Me2_Left_x", m.me2[0], b.Me2_Left_x), d("Me2_Left_y", m.me2[1], b.Me2_Left_y);
  d("Me2_Right_x", m.me2[2], b.Me2_Right_x), d("Me2_Right_y", m.me2[3], b.Me2_Right_y);
  d("mm", m.mm, b.mm);
  if (m.width != b.Width() || m.height != b.Height()) out << "client size; ";
  if (m.dai != b.dai_kaisu || m.sai != b.sai_kaisu) out << "step counters; ";
  if (m.paper_no != const_cast<TcadBox&>(b).FPapa_No()) out << "paper " << int(m.paper_no) << '/' << int(const_cast<TcadBox&>(b).FPapa_No()) << "; ";
  return out.str();
}

// Takes the canvas's whole view state into the model (at the start of a run).
void Load(ViewModel& m, TcadBox& b) {
  m.width = b.Width(), m.height = b.Height(), m.mm = b.mm, m.bairitu = b.Fbairitu;
  m.cadbox_w = b.cadbox_width, m.cadbox_h = b.cadbox_height;
  m.lx = b.left_x, m.ly = b.left_y, m.rx = b.Right_x, m.ry = b.Right_y;
  m.cx = b.center_x, m.cy = b.center_y;
  m.h_bai = b.H_bairitu, m.h_cx = b.H_center_x, m.h_cy = b.H_center_y;
  m.h_lx = b.H_Left_x, m.h_ly = b.H_Left_y, m.h_rx = b.H_Right_x, m.h_ry = b.H_Right_y;
  m.me[0] = b.Me_Left_x, m.me[1] = b.Me_Left_y, m.me[2] = b.Me_Right_x, m.me[3] = b.Me_Right_y;
  m.me2[0] = b.Me2_Left_x, m.me2[1] = b.Me2_Left_y, m.me2[2] = b.Me2_Right_x, m.me2[3] = b.Me2_Right_y;
  m.me_han = b.Me_han, m.held = b.FView_hani_Kotei;
  m.dai = b.dai_kaisu, m.sai = b.sai_kaisu;
  m.paper_no = b.FPapa_No();
  m.papers = b.Fpapa;
}

class Rng {
 public:
  explicit Rng(uint32_t seed) : gen_(seed) {}
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  // A length on a log scale, from 10^lo to 10^hi.
  double Log(double lo, double hi) { return std::pow(10.0, Uniform(lo, hi)); }

 private:
  std::mt19937 gen_;
};

TEST(ViewModel, RandomViewOperationsMatchTheModelBitForBit) {
  Rng r(20261213);
  for (int run = 0; run < 40; ++run) {
    test::CanvasFixture f;
    TcadBox& b = *f.box;
    ViewModel m;
    Load(m, b);
    ASSERT_EQ(Differences(m, b), "");
    for (int step = 0; step < 150; ++step) {
      std::string what;
      switch (r.Int(0, 12)) {
        case 0: {  // a new client size, sometimes without area
          const int w = r.Chance(0.1) ? 0 : r.Int(1, 2400);
          const int h = r.Chance(0.1) ? 0 : r.Int(1, 1600);
          what = "Resize " + std::to_string(w) + "x" + std::to_string(h);
          b.Resize(w, h);
          m.Resize(w, h);
          break;
        }
        case 1: {  // another paper, another size of it, an emptied entry or another density
          const int kind = r.Int(0, 3);
          if (kind == 0) {
            m.paper_no = b.FPapa_No() = static_cast<uint8_t>(r.Int(0, 14));
          } else if (kind == 1) {
            const int i = r.Int(0, 14);
            const Rpapa p = r.Chance(0.3) ? Rpapa{0, r.Chance(0.5) ? 0 : 100.0}
                                          : Rpapa{r.Log(-6, 6), r.Log(-6, 6)};
            // Entries 3 and 12..14 are the fallbacks and stay filled.
            if (i == 3 || i >= 12) break;
            m.papers[i] = b.Fpapa[i] = p;
          } else if (kind == 2) {
            m.mm = b.mm = r.Chance(0.1) ? 0 : r.Log(-1, 2);
          } else {
            const double g = r.Chance(0.5) ? 0.98 : r.Chance(0.5) ? 0.44 : r.Uniform(0.01, 3);
            const bool han = r.Chance(0.2);
            what = "bai_kei " + std::to_string(g) + (han ? " True" : " False");
            b.bai_kei(g, han);
            m.Fit(g, han);
          }
          break;
        }
        case 2:  // the held-view switch and the previous-view selector
          m.held = b.FView_hani_Kotei = r.Chance(0.5);
          m.me_han = b.Me_han = r.Chance(0.5);
          break;
        case 3:
          what = "MResize";
          b.MResize();
          m.Fit(0.98, false);
          break;
        case 4: case 5: case 6: {  // a box around the view, sometimes reversed or out of range
          const double span = std::max(m.rx - m.lx, 1e-3);
          const double cx = m.cx + r.Uniform(-2, 2) * span, cy = m.cy + r.Uniform(-2, 2) * span;
          const int kind = r.Int(0, 9);
          double w = kind == 0 ? r.Log(-7, -3.5) : kind == 1 ? r.Log(4.9, 6) : r.Log(-4, 5);
          double h = kind == 2 ? r.Log(-7, -3.5) : kind == 3 ? r.Log(4.9, 6) : w * r.Log(-1, 1);
          if (kind == 4) w = 1e-4, h = r.Log(-4, 2);  // on the limits
          if (kind == 5) w = 100000, h = r.Log(-4, 5);
          double x1 = cx - w / 2, x2 = cx + w / 2, y1 = cy + h / 2, y2 = cy - h / 2;
          if (r.Chance(0.15)) std::swap(x1, x2);
          if (r.Chance(0.15)) std::swap(y1, y2);
          std::ostringstream s;
          s.precision(17);
          s << "ZoomToBox " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2;
          what = s.str();
          b.ZoomToBox(x1, y1, x2, y2);
          m.ZoomToBox(x1, y1, x2, y2);
          break;
        }
        case 7: {  // a picture in slot 0 on a layer that is or is not editable
          RBitMapData& pic = b.MyDraw1().MyBitMapData[0];
          m.picture = r.Chance(0.6);
          pic.FileName = m.picture ? QStringLiteral("site.png") : QString();
          pic.imageNo = m.picture ? 4 : 0;
          const double span = std::max(m.rx - m.lx, 1e-3);
          m.px1 = pic.x1 = m.cx + r.Uniform(-1.5, 1.5) * span;
          m.py1 = pic.y1 = m.cy + r.Uniform(-1.5, 1.5) * span;
          m.px2 = pic.x2 = pic.x1 + r.Uniform(-1, 1) * span;
          m.py2 = pic.y2 = pic.y1 + r.Uniform(-1, 1) * span;
          pic.glp = static_cast<uint8_t>(r.Int(0, 15));
          pic.lay = static_cast<uint8_t>(r.Int(0, 15));
          const uint8_t state = static_cast<uint8_t>(r.Int(0, 2));
          b.MyDraw1().FRead_Check[LayerIndex(pic.glp, pic.lay)] = state;
          m.picture_editable = state == 2;
          break;
        }
        case 8: {
          const double span = std::max(m.rx - m.lx, 1e-3);
          const double x = m.cx + r.Uniform(-3, 3) * span, y = m.cy + r.Uniform(-3, 3) * span;
          what = "PanToward";
          b.PanToward(x, y);
          m.PanToward(x, y);
          break;
        }
        case 9: {
          const double span = std::max(m.rx - m.lx, 1e-3);
          const double dx = r.Uniform(-1, 1) * span, dy = r.Uniform(-1, 1) * span;
          m.dai = b.dai_kaisu = static_cast<uint16_t>(r.Int(0, 1));
          m.sai = b.sai_kaisu = static_cast<uint16_t>(r.Int(0, 1));
          what = "PanBy";
          b.PanBy(dx, dy);
          m.PanBy(dx, dy);
          break;
        }
        case 10:
          what = "PushPreviousView";
          b.PushPreviousView();
          m.Push();
          break;
        default: {  // conversions both ways on points of the client area and of the visible box
          for (int i = 0; i < 8; ++i) {
            const int X = r.Int(-50, std::max(m.width, 1) + 50);
            const int Y = r.Int(-50, std::max(m.height, 1) + 50);
            Tpointdbl p;
            b.PixelToWorld(X, Y, p);
            const Tpointdbl q = m.PixelToWorld(X, Y);
            EXPECT_TRUE(Same(p.x, q.x) && Same(p.y, q.y))
                << "PixelToWorld " << X << ',' << Y << " run " << run << " step " << step;
            if (!(m.bairitu > 0) || !std::isfinite(m.lx) || !std::isfinite(m.ly)) continue;
            const double x = m.lx + r.Uniform(-0.2, 1.2) * (m.rx - m.lx);
            const double y = m.ly + r.Uniform(-0.2, 1.2) * (m.ry - m.ly);
            // Far outside the view at a high scale a pixel does not fit 32 bits; callers clip.
            if (std::fabs(m.mm * m.bairitu * (x - m.lx)) > 1e9) continue;
            if (std::fabs(m.mm * m.bairitu * (y - m.ly)) > 1e9) continue;
            EXPECT_EQ(b.WorldToPixelX(x), m.ToPixelX(x)) << "run " << run << " step " << step;
            EXPECT_EQ(b.WorldToPixelY(y), m.ToPixelY(y)) << "run " << run << " step " << step;
          }
          Tpointdbl corner;
          b.PixelToWorld(0, b.Height(), corner);
          EXPECT_TRUE(Same(corner.x, b.left_x) && Same(corner.y, b.left_y));
          break;
        }
      }
      const std::string diff = Differences(m, b);
      if (!diff.empty()) {
        ADD_FAILURE() << "run " << run << " step " << step << " after " << what << ": " << diff;
        Load(m, b);  // go on from the canvas's state to find the next disagreement
      }
    }
  }
}

// Switching the hold on before any zoom has stored a view leaves a held view without a scale; the
// next fit shows the paper instead of collapsing the view to scale 0 (and the zoom after it to NaN).
TEST(ViewModel, HoldWithoutAStoredViewFitsThePaper) {
  test::CanvasFixture f;
  TcadBox& b = *f.box;
  const double fitted = b.Fbairitu;
  b.FView_hani_Kotei = true;
  b.Resize(800, 600);
  EXPECT_GT(b.Fbairitu, 0);
  EXPECT_NE(b.Fbairitu, fitted);  // fitted again to the new size
  b.ZoomToBox(10, 60, 110, -10);
  EXPECT_TRUE(std::isfinite(b.Fbairitu) && b.Fbairitu > 0);
  EXPECT_EQ(b.center_x, 60);
  EXPECT_EQ(b.center_y, 25);
  // Once a view is held (here by switching the hold off across a zoom), the fit returns to it.
  b.FView_hani_Kotei = false;
  b.ZoomToBox(0, 40, 40, 0);
  const double held = b.Fbairitu;
  b.FView_hani_Kotei = true;
  b.ZoomToBox(0, 400, 400, 0);
  b.Resize(640, 480);
  EXPECT_EQ(b.Fbairitu, held);
  EXPECT_EQ(b.center_x, 20);
}

}  // namespace
}  // namespace kelvo
