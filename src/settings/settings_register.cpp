// The start-up keys the settings and pitch dialogs register, and the pitch grids.
#include "settings/settings_register.h"

#include "platform/charset.h"
#include "platform/format.h"

#include <QLocale>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// Writer of one section.
class Keys {
 public:
  // Keeps a reference to the ini object, which must outlive the writer; the section name is
  // copied.
  Keys(MemIniFile& ini, const char* section) : ini_(ini), section_(QString::fromLatin1(section)) {}
  void I(const QString& key, int32_t v) { ini_.WriteInteger(section_, key, v); }
  void C(const QString& key, uint32_t v) { ini_.WriteColor(section_, key, v); }
  void B(const QString& key, bool v) { ini_.WriteBool(section_, key, v); }
  void R(const QString& key, double v) { ini_.WriteFloat(section_, key, v); }
  void S(const QString& key, const QString& v) { ini_.WriteString(section_, key, v); }

 private:
  MemIniFile& ini_;
  QString section_;
};

// Appends the number without padding, so stem "PW" with 1 gives "PW1".
QString K(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }
QString K(const char* key) { return QString::fromLatin1(key); }

// A single-precision value as the shortest text that reads back to the same value.
double FloatText(float v) {
  // Widening a float directly would expose its rounding error: 0.1f would be written as
  // 0.10000000149011612. Six digits give 0.1, which casts back to the same float and is returned.
  // Nine significant digits are enough for any finite float; a NaN never compares equal and falls
  // through to the last return.
  for (int digits = 6; digits <= 9; ++digits) {
    const double candidate = StrToFloatDef(FormatG(v, digits), 0);
    if (static_cast<float>(candidate) == v) return candidate;
  }
  return v;
}

}  // namespace

