// Real files of other programs, drawn as the canvas draws them, saved to each format and opened
// again into a fresh drawing: the picture and each element's attributes come back, except what
// the save says it left out or wrote in another form.
#include "files/drawing_files.h"
#include "render/colour_fills.h"
#include "render/redraw.h"
#include "settings/program_settings.h"
#include "text/text_layout.h"
#include "support/picture_differences.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace kelvo {
namespace {

const char* const kSamples[] = {"jww/fuse-solids.jww",     "jww/mokuzo-heimen-v600.jww", "jww/sample-v600.jww",
                                "jww/shikichi-v600.jww",   "jww/test1-v600.jww",         "jww/template-v700.jww",
                                "jww/blocks-v700-utf16.jww", "dxf/ascii-r12.dxf",        "dxf/dxflib-cloudcompare.dxf",
                                "dxf/entities-2d.dxf",     "dxf/leica-disto-unpadded.dxf"};

// The world box the drawing's elements reach.
struct Extent {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void Add(double x, double y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
};

Extent ExtentOf(const Drawing& d) {
  Extent e;
  for (const Rdata& r : d.store.Fdata) {
    if (r.ztyp == DrSen) e.Add(r.x1, r.y1), e.Add(r.x2, r.y2);
    else if (r.ztyp == Dren) e.Add(r.ex1 - r.r, r.ey1 - r.r), e.Add(r.ex1 + r.r, r.ey1 + r.r);
    else if (r.ztyp == DrTen) e.Add(r.tx1, r.ty1);
    else if (r.ztyp == DrMozi) e.Add(r.mx1, r.my1), e.Add(r.mx2, r.my2);
  }
  return e;
}

// An 800 x 560 view of the box, margins around it, zoomed in `times` on its centre.
ViewTransform ViewOf(const Extent& e, double times) {
  ViewTransform v;
  v.mm = 96 / 25.4;
  v.width = 800, v.height = 560;
  const double w = std::max(e.x1 - e.x0, 1.0) * 1.1, h = std::max(e.y1 - e.y0, 1.0) * 1.1;
  v.Fbairitu = std::min(v.width / (v.mm * w), v.height / (v.mm * h)) * times;
  const double cx = (e.x0 + e.x1) / 2, cy = (e.y0 + e.y1) / 2;
  const double vw = v.width / (v.mm * v.Fbairitu), vh = v.height / (v.mm * v.Fbairitu);
  v.left_x = cx - vw / 2, v.left_y = cy - vh / 2, v.Right_x = cx + vw / 2, v.Right_y = cy + vh / 2;
  return v;
}

// The canvas's picture of the drawing: elements, then the colour fills, on a black screen.
QImage Picture(Drawing& d, const ViewTransform& v) {
  DrawSettings s;
  s.Color = 0;
  s.FGra_on = true;
  s.PaperWidth = 420, s.PaperHeight = 297;
  for (size_t g = 0; g < kGroups; ++g) d.store.ironuri_Typ[g] = d.Betanuri[g].ironuriTyp;
  d.store.iro_out();
  QImage img(v.width, v.height, QImage::Format_RGB32);
  img.fill(0xFF000000);
  DeviceContext dc(&img);
  FillTextures textures;
  FillSource fills;
  fills.drawing = &d;
  fills.textures = &textures;
  fills.ShowCanvasMessage = [](const QString&, bool) {};
  RedrawOptions o;
  o.fills = [&fills](RenderContext& rc, int pass, bool) {
    if (pass == 0) iro_PrintDraw(rc, fills, 0);
    return false;
  };
  RedrawDrawing(d, v, s, dc, o);
  return img;
}

std::vector<Rdata> ByKind(const Drawing& d) {
  std::vector<Rdata> out(d.store.Fdata.begin(), d.store.Fdata.end());
  std::stable_sort(out.begin(), out.end(), [](const Rdata& a, const Rdata& b) { return a.ztyp < b.ztyp; });
  return out;
}

bool Near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a)); }

// What a user sees of an element that may differ after a round trip, each with the lines of a
// save's or an open's report that account for it (none: it must never differ).
enum Aspect { kKind, kGroup, kLayer, kPen, kLineType, kGeometry, kTextPlace, kTextAngle, kString, kTextSize,
              kTextColour, kFont, kTextKind, kAspects };
const struct {
  const char* name;
  std::vector<const char*> saidBy;
} kAspect[kAspects] = {
    {"kind", {}},
    {"group", {}},
    {"layer", {}},
    {"pen", {"線色 "}},
    {"line type", {"線種（10以上）"}},
    {"geometry", {}},
    // A text whose spacing goes into its width, or whose style the file gives back otherwise,
    // ends elsewhere.
    {"text place", {"文字間隔のある文字", "文字種"}},
    {"text angle", {}},
    {"string", {"CP932にない文字"}},
    {"text size", {"文字間隔のある文字", "文字種"}},
    {"text colour", {"文字の色"}},
    {"font", {}},
    {"vertical text", {}},
};

