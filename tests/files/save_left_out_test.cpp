// A save to JWW, JWC or DXF lists what the file could not hold, one kind a line with its count, and the
// session shows that list once after the file is written; a save that leaves nothing out, and
// every native save, says nothing.
#include "files/drawing_files.h"
#include "files/drawing_session.h"
#include "files/jww_convert.h"
#include "files/jww_attributes.h"
#include "files/save_left_out.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

#include <functional>
#include <map>

namespace kelvo {
namespace {

Rdata Line(uint8_t typ, uint8_t glp = 0, uint8_t lay = 0) {
  Rdata e;
  e.ztyp = DrSen, e.typ = typ, e.col = 1, e.glp = glp, e.lay = lay, e.x1 = 10, e.x2 = 20, e.y2 = 5;
  return e;
}

void AddText(Drawing& d, uint8_t style, uint8_t lay = 0) {
  d.store.FStrList.append(QStringLiteral("文字"));
  Rdata t;
  t.ztyp = DrMozi, t.col = 1, t.typ = 1, t.lay = lay, t.mx1 = 5, t.my1 = 5, t.mx2 = 15, t.my2 = 5;
  t.no = style, t.futosa = 1, t.f_no = 1;
  t.s = static_cast<int32_t>(d.store.FStrList.size() - 1);
  d.store.Filedata_add(t);
}

void AddPicture(Drawing& d, int slot) {
  RBitMapData& p = d.store.MyBitMapData[slot];
  p.FileName = QStringLiteral("/somewhere/plan.png");
  p.x1 = 10, p.y1 = 10, p.x2 = 60, p.y2 = 40, p.imageNo = 4;
}

// A closed square of boundary lines on fill layer `lay` (13, D, unless said) of group `g`: one fill
// the canvas paints.
void AddFill(Drawing& d, uint8_t g = 0, double at = 100, uint8_t lay = 13) {
  const double c[5][2] = {{at, at}, {at + 10, at}, {at + 10, at + 10}, {at, at + 10}, {at, at}};
  for (int i = 0; i < 4; ++i) {
    Rdata e = Line(1, g, lay);
    e.x1 = c[i][0], e.y1 = c[i][1], e.x2 = c[i + 1][0], e.y2 = c[i + 1][1];
    d.store.Filedata_add(e);
  }
}

// A drawing whose text styles all have a colour some pen has and that DXF keeps (white), with one
// plain line: nothing to leave out.
std::unique_ptr<Drawing> Plain() {
  auto d = std::make_unique<Drawing>();
  for (Rmoziretu2& s : d->FMyMoziRetu) s.col = 0xFFFFFF;
  for (Rmoziretu2& s : settings().sd.SMoziRetu) s.col = 0xFFFFFF;  // the look a JWC file is opened with
  d->pens.Pen_color[2] = 0xFFFFFF;
  d->store.Filedata_add(Line(1));
  return d;
}

// What a save says: the kinds left out, then those written in another form.
QStringList Written(const QString& path, const Drawing& d) {
  const DrawingFileResult r = SaveDrawing(path, d);
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  QStringList said;
  for (const QString& part : {r.notKept, r.changed})
    if (!part.isEmpty()) said << part.split(QLatin1Char('\n'));
  return said;
}

TEST(SaveLeftOut, EachKindIsCountedByTheFormatsThatDropIt) {
  const struct {
    const char* name;
    std::function<void(Drawing&)> add;
    QStringList jww, dxf, jwc;  // what each save lists
  } cases[] = {
      {"nothing left out", [](Drawing&) {}, {}, {}, {}},
      {"pictures", [](Drawing& d) { AddPicture(d, 0), AddPicture(d, 7); }, {"画像 2個"}, {"画像 2個"}, {}},
      // The boundaries are lines, which every file keeps: a fill comes back painted as the program
      // paints fills, so only fill settings of the drawing's own are lost.
      {"fills painted as configured", [](Drawing& d) { AddFill(d, 0, 100), AddFill(d, 0, 200); }, {}, {}, {}},
      {"fills painted with settings of their own",
       [](Drawing& d) {
         d.Betanuri[1].leiya_d = 0x0000FF;
         AddFill(d, 1, 100), AddFill(d, 1, 200), AddFill(d, 0, 300);
       },
       {"塗りつぶしの色 2個"}, {"塗りつぶしの色 2個"}, {"塗りつぶしの色 2個"}},
      // Only the boundaries of the layer whose paint is the group's own come back painted otherwise.
      {"a group's own fill colour on one layer",
       [](Drawing& d) {
         d.Betanuri[0].leiya_d = 0x0000FF;
         AddFill(d, 0, 100), AddFill(d, 0, 200), AddFill(d, 0, 300, 14);
       },
       {"塗りつぶしの色 2個"}, {"塗りつぶしの色 2個"}, {"塗りつぶしの色 2個"}},
      // Read with the default settings, a JWW file's texts take the configured colours (white here)
      // of the styles their sizes take in order: the green one is not given back.
      {"texts in a colour of a pen",
       [](Drawing& d) {
         d.FMyMoziRetu[4].col = 0x00FF00;
         d.pens.Pen_color[3] = 0x00FF00;
         AddText(d, 4), AddText(d, 1);
       },
       {"文字の色 1個"},
       {"文字の色 1個", "文字間隔のある文字 2個（間隔を文字幅に含めました）"},
       {"文字の色 1個"}},
      // The file's texts have no spacing: it goes into their width, which a reader takes back as
      // wider characters.
      {"texts with a character spacing",
       [](Drawing& d) {
         d.FMyMoziRetu[2].Haba = 30, d.FMyMoziRetu[2].takasa = 30, d.FMyMoziRetu[2].Pitch = 5;
         d.FMyMoziRetu[3].Haba = 30, d.FMyMoziRetu[3].takasa = 30, d.FMyMoziRetu[3].Pitch = 0;
         AddText(d, 2), AddText(d, 2), AddText(d, 3);
       },
       {},
       {"文字間隔のある文字 2個（間隔を文字幅に含めました）"},
       {}},
      {"texts in a colour of no pen",
       [](Drawing& d) {
         d.FMyMoziRetu[5].col = 0x123456;
         AddText(d, 5), AddText(d, 5);
       },
       {"文字の色 2個"},
       {"文字の色 2個", "文字間隔のある文字 2個（間隔を文字幅に含めました）"},
       {"文字の色 2個"}},
      // Characters CP932 has not, which every other program's file is written in.
      {"texts, names and a comment of characters CP932 has not",
       [](Drawing& d) {
         AddText(d, 3);
         d.store.FStrList.last() = QStringLiteral("Ä?");
         AddText(d, 3);
         d.store.FStrList.last() = QStringLiteral("?");
         d.FMyMoziRetu[3].Pitch = 0;
         d.names.layer[2] = QStringLiteral("Ü壁");
         d.names.group[1] = QStringLiteral("Ö");
         d.JwFile_Koment = QStringLiteral("Å邸");
       },
       {"文字 1個（CP932にない文字を?にしました）", "レイヤ名 1個（CP932にない文字を?にしました）",
        "グループ名 1個（CP932にない文字を?にしました）", "図面のコメント 1個（CP932にない文字を?にしました）"},
       {"レイヤ名 1個", "グループ名 1個", "図面のコメント 1個", "文字 1個（CP932にない文字を?にしました）"},
       {"文字 1個（CP932にない文字を?にしました）", "レイヤ名 1個（CP932にない文字を?にしました）",
        "グループ名 1個（CP932にない文字を?にしました）", "図面のコメント 1個（CP932にない文字を?にしました）"}},
      // A comment of '?' itself is written as it is.
      {"a comment with a question mark", [](Drawing& d) { d.JwFile_Koment = QStringLiteral("図面?"); }, {},
       {"図面のコメント 1個"}, {}},
      {"hidden layers",
       [](Drawing& d) {
         d.store.FRead_Check[LayerIndex(0, 6)] = 0;
         d.store.FRead_Check[LayerIndex(2, 1)] = 0;
         for (int i = 0; i < 510; ++i) d.store.Filedata_add(Line(1, 0, 6));
         d.store.Filedata_add(Line(1, 2, 1));
         AddText(d, 1, 6);
         Rdata p;
         p.ztyp = DrTen, p.col = 1, p.lay = 6, p.tx1 = 3;
         d.store.Filedata_add(p);
       },
       {},
       {"非表示レイヤの線 511本", "非表示レイヤの文字 1個", "非表示レイヤの点 1個"},
       {}},
      {"auxiliary lines and arcs",
       [](Drawing& d) {
         d.store.Filedata_add(Line(9)), d.store.Filedata_add(Line(9));
         Rdata a;
         a.ztyp = Dren, a.typ = 9, a.col = 1, a.ex1 = 50, a.ey1 = 50, a.r = 5, a.henpei = 1;
         d.store.Filedata_add(a);
       },
       {},
       {"補助線 3本"},
       {}},
      {"pens the file has no colour for",
       [](Drawing& d) {
         d.store.Filedata_add(Line(1)), d.store.Filedata_add(Line(1));
         d.store.Fdata[1].col = 9, d.store.Fdata[2].col = 10;
       },
       {"線色 2個"}, {"線色 1個"}, {"線色 2個"}},
      {"what elements kept from a JWW file",
       [](Drawing& d) {
         Rdata curve = Line(1), typed = Line(1);
         SetCurveGroup(curve, 7);
         SetJwwLineType(typed, 12);
         d.store.Filedata_add(curve), d.store.Filedata_add(typed);
         Rdata p;
         p.ztyp = DrTen, p.col = 1, p.tx1 = 3, p.tkakudo = 1;
         d.store.Filedata_add(p);
       },
       {}, {"仮点 1個", "曲線属性 1個", "線種（10以上） 1本"}, {"仮点 1個", "曲線属性 1個", "線種（10以上） 1本"}},
      {"names and comment",
       [](Drawing& d) {
         d.names.layer[LayerIndex(0, 1)] = QStringLiteral("__補助用__通り芯");
         d.names.layer[LayerIndex(3, 2)] = QStringLiteral("壁");
         d.names.group[2] = QStringLiteral("基礎伏図のグループ");
         d.JwFile_Koment = QStringLiteral("木造平面");
       },
       {},
       {"レイヤ名 2個", "グループ名 1個", "図面のコメント 1個"},
       {"レイヤ名 1個（切り詰めました）", "グループ名 1個（切り詰めました）"}},
      // A new drawing's names are a single blank: none a user sees.
      {"the blank names of a new drawing",
       [](Drawing& d) {
         d.names.layer.fill(QStringLiteral(" "));
         d.names.group.fill(QStringLiteral(" "));
         d.names.layer[5] = QStringLiteral("\u3000");
       },
       {}, {}, {}},
      {"ellipses and elliptic arcs",
       [](Drawing& d) {
         Rdata e;
         e.ztyp = Dren, e.typ = 1, e.col = 1, e.ex1 = 50, e.ey1 = 50, e.r = 5, e.henpei = 0.5;
         d.store.Filedata_add(e);
         e.kaisikaku = 10, e.syurokaku = 100, e.henpei = 2;
         d.store.Filedata_add(e);
         e.henpei = 1;  // a circular arc stays an arc
         d.store.Filedata_add(e);
       },
       {}, {"楕円・楕円弧 2個（線分に分けました）"}, {}},
      {"several kinds, in one list",
       [](Drawing& d) {
         AddPicture(d, 3);
         d.store.Filedata_add(Line(9));
         d.Betanuri[0].ironuriTyp = 0;
         AddFill(d);
       },
       {"画像 1個", "塗りつぶしの色 1個"},
       {"画像 1個", "塗りつぶしの色 1個", "補助線 1本"},
       {"塗りつぶしの色 1個"}},
  };
  ScopedSettings scoped;
  settings().dxf = DxfSettingsRec{};  // the default export options
  for (int pen = 7; pen <= 10; ++pen) settings().dimension.set_HozonBan(pen, 6);  // JWC pens 7..10 as 6
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Drawing> d = Plain();
    c.add(*d);
    EXPECT_EQ(Written(dir.filePath("a.jww"), *d), c.jww);
    EXPECT_EQ(Written(dir.filePath("a.dxf"), *d), c.dxf);
    EXPECT_EQ(Written(dir.filePath("a.jwc"), *d), c.jwc);
    EXPECT_EQ(Written(dir.filePath("a.kdv"), *d), QStringList());  // the native file keeps everything
  }
}

// A new drawing as the main window makes it (the configured look, names of a single blank, no
// comment) is saved to every format without a word.
TEST(SaveLeftOut, ANewDrawingSavesWithoutAMessage) {
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  DrawingSession session{nullptr, [](const QString&) { return false; }};
  Drawing d;
  d.FMyMoziRetu = settings().sd.SMoziRetu;
  d.Betanuri = settings().sd.Betanuri;
  d.names.layer.fill(QStringLiteral(" "));
  d.names.group.fill(QStringLiteral(" "));
  d.store.Filedata_add(Line(1));
  for (const char* ext : {"kdv", "jww", "jwc", "dxf"}) {
    SCOPED_TRACE(ext);
    const QString path = dir.filePath(QStringLiteral("new.") + QLatin1String(ext));
    EXPECT_EQ(session.SaveAs(path, d).outcome, DrawingSession::Outcome::Done);
    EXPECT_EQ(dialogs->shown, QStringList());
    dialogs->shown.clear();
  }
}

// Texts in the colours of pens, each kind in a size of its own: room names green, dimension values
// white, area labels cyan. Read with the file's pen colours each comes back in its colour; read
// with the configured text styles each takes the colour of the style its size takes in order
// (cyan, cyan, white here). A JWW save names exactly the texts a reopen under the reading setting
// in force gives another colour.
TEST(SaveLeftOut, JwwTextColoursAreNamedAsTheReadingSettingGivesThemBack) {
  constexpr uint32_t kGreen = 0x00FF00, kWhite = 0xFFFFFF, kCyan = 0xFFFF00;
  ScopedSettings scoped;
  for (Rmoziretu2& st : settings().sd.SMoziRetu) st.col = kWhite;
  settings().sd.SMoziRetu[1].col = settings().sd.SMoziRetu[2].col = kCyan;
  Drawing d;
  d.pens.Pen_color[1] = kCyan, d.pens.Pen_color[2] = kWhite, d.pens.Pen_color[3] = kGreen;
  const struct {
    uint32_t col;
    uint16_t size;
  } styles[] = {{kGreen, 50}, {kWhite, 35}, {kCyan, 25}};
  for (int k = 1; k <= 3; ++k) {
    Rmoziretu2& st = d.FMyMoziRetu[k];
    st.col = styles[k - 1].col, st.Haba = st.takasa = styles[k - 1].size, st.Pitch = 0;
  }
  for (const uint8_t style : {1, 2, 3, 1, 2, 2}) AddText(d, style);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("rooms.jww"));
  for (const bool pens : {true, false}) {
    SCOPED_TRACE(pens ? "pen colours read" : "pen colours not read");
    settings().jwwOpen.jSencol_Han = pens;
    const DrawingFileResult saved = SaveDrawing(path, d);
    ASSERT_TRUE(saved.ok);
    Drawing back;
    back.FMyMoziRetu = settings().sd.SMoziRetu;
    ASSERT_TRUE(OpenDrawing(path, back).ok);
    ASSERT_EQ(back.store.Fdata.size(), d.store.Fdata.size());
    int64_t changed = 0;
    for (size_t i = 0; i < d.store.Fdata.size(); ++i)
      changed += back.FMyMoziRetu[back.store.Fdata[i].no].col != d.FMyMoziRetu[d.store.Fdata[i].no].col;
    EXPECT_EQ(changed, pens ? 0 : 6);
    EXPECT_EQ(saved.notKept, changed ? QStringLiteral("文字の色 %1個").arg(changed) : QString());
  }
}