// Changes only the ini object; RegisterInSettingsFile writes it to disk afterwards. Some key names
// differ from their fields, such as "Ringkcol" and "Tansen_mabiku". Renaming one would lose the
// value in settings files that already hold the old key.
void WriteAllSettingsKeys(MemIniFile& ini, const Tsyoki_data& r, const FillTexturePaths& pictures) {
  Keys pw(ini, "PenWidth");
  // Keys count from 1 and the array from 0: pen 3 of width set 1 is `spen_w[12]` and goes to
  // "PW13".
  for (int i = 0; i < 30; ++i) pw.I(K("PW", i + 1), r.spen_w[i]);
  pw.I(K("PWNO"), r.pwno);
  Keys pc(ini, "PenCol");
  Keys mc(ini, "MoziCol");
  // The pen arrays are indexed by pen number and have 257 entries, but only pens 1..10 are
  // registered.
  for (int n = 1; n <= 10; ++n) pc.C(K("PC", n), r.Pen_color[n]);
  for (int n = 1; n <= 10; ++n) pc.C(K("PRPC", n), r.PrPen_color[n]);
  for (int n = 1; n <= 10; ++n) mc.C(K("Prdot", n), r.Prdot_color[n]);
  mc.B(K("Okisa"), r.PriMOkime);
  pc.C(K("backcol"), r.gcolor);
  pc.C(K("Sentakucol"), r.Sentakucol);
  pc.C(K("Sentakucol2"), r.Sentakucol2);
  pc.C(K("Sentakucol3"), r.Sentakucol3);
  pc.C(K("Sentakucol4"), r.Sentakucol4);
  pc.C(K("Ringkcol"), r.Ringcol);
  pc.I(K("RingHan"), r.RingHan);
  pc.I(K("PMoziiro"), r.PrintMoziiro);
  pc.I(K("PSeniro"), r.Printseniro);
  pc.I(K("PMoziNO"), r.PrintMozino);
  pc.I(K("PSenNO"), r.PrintSenno);
  pc.C(K("Gridcol1"), r.Gridcolor1);
  pc.C(K("Gridcol2"), r.Gridcolor2);
  for (int n = 1; n <= 10; ++n) pc.R(K("TenKei_", n), FloatText(r.Pen_Tenkei[n]));
  pc.I(K("Drido1"), r.DridoL1);
  pc.I(K("Drido2"), r.DridoL2);
  pc.B(K("DGamen_LR"), r.DGamen_LR);
  pc.B(K("Upsensentaku"), r.Upsensentaku);
  pc.B(K("Dothyouzi"), r.Dothyouzi);
  pc.B(K("Tansen_mabiku"), r.tensen_mabiki);
  // The position in this array sets the key number, so the order must not change: SenHaba_Han is
  // fifth and belongs to "kdv_open_set5".
  const bool native[6] = {r.FontMei_Han, r.Mozicol_Han, r.MoziFutosa_Han,
                          r.Sencol_Han,  r.SenHaba_Han, r.Gamencol_Han};
  for (int i = 0; i < 6; ++i) pc.B(K("kdv_open_set", i + 1), native[i]);
  const int32_t jwc[4] = {r.Pen7_HozonBan, r.Pen8_HozonBan, r.Pen9_HozonBan, r.Pen10_HozonBan};
  // The number stands inside the name here, giving "Pen7_Ban" to "Pen10_Ban", so K cannot build
  // it.
  for (int i = 0; i < 4; ++i) pc.I(QStringLiteral("Pen%1_Ban").arg(i + 7), jwc[i]);
  pc.B(K("hozyosen_del"), r.hozyosen_del);
  pc.I(K("wheel_typ"), r.wheel_typ);
  pc.I(K("wheel_sokudo"), r.wheel_kasoku);
  pc.I(K("key_sokudo"), r.key_kasoku);
  pc.R(K("t_time"), r.T_time);
  Keys(ini, "dmenu").B(K("scroll"), r.scl_han);
  Keys gc(ini, "GamenCol");
  for (int g = 0; g < 16; ++g) {
    const Rbetanuri& b = r.Betanuri[g];
    // The dash separates the colour code from the group number: "Gcol13-2" is leiya_d of group 2,
    // while "Gcol132-5" is leiya_d2 of group 5.
    gc.C(K("Gcol13-", g), b.leiya_d);
    gc.C(K("Gcol14-", g), b.leiya_e);
    gc.C(K("Gcol15-", g), b.leiya_f);
    gc.C(K("Gcol132-", g), b.leiya_d2);
    gc.C(K("Gcol142-", g), b.leiya_e2);
    gc.C(K("Gcol152-", g), b.leiya_f2);
    gc.I(K("Nuru", g), b.ironuriTyp);
    gc.I(K("betaGura_d-", g), b.beta_gura_d);
    gc.I(K("betaGura_e-", g), b.beta_gura_e);
    gc.I(K("betaGura_f-", g), b.beta_gura_f);
    gc.I(K("Hkou_d-", g), b.Houkou_d);
    gc.I(K("Hkou_e-", g), b.Houkou_e);
    gc.I(K("Hkou_f-", g), b.Houkou_f);
  }
  Keys cm(ini, "ColMemo");
  // Three picture names per group, so "Memo(5,2)" takes `pictures[17]`.
  for (int g = 0; g < 16; ++g)
    for (int k = 0; k < 3; ++k) cm.S(QStringLiteral("Memo(%1,%2)").arg(g).arg(k), pictures[g * 3 + k]);
  Keys dx(ini, "Dxf");
  dx.B(K("out1"), r.Hozyo_Out);
  dx.B(K("out2"), r.En_Henkan);
  dx.I(K("out3"), r.Gamen_Nomi);
  Keys jw(ini, "jw_kanren");
  for (int n = 1; n <= 10; ++n) jw.I(K("Mozi_PenNo.", n), r.jww_Mozi_PenNo[n]);
  jw.B(K("jww_open_set1"), r.jFontMei_Han);
  jw.B(K("jww_open_set2"), r.jSencol_Han);
  jw.B(K("jww_open_set3"), r.jGamencol_Han);
  Keys gz(ini, "Gazou_set");
  gz.B(K("sakuzu_zyun"), r.BitDrawtyp);
  gz.I(K("type"), r.Bittukatyp);
  gz.B(K("jpgtobmp"), r.jpgtobmp);
  Keys pa(ini, "Papa");
  pa.I(K("P_NO"), r.syo_yosiNo);
  pa.I(K("SenKgoto"), r.Sen_kitemindex);
  pa.I(K("SyoMoziNo"), r.syo_MoziNo);
  pa.I(K("File_Layer"), r.FLayer_Hozi);
  pa.I(K("Copy_Layer"), r.CLayer_Hozi);
  pa.I(K("jwzu_Layer"), r.jwLayer_Hozi);
  pa.I(K("Qzzu_Layer"), r.QzLayer_Hozi);
  Keys(ini, "setf_open").B(K("kage_on"), r.kage_on);
}