// The aspects in which two elements of two drawings differ.
std::vector<Aspect> Differences(const Drawing& da, const Rdata& a, const Drawing& db, const Rdata& b, bool jwc) {
  std::vector<Aspect> out;
  if (a.ztyp != b.ztyp) return {kKind};
  if (a.glp != b.glp) out.push_back(kGroup);
  if (a.lay != b.lay) out.push_back(kLayer);
  if (a.ztyp != DrMozi && a.col != b.col) out.push_back(kPen);  // a text's pen follows its style
  // A point has no line type: the files keep none.
  if (a.ztyp != DrMozi && a.ztyp != DrTen && a.typ != b.typ) out.push_back(kLineType);
  switch (a.ztyp) {
    case DrSen:
      if (!Near(a.x1, b.x1) || !Near(a.y1, b.y1) || !Near(a.x2, b.x2) || !Near(a.y2, b.y2)) out.push_back(kGeometry);
      break;
    case Dren:
      if (!Near(a.ex1, b.ex1) || !Near(a.ey1, b.ey1) || !Near(a.r, b.r) || !Near(a.henpei, b.henpei) ||
          !Near(a.kaisikaku, b.kaisikaku) || !Near(a.syurokaku, b.syurokaku) || !Near(a.katamuki, b.katamuki))
        out.push_back(kGeometry);
      break;
    case DrTen:
      if (!Near(a.tx1, b.tx1) || !Near(a.ty1, b.ty1)) out.push_back(kGeometry);
      break;
    case DrMozi: {
      if (!Near(a.mx1, b.mx1) || !Near(a.my1, b.my1) || !Near(a.mx2, b.mx2) || !Near(a.my2, b.my2))
        out.push_back(kTextPlace);
      // A JWC text has no angle of its own: it is that of its ends, which a JWW file may hold
      // a little apart from the angle it holds, and of single-precision ends (a short text turns
      // by a ten-thousandth of a degree).
      const double angle = jwc ? std::atan2(a.my2 - a.my1, a.mx2 - a.mx1) * 180 / M_PI : a.kakudo;
      if (!(std::abs(std::remainder(angle - b.kakudo, 360.0)) < (jwc ? 1e-3 : 1e-6))) out.push_back(kTextAngle);
      if (da.store.FStrList.value(a.s) != db.store.FStrList.value(b.s)) out.push_back(kString);
      const Rmoziretu2& sa = da.FMyMoziRetu[std::min<int>(a.no, kTextStyles - 1)];
      const Rmoziretu2& sb = db.FMyMoziRetu[std::min<int>(b.no, kTextStyles - 1)];
      if (sa.Haba != sb.Haba || sa.takasa != sb.takasa || sa.Pitch != sb.Pitch) out.push_back(kTextSize);
      if (sa.col != sb.col) out.push_back(kTextColour);
      if (!(sa.fontname == sb.fontname) || sa.itaric != sb.itaric || a.itaric != b.itaric) out.push_back(kFont);
      // Only the vertical mark of the text's flag byte is drawn (DXF keeps no other).
      if ((a.y_t == kMoziTate) != (b.y_t == kMoziTate)) out.push_back(kTextKind);
      break;
    }
    default:
      break;
  }
  return out;
}

// A drawing as a new window opens a file into: the configured text styles.
void Fresh(Drawing& d) { d.FMyMoziRetu = settings().sd.SMoziRetu; }

// Each sample is opened, drawn, saved to each format, opened again into a fresh drawing and drawn
// at the same views (the whole drawing, and its middle zoomed in). Element by element (when the
// save kept them all, in order by kind) nothing differs that the save's or the open's report does
// not account for; the picture is the same unless such a difference, or an element the save left
// out or wrote in another form, is named.
TEST(SamplePictures, EveryFormatGivesBackThePictureAndTheElements) {
  KELVO_REQUIRE_SAMPLES();
  ScopedSettings scoped;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* sample : kSamples) {
    Drawing d;
    Fresh(d);
    ASSERT_TRUE(OpenDrawing(test::SamplePath(QString::fromLatin1(sample)), d).ok) << sample;
    const Extent extent = ExtentOf(d);
    for (const char* ext : {"kdv", "jww", "jwc", "dxf"}) {
      SCOPED_TRACE(std::string(sample) + " as " + ext);
      const QString path = dir.filePath(QStringLiteral("sample.") + QLatin1String(ext));
      const DrawingFileResult saved = SaveDrawing(path, d);
      ASSERT_TRUE(saved.ok) << saved.message.toStdString();
      Drawing back;
      Fresh(back);
      back.FPapa_No = d.FPapa_No;
      const DrawingFileResult read = OpenDrawing(path, back);
      ASSERT_TRUE(read.ok) << read.message.toStdString();
      const QString said = saved.notKept + u'\n' + saved.changed + u'\n' + read.changed;
      const auto named = [&said](Aspect a) {
        return std::any_of(kAspect[a].saidBy.begin(), kAspect[a].saidBy.end(),
                           [&said](const char* line) { return said.contains(QString::fromUtf8(line)); });
      };
      const std::vector<Rdata> was = ByKind(d), now = ByKind(back);
      const bool jwc = QLatin1String(ext) == QLatin1String("jwc");
      // Elements left out or written as others are counted against the report elsewhere; here
      // they account for a picture that differs.
      // Texts shown in another colour are counted by the save or the open, not told apart here: a
      // text's colour is its style's or its pen's as the reading settings take it.
      bool explained = was.size() != now.size() || said.contains(QStringLiteral("文字の色"));
      if (!explained) {
        std::map<Aspect, int> unnamed;
        for (size_t i = 0; i < was.size(); ++i) {
          // The turn of a JWC text within its ends' precision moves a few pixels of its glyphs.
          if (jwc && was[i].ztyp == DrMozi && std::abs(std::remainder(was[i].kakudo - now[i].kakudo, 360.0)) > 1e-9)
            explained = true;
          for (const Aspect a : Differences(d, was[i], back, now[i], jwc))
            if (named(a)) explained = true;
            else ++unnamed[a];
        }
        for (const auto& [a, n] : unnamed) ADD_FAILURE() << n << " elements differ in " << kAspect[a].name;
      }
      for (const double times : {1.0, 6.0}) {
        const ViewTransform v = ViewOf(extent, times);
        const QImage before = Picture(d, v), after = Picture(back, v);
        EXPECT_TRUE(explained || before == after)
            << "zoom " << times << ": " << test::Differ(before, after) << "\nreport: " << said.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