// With the export options that write them, hidden layers and auxiliary lines are no longer listed.
TEST(SaveLeftOut, DxfOptionsThatWriteThemListNothing) {
  ScopedSettings scoped;
  settings().dxf.out1 = 1;
  settings().dxf.out3 = 1;
  const std::unique_ptr<Drawing> d = Plain();
  d->store.FRead_Check[LayerIndex(0, 6)] = 0;
  d->store.Filedata_add(Line(1, 0, 6));
  d->store.Filedata_add(Line(9));
  QTemporaryDir dir;
  EXPECT_EQ(Written(dir.filePath("a.dxf"), *d), QStringList());
}

// The user hears it once, after the file is complete, naming the file; a save that leaves nothing
// out says nothing, and a failed save says only why it failed.
TEST(SaveLeftOut, TheSessionSaysItOnceAfterTheFileIsWritten) {
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  DrawingSession session{nullptr, [](const QString&) { return false; }};
  std::unique_ptr<Drawing> d = Plain();
  AddPicture(*d, 0);

  const DrawingSession::Result jww = session.SaveAs(dir.filePath("plan.jww"), *d);
  EXPECT_EQ(jww.outcome, DrawingSession::Outcome::Done);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0], QStringLiteral("plan.jww には次のものを保存できないため、除いて保存しました。\n画像 1個"));

  dialogs->shown.clear();
  EXPECT_EQ(session.SaveAs(dir.filePath("plan.kdv"), *d).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());

  std::unique_ptr<Drawing> plain = Plain();
  EXPECT_EQ(session.SaveAs(dir.filePath("plain.jww"), *plain).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());

  // What is written in another form is said in the same message, after what is left out.
  Rdata ellipse;
  ellipse.ztyp = Dren, ellipse.typ = 1, ellipse.col = 1, ellipse.ex1 = 50, ellipse.ey1 = 50, ellipse.r = 5;
  ellipse.henpei = 0.5;
  d->store.Filedata_add(ellipse);
  EXPECT_EQ(session.SaveAs(dir.filePath("plan.dxf"), *d).outcome, DrawingSession::Outcome::Done);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0], QStringLiteral("plan.dxf には次のものを保存できないため、除いて保存しました。\n画像 1個\n\n"
                                              "plan.dxf には次のものをそのまま保存できないため、形を変えて保存しました。\n"
                                              "楕円・楕円弧 1個（線分に分けました）"));
  dialogs->shown.clear();

  EXPECT_EQ(session.SaveAs(dir.filePath("missing/folder/plan.jww"), *d).outcome, DrawingSession::Outcome::Failed);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_FALSE(dialogs->shown[0].contains(QStringLiteral("画像"))) << dialogs->shown[0].toStdString();
}