// The properties of one style are spread over four sections and joined only by its number: style
// 12 is "PENH12", "ft12", "Mo12" and "FN12". The style keys count from 0, unlike those of the free
// fonts.
void WriteTextSettingsKeys(MemIniFile& ini, const std::array<Rmoziretu2, 61>& styles,
                           const RkobetuFont& freeFonts) {
  Keys ps(ini, "PenSet");
  for (int i = 0; i <= 60; ++i) {
    ps.I(K("PENH", i), styles[i].Haba);
    ps.I(K("PENW", i), styles[i].takasa);
    ps.I(K("PENP", i), styles[i].Pitch);
  }
  Keys pc(ini, "PenCol");
  for (int i = 0; i <= 60; ++i) pc.I(K("ft", i), styles[i].Futosa);
  for (int i = 0; i <= 60; ++i) pc.I(K("fitaric", i), styles[i].itaric);
  Keys mc(ini, "MoziCol");
  for (int i = 0; i <= 60; ++i) mc.C(K("Mo", i), styles[i].col);
  for (int i = 0; i <= 60; ++i) mc.C(K("PrMo", i), styles[i].Pcol);
  for (int i = 0; i <= 60; ++i) mc.C(K("PrBMo", i), styles[i].PBcol);
  Keys fn(ini, "Fontname");
  // Font names are held as CP932 bytes and must be decoded before they go into a QString.
  for (int i = 0; i <= 60; ++i) fn.S(K("FN", i), FromCp932(styles[i].fontname.bytes()));
  // The five free fonts are numbered from 1 in the file, so `fontname[0]` becomes "KFN1".
  for (int k = 0; k < 5; ++k) fn.S(K("KFN", k + 1), FromCp932(freeFonts.fontname[k].bytes()));
  for (int i = 0; i <= 60; ++i) fn.S(K("PrFN", i), FromCp932(styles[i].Pfontname.bytes()));
  for (int k = 0; k < 5; ++k) fn.S(K("PrKFN", k + 1), FromCp932(freeFonts.Pfontname[k].bytes()));
}

// ---- Line-type pitches ----

bool PitchCellApplies(int type, int column) {
  // Line type 1 has no editable pitch at all. Type 3 uses columns 1 and 3, while type 6 uses all
  // three.
  if (type < 2 || type > 9) return false;
  if (column == 2) return type >= 5 && type <= 8;
  return column == 1 || column == 3;
}