// One of everything a drawing holds, each findable again by where it lies; `kept` tells whether it
// came back from a file, `lost` is the line a save gives when it cannot keep it.
struct Item {
  const char* what;
  std::function<void(Drawing&, const QString& dir)> add;
  std::function<bool(const Drawing& original, const Drawing& back)> kept;
  const char* lost;  // the message's kind and unit ("補助線|本"); never lost: nullptr
};

const Rdata* Find(const Drawing& d, ZuDrawType kind, double x, double y, const QString& text = {}) {
  for (const Rdata& e : d.store.Fdata) {
    if (e.ztyp != kind) continue;
    const double ex = kind == DrSen ? e.x1 : kind == Dren ? e.ex1 : kind == DrTen ? e.tx1 : e.mx1;
    const double ey = kind == DrSen ? e.y1 : kind == Dren ? e.ey1 : kind == DrTen ? e.ty1 : e.my1;
    if (std::abs(ex - x) > 0.01 || std::abs(ey - y) > 0.01) continue;
    if (kind == DrMozi && d.store.FStrList.value(e.s).section(QStringLiteral("##"), 0, 0) != text) continue;
    return &e;
  }
  return nullptr;
}

Rdata At(ZuDrawType kind, double x, double y, uint8_t lay = 0) {
  Rdata e = Line(1, 0, lay);
  e.ztyp = kind;
  e.x1 = x, e.y1 = y, e.x2 = x + 5, e.y2 = y + 2;
  e.ex1 = x, e.ey1 = y, e.r = 4, e.henpei = 1, e.kaisikaku = 0, e.syurokaku = 90;
  e.tx1 = x, e.ty1 = y;
  return e;
}

void AddTextAt(Drawing& d, const QString& s, uint8_t style, double x, double y, uint8_t lay = 0) {
  d.store.FStrList.append(s);
  Rdata t = At(DrMozi, x, y, lay);
  t.mx1 = x, t.my1 = y, t.mx2 = x + 10, t.my2 = y;
  t.no = style, t.futosa = 1, t.f_no = 1;
  t.s = static_cast<int32_t>(d.store.FStrList.size() - 1);
  d.store.Filedata_add(t);
}

// The sizes a text is drawn with: its style's, or those of its own size suffix.
std::array<int, 3> TextSize(const Drawing& d, const Rdata& t) {
  const QString s = d.store.FStrList.value(t.s);
  TextSizeSuffix suffix;
  if (ParseTextSizeSuffix(s, suffix)) return {suffix.width, suffix.height, suffix.spacing};
  const Rmoziretu2& st = d.FMyMoziRetu[std::min<int>(t.no, kTextStyles - 1)];
  return {st.Haba, st.takasa, st.Pitch};
}

// The closed boundaries the canvas would paint in `d`, with its fill settings.
int64_t Fills(const Drawing& d) {
  Tdrawinp s;
  s.FRead_Check = d.store.FRead_Check;
  for (size_t g = 0; g < kGroups; ++g) s.ironuri_Typ[g] = d.Betanuri[g].ironuriTyp;
  for (const Rdata& e : d.store.Fdata) s.Filedata_add(e);
  s.iro_out();
  int64_t n = 0;
  for (const Rironuri& v : s.Fironuri) n += v.no == 1;
  return n;
}