namespace {

// Pitch field 2, the second short dash, has no column of its own; StorePitchCells derives it from
// the first short dash for types 7 and 8.
constexpr int kField[3] = {0, 1, 3};  // grid column 1..3 to the pitch field
const QString kNone = QStringLiteral("---");

template <class Table, class Show>
PitchCells Cells(const Table& t, Show show) {
  PitchCells c;
  for (int type = 1; type <= 9; ++type)
    for (int col = 1; col <= 3; ++col)
      c[type - 1][col - 1] = PitchCellApplies(type, col) ? show(t[type - 1][kField[col - 1]]) : kNone;
  return c;
}

// Gives the fewest digits that read back as the same double, so 0.8 shows as "0.8".
QString ShortestReal(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// The checked number of one cell, or the message naming it.
struct PitchCheck {
  QString error;
  // On a bad cell this records the error and still returns a number, so callers must test `error`
  // before using any result. The range is checked in 64 bits before narrowing: 1 and 10000 pass, 0
  // and 10001 fail.
  int32_t Screen(const PitchCells& c, int type, int col) {
    int64_t v = 0;
    if (!TryStrToInt(c[type - 1][col - 1], v) || v < 1 || v > 10000) Fail(QStringLiteral("画面"), type, col, QStringLiteral("1 以上の整数"));
    return static_cast<int32_t>(v);
  }
  double Print(const PitchCells& c, int type, int col) {
    double v = 0;
    // The finite test is needed for NaN, which would slip through both range comparisons because
    // each of them is false for it.
    if (!TryStrToFloat(c[type - 1][col - 1], v) || !std::isfinite(v) || v < 0.1 || v > 10000)
      Fail(QStringLiteral("印刷"), type, col, QStringLiteral("0.1 以上の数"));
    return v;
  }
  void Fail(const QString& page, int type, int col, const QString& want) {
    static const char16_t* const kColumns[3] = {u"長線ﾋﾟｯﾁ", u"短線ﾋﾟｯﾁ", u"空きﾋﾟｯﾁ"};
    // Only the first failure is kept, so the order of the checks decides which cell the user is
    // told about.
    if (error.isEmpty())
      error = QStringLiteral("%1の線種 NO %2「%3」には%4を入力してください。")
                  .arg(page)
                  .arg(type)
                  .arg(QString::fromUtf16(kColumns[col - 1]), want);
  }
};

}  // namespace

PitchCells ScreenPitchCells(const ScreenPitches& p) {
  return Cells(p, [](int32_t v) { return QString::number(v); });
}

PitchCells PrintPitchCells(const PrintPitches& p) { return Cells(p, ShortestReal); }

PitchCells DefaultScreenPitchCells() {
  ScreenPitches p{};
  const int32_t rows[8][3] = {{4, 0, 3}, {8, 0, 5}, {16, 0, 3}, {16, 2, 3},
                              {40, 2, 3}, {16, 2, 3}, {40, 2, 3}, {1, 0, 4}};
  // Row 0 belongs to line type 2. Type 5 reads {16, 2, 3} and becomes long 16, short 2, second
  // short 0, gap 3; the zero is never shown because the grid has no column for it.
  for (int t = 2; t <= 9; ++t) p[t - 1] = {rows[t - 2][0], rows[t - 2][1], 0, rows[t - 2][2]};
  return ScreenPitchCells(p);
}

PitchCells DefaultPrintPitchCells() {
  PrintPitches p{};
  const double rows[8][3] = {{0.5, 0, 0.8}, {4, 0, 0.8},    {8, 0, 0.8},    {8, 0.8, 0.8},
                             {16, 0.8, 0.8}, {8, 0.8, 0.8}, {16, 0.8, 0.8}, {0.2, 0, 0.8}};
  // Same layout as the screen defaults: type 9 reads {0.2, 0, 0.8}, and its zero short dash shows
  // as "---".
  for (int t = 2; t <= 9; ++t) p[t - 1] = {rows[t - 2][0], rows[t - 2][1], 0, rows[t - 2][2]};
  return PrintPitchCells(p);
}

QString StorePitchCells(const PitchCells& screen, const PitchCells& print, ScreenPitches& sp,
                        PrintPitches& pp) {
  PitchCheck check;
  // The work is done on copies, so a bad cell leaves the caller's tables untouched. Line types
  // outside 2..9 keep the values they had.
  ScreenPitches s = sp;
  PrintPitches p = pp;
  for (int t = 2; t <= 9; ++t) {
    s[t - 1][0] = check.Screen(screen, t, 1);
    if (PitchCellApplies(t, 2)) s[t - 1][1] = check.Screen(screen, t, 2);
    // Types 7 and 8 repeat their short dash: cells 40, 2, 3 of type 8 are stored as 40, 2, 2, 3.
    // For the other types this field keeps its former value.
    if (t == 7 || t == 8) s[t - 1][2] = s[t - 1][1];
    s[t - 1][3] = check.Screen(screen, t, 3);
  }
  // A separate loop, so that a bad screen cell is reported ahead of any bad print cell.
  for (int t = 2; t <= 9; ++t) {
    const bool hasShort = PitchCellApplies(t, 2);
    // Read before the long dash, so if both are bad the message names the short one. Unlike the
    // screen table, the print row is rebuilt whole, with 0 for dashes the type lacks.
    const double shortDash = hasShort ? check.Print(print, t, 2) : 0.0;
    p[t - 1] = {check.Print(print, t, 1), shortDash, t == 7 || t == 8 ? shortDash : 0.0,
                check.Print(print, t, 3)};
  }
  if (!check.error.isEmpty()) return check.error;
  sp = s;
  pp = p;
  return {};
}

// Returning an error text also makes RegisterInSettingsFile skip writing the file.
QString WritePitchKeys(MemIniFile& ini, const PitchCells& screen, const PitchCells& print) {
  PitchCheck check;
  Keys sd(ini, "SenDot");
  Keys sp(ini, "SenDotPrint");
  struct Key {
    QString name;
    int type, col;
  };
  std::vector<Key> keys;
  // One list of 20 keys, 8 long, 4 short and 8 gap, serves both sections. The types given here
  // must match PitchCellApplies, since a "---" cell would fail the number check.
  for (int t = 2; t <= 9; ++t) keys.push_back({K("Dot", t), t, 1});
  for (int t = 5; t <= 8; ++t) keys.push_back({K("Dot2", t), t, 2});
  for (int t = 2; t <= 9; ++t) keys.push_back({K("aki", t), t, 3});
  std::vector<int32_t> ints;
  std::vector<double> reals;
  // Every cell is read before the first key is written, so an error leaves the ini object
  // unchanged. Cells are checked column by column here, not type by type as in StorePitchCells.
  for (const Key& k : keys) ints.push_back(check.Screen(screen, k.type, k.col));
  for (const Key& k : keys) reals.push_back(check.Print(print, k.type, k.col));
  if (!check.error.isEmpty()) return check.error;
  // `ints` and `reals` were filled in the order of `keys`, so one index fits all three.
  for (size_t i = 0; i < keys.size(); ++i) sd.I(keys[i].name, ints[i]);
  for (size_t i = 0; i < keys.size(); ++i) sp.R(keys[i].name, reals[i]);
  return {};
}

}  // namespace kelvo