const std::vector<Item>& Everything() {
  static const std::vector<Item> items = {
      {"line", [](Drawing& d, const QString&) { d.store.Filedata_add(At(DrSen, 10, 10)); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrSen, 10, 10) != nullptr; }, nullptr},
      {"arc", [](Drawing& d, const QString&) { d.store.Filedata_add(At(Dren, 30, 30)); },
       [](const Drawing&, const Drawing& b) { return Find(b, Dren, 30, 30) != nullptr; }, nullptr},
      {"text", [](Drawing& d, const QString&) { AddTextAt(d, QStringLiteral("平面図"), 1, 40, 40); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrMozi, 40, 40, QStringLiteral("平面図")) != nullptr; }, nullptr},
      {"point", [](Drawing& d, const QString&) { d.store.Filedata_add(At(DrTen, 50, 50)); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrTen, 50, 50) != nullptr; }, nullptr},
      {"auxiliary line",
       [](Drawing& d, const QString&) {
         Rdata e = At(DrSen, 60, 10);
         e.typ = 9;
         d.store.Filedata_add(e);
       },
       [](const Drawing&, const Drawing& b) { return Find(b, DrSen, 60, 10) != nullptr; }, "補助線|本"},
      {"line of a hidden layer", [](Drawing& d, const QString&) { d.store.Filedata_add(At(DrSen, 70, 10, 6)); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrSen, 70, 10) != nullptr; }, "非表示レイヤの線|本"},
      {"text of a hidden layer", [](Drawing& d, const QString&) { AddTextAt(d, QStringLiteral("隠"), 1, 80, 10, 6); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrMozi, 80, 10, QStringLiteral("隠")) != nullptr; },
       "非表示レイヤの文字|個"},
      {"point of a hidden layer", [](Drawing& d, const QString&) { d.store.Filedata_add(At(DrTen, 90, 10, 6)); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrTen, 90, 10) != nullptr; }, "非表示レイヤの点|個"},
      {"temporary point",
       [](Drawing& d, const QString&) {
         Rdata e = At(DrTen, 100, 10);
         e.tkakudo = 1;
         d.store.Filedata_add(e);
       },
       [](const Drawing&, const Drawing& b) {
         const Rdata* e = Find(b, DrTen, 100, 10);
         return e && e->tkakudo > 0;
       },
       "仮点|個"},
      {"curve attribute",
       [](Drawing& d, const QString&) {
         Rdata e = At(DrSen, 110, 10);
         SetCurveGroup(e, 7);
         d.store.Filedata_add(e);
       },
       [](const Drawing&, const Drawing& b) {
         const Rdata* e = Find(b, DrSen, 110, 10);
         return e && CurveGroup(*e) == 7;
       },
       "曲線属性|個"},
      {"JWW line type",
       [](Drawing& d, const QString&) {
         Rdata e = At(DrSen, 120, 10);
         SetJwwLineType(e, 12);
         d.store.Filedata_add(e);
       },
       [](const Drawing&, const Drawing& b) {
         const Rdata* e = Find(b, DrSen, 120, 10);
         return e && JwwLineType(*e) == 12;
       },
       "線種（10以上）|本"},
      {"pen 10",
       [](Drawing& d, const QString&) {
         Rdata e = At(DrSen, 130, 10);
         e.col = 10;
         d.store.Filedata_add(e);
       },
       [](const Drawing&, const Drawing& b) {
         const Rdata* e = Find(b, DrSen, 130, 10);
         return e && e->col == 10;
       },
       "線色|個"},
      {"text style 15",
       [](Drawing& d, const QString&) {
         d.FMyMoziRetu[15].Haba = 45, d.FMyMoziRetu[15].takasa = 45, d.FMyMoziRetu[15].Pitch = 0;
         AddTextAt(d, QStringLiteral("大"), 15, 140, 40);
       },
       [](const Drawing& o, const Drawing& b) {
         const Rdata* e = Find(b, DrMozi, 140, 40, QStringLiteral("大"));
         const Rdata* was = Find(o, DrMozi, 140, 40, QStringLiteral("大"));
         return e && TextSize(b, *e) == TextSize(o, *was);
       },
       "文字種|個"},
      {"text with a character spacing",
       [](Drawing& d, const QString&) {
         d.FMyMoziRetu[9].Haba = 30, d.FMyMoziRetu[9].takasa = 30, d.FMyMoziRetu[9].Pitch = 5;
         AddTextAt(d, QStringLiteral("間"), 9, 145, 40);
       },
       [](const Drawing& o, const Drawing& b) {
         const Rdata* e = Find(b, DrMozi, 145, 40, QStringLiteral("間"));
         const Rdata* was = Find(o, DrMozi, 145, 40, QStringLiteral("間"));
         return e && TextSize(b, *e) == TextSize(o, *was);
       },
       "文字間隔のある文字|個"},
      {"text of a character CP932 has not",
       [](Drawing& d, const QString&) { AddTextAt(d, QStringLiteral("Ä"), 1, 148, 40); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrMozi, 148, 40, QStringLiteral("Ä")) != nullptr; },
       "文字|個"},
      {"text colour",
       [](Drawing& d, const QString&) {
         d.FMyMoziRetu[6].col = 0x123456;
         AddTextAt(d, QStringLiteral("色"), 6, 150, 40);
       },
       [](const Drawing&, const Drawing& b) {
         const Rdata* e = Find(b, DrMozi, 150, 40, QStringLiteral("色"));
         return e && b.FMyMoziRetu[std::min<int>(e->no, kTextStyles - 1)].col == 0x123456;
       },
       "文字の色|個"},
      {"picture",
       [](Drawing& d, const QString& dir) {
         QFile bmp(dir + QStringLiteral("/photo.bmp"));
         ASSERT_TRUE(bmp.open(QIODevice::WriteOnly));
         const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1,
                                        0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
         bmp.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
         bmp.close();
         ASSERT_TRUE(d.store.BitMapdata_add(10, 20, 60, 45, 0, 3, bmp.fileName(), 0, false));
       },
       [](const Drawing& o, const Drawing& b) {
         return !b.store.MyBitMapData[0].FileName.isEmpty() &&
                QFileInfo(b.store.MyBitMapData[0].FileName).fileName() == QFileInfo(o.store.MyBitMapData[0].FileName).fileName();
       },
       "画像|個"},
      {"fill painted with settings of its own",
       [](Drawing& d, const QString&) {
         d.Betanuri[1].leiya_d = 0x0000FF;
         AddFill(d, 1, 200);
       },
       [](const Drawing&, const Drawing& b) { return b.Betanuri[1].leiya_d == 0x0000FF; }, "塗りつぶしの色|個"},
      // The same group's fill on a layer whose paint is the configured one comes back as it was.
      {"fill of that group on a layer painted as configured", [](Drawing& d, const QString&) { AddFill(d, 1, 260, 14); },
       [](const Drawing&, const Drawing& b) { return Find(b, DrSen, 260, 260) || Find(b, DrSen, 270, 260); }, nullptr},
      {"ellipse",
       [](Drawing& d, const QString&) {
         Rdata e = At(Dren, 160, 60);
         e.henpei = 0.5, e.kaisikaku = e.syurokaku = 0;
         d.store.Filedata_add(e);
       },
       [](const Drawing&, const Drawing& b) {
         const Rdata* e = Find(b, Dren, 160, 60);
         return e && std::abs(e->henpei - 0.5) < 1e-9;
       },
       "楕円・楕円弧|個"},
      // Layer 0-6 is hidden for the whole drawing (see SaysExactlyWhatDoesNotComeBack).
      {"hidden layer", [](Drawing&, const QString&) {},
       [](const Drawing&, const Drawing& b) { return b.layerBar.LCheck[LayerIndex(0, 6)] == 0; },
       "非表示・表示のみのレイヤ|個"},
      {"group shown only",
       [](Drawing& d, const QString&) {
         d.layerBar.LGCheck[3] = 1;
         for (int l = 0; l < kLayers; ++l) d.store.FRead_Check[LayerIndex(3, l)] = 1;
       },
       [](const Drawing&, const Drawing& b) { return b.layerBar.LGCheck[3] == 1; }, "非表示・表示のみのグループ|個"},
      {"long layer name", [](Drawing& d, const QString&) { d.names.layer[LayerIndex(0, 1)] = QStringLiteral("__補助用__通り芯"); },
       [](const Drawing& o, const Drawing& b) { return b.names.layer == o.names.layer; }, "レイヤ名|個"},
      {"long group name", [](Drawing& d, const QString&) { d.names.group[2] = QStringLiteral("基礎伏図のグループ"); },
       [](const Drawing& o, const Drawing& b) { return b.names.group == o.names.group; }, "グループ名|個"},
      {"long comment", [](Drawing& d, const QString&) { d.JwFile_Koment = QString(40, QChar(0x3042)); },
       [](const Drawing& o, const Drawing& b) { return b.JwFile_Koment == o.JwFile_Koment; }, "図面のコメント|個"},
  };
  return items;
}

// A save's line without the words on how its kind was written: "レイヤ名 1個（切り詰めました）" gives
// "レイヤ名 1個".
QString WithoutHow(const QString& line) {
  static const QRegularExpression how(QStringLiteral("([0-9]+[個本])（[^）]*）$"));
  return QString(line).replace(how, QStringLiteral("\\1"));
}

// The done test of every save: a drawing holding one of everything is saved to each format and
// opened again; the save's message names exactly what did not come back, each with its count, and
// nothing that did (what is written in another form is named with how). The fills come back
// wherever their boundary lines do. A JWW file is read with and without the pen colours it holds.
void SaysExactlyWhatDoesNotComeBack(bool jwwPens) {
  ScopedSettings scoped;
  // Opens that take the file's own look, where a file holds one; JWC pens 7..10 written as 6.
  NativeOpenSettingsRec& native = settings().nativeOpen;
  native.FontMei_Han = native.Mozicol_Han = native.MoziFutosa_Han = native.Sencol_Han = native.SenHaba_Han = true;
  settings().jwwOpen.jSencol_Han = jwwPens;
  for (int pen = 7; pen <= 10; ++pen) settings().dimension.set_HozonBan(pen, 6);
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Drawing d;
  d.FPapa_No = 3;
  // The configured look, which a file without one is opened with: text styles in white, the
  // colour DXF keeps too.
  for (Rmoziretu2& st : d.FMyMoziRetu) st.col = 0xFFFFFF, st.Pitch = 0;
  for (Rmoziretu2& st : settings().sd.SMoziRetu) st.col = 0xFFFFFF;
  d.store.FRead_Check[LayerIndex(0, 6)] = 0;
  d.layerBar.LCheck[LayerIndex(0, 6)] = 0;
  for (const Item& item : Everything()) item.add(d, dir.path());
  const int64_t fills = Fills(d);
  ASSERT_EQ(fills, 2);

  for (const char* ext : {"kdv", "jww", "jwc", "dxf"}) {
    SCOPED_TRACE(ext);
    const QString path = dir.filePath(QStringLiteral("all.") + QLatin1String(ext));
    const DrawingFileResult saved = SaveDrawing(path, d);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.isEmpty()) << saved.message.toStdString();
    Drawing back;
    back.FPapa_No = d.FPapa_No;
    for (Rmoziretu2& st : back.FMyMoziRetu) st.col = 0xFFFFFF;
    const DrawingFileResult read = OpenDrawing(path, back);
    ASSERT_TRUE(read.ok) << read.message.toStdString();

    QStringList lost;
    for (const Item& item : Everything()) {
      if (item.kept(d, back)) continue;
      if (!item.lost) {
        ADD_FAILURE() << item.what << " did not come back";
        continue;
      }
      const QStringList kindUnit = QString::fromUtf8(item.lost).split(u'|');
      lost << kindUnit[0] + QStringLiteral(" 1") + kindUnit[1];
    }
    QStringList said;
    for (const QString& part : {saved.notKept, saved.changed})
      if (!part.isEmpty()) said << part.split(u'\n');
    for (QString& line : said) line = WithoutHow(line);
    said.sort();
    lost.sort();
    EXPECT_EQ(said, lost);
    EXPECT_EQ(Fills(back), fills);
  }
}

TEST(SaveLeftOut, EachFormatSaysExactlyWhatDoesNotComeBack) {
  for (const bool jwwPens : {true, false}) {
    SCOPED_TRACE(jwwPens ? "JWW pen colours read" : "JWW pen colours not read");
    SaysExactlyWhatDoesNotComeBack(jwwPens);
  }
}

// The counts of a save's lines by kind ("補助線 3本" counts 3 for 補助線); the words on how a kind
// was written are no part of its name.
std::map<QString, int64_t> Counts(const DrawingFileResult& r) {
  std::map<QString, int64_t> out;
  for (const QString& part : {r.notKept, r.changed}) {
    for (const QString& line : part.split(u'\n', Qt::SkipEmptyParts)) {
      const QString head = WithoutHow(line);
      const qsizetype space = head.lastIndexOf(u' ');
      out[head.left(space)] = head.mid(space + 1).chopped(1).toLongLong();
    }
  }
  return out;
}

// Real files of other programs, opened and saved to each format and opened again: the elements
// that come back are those the drawing held less the ones the save says it left out, each
// ellipse written as lines coming back as its 31 lines.
TEST(SaveLeftOut, RealSamplesSayWhatAReopenLoses) {
  KELVO_REQUIRE_SAMPLES();
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  const QStringList samples = {"jww/fuse-solids.jww", "jww/mokuzo-heimen-v600.jww", "jww/sample-v600.jww",
                               "jww/shikichi-v600.jww", "jww/test1-v600.jww", "jww/template-v700.jww",
                               "jww/blocks-v700-utf16.jww", "dxf/ascii-r12.dxf", "dxf/dxflib-cloudcompare.dxf",
                               "dxf/entities-2d.dxf", "dxf/leica-disto-unpadded.dxf"};
  for (const QString& sample : samples) {
    Drawing d;
    ASSERT_TRUE(OpenDrawing(test::SamplePath(sample), d).ok) << sample.toStdString();
    for (const char* ext : {"jww", "jwc", "dxf"}) {
      SCOPED_TRACE(sample.toStdString() + " as " + ext);
      const QString path = dir.filePath(QStringLiteral("sample.") + QLatin1String(ext));
      const DrawingFileResult saved = SaveDrawing(path, d);
      ASSERT_TRUE(saved.ok) << saved.message.toStdString();
      Drawing back;
      back.FPapa_No = d.FPapa_No;
      back.FMyMoziRetu = settings().sd.SMoziRetu;  // the configured look a file is opened with
      ASSERT_TRUE(OpenDrawing(path, back).ok);
      std::map<QString, int64_t> said = Counts(saved);
      int64_t dropped = 0;
      for (const char* kind : {"補助線", "非表示レイヤの線", "非表示レイヤの文字", "非表示レイヤの点", "仮点",
                               "線色のない線・円・点", "書き込めない要素"})
        dropped += said[QString::fromUtf8(kind)];
      const int64_t ellipses = said[QStringLiteral("楕円・楕円弧")];
      EXPECT_EQ(static_cast<int64_t>(back.store.Fdata.size()),
                static_cast<int64_t>(d.store.Fdata.size()) - dropped + 30 * ellipses)
          << saved.notKept.toStdString() << "\n" << saved.changed.toStdString();
      // Names a user sees are kept or said.
      int64_t names = 0;
      for (size_t i = 0; i < back.names.layer.size(); ++i)
        names += SaveLeftOut::Visible(d.names.layer[i]) && back.names.layer[i] != d.names.layer[i];
      EXPECT_EQ(names, said[QStringLiteral("レイヤ名")]);
      // So are the layers and groups the bar shows hidden or shown only.
      int64_t layerStates = 0, groupStates = 0;
      for (size_t i = 0; i < back.layerBar.LCheck.size(); ++i)
        layerStates += d.layerBar.LCheck[i] < 2 && back.layerBar.LCheck[i] != d.layerBar.LCheck[i];
      for (size_t g = 0; g < back.layerBar.LGCheck.size(); ++g)
        groupStates += d.layerBar.LGCheck[g] < 2 && back.layerBar.LGCheck[g] != d.layerBar.LGCheck[g];
      EXPECT_EQ(layerStates, said[QStringLiteral("非表示・表示のみのレイヤ")]);
      EXPECT_EQ(groupStates, said[QStringLiteral("非表示・表示のみのグループ")]);
      // A JWW file keeps every text, in order: each text's colour is given back or said.
      if (QLatin1String(ext) == QLatin1String("jww")) {
        std::vector<uint32_t> before, after;
        for (const auto& [drawing, colours] : {std::pair{&d, &before}, std::pair{&back, &after}})
          for (const Rdata& e : drawing->store.Fdata)
            if (e.ztyp == DrMozi) colours->push_back(drawing->FMyMoziRetu[std::min<int>(e.no, kTextStyles - 1)].col);
        ASSERT_EQ(before.size(), after.size());
        int64_t changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        EXPECT_EQ(changed, said[QStringLiteral("文字の色")]);
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
