// The main settings file: the loader, in the order whose side effects the main window relies on,
// and the saver of the keys the main window owns.
#include "settings/main_settings_file.h"

#include "settings/group_layer_sections.h"

#include "platform/charset.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "platform/tokenizer.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/dimension_settings.h"
#include "settings/random_settings_file.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kelvo {
namespace {

// Key and section literals pass through Latin-1, so they must stay within that character set to
// match the file.
QString N(const char* s) { return QString::fromLatin1(s); }
// The number is appended without padding and with the base the caller chooses: Num("PW", 3) is
// "PW3". Callers that keep zero-based arrays for one-based keys add the 1 themselves.
QString Num(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// Reader of one section with the loader's value types.
class Section {
 public:
  // Only a reference to the ini object is kept, so a Section must not outlive it. The section name
  // is held as its own string.
  Section(const MemIniFile& ini, const char* name) : ini_(ini), name_(N(name)) {}
  int32_t I(const QString& key, int32_t def) const { return ini_.ReadInteger(name_, key, def); }
  // A byte key; a value outside 0..255 gives the default rather than its low byte.
  uint8_t B8(const QString& key, int32_t def) const {
    // The value is read at full width first so that the range test sees it: 300 gives the default,
    // where a direct cast would give 44. The default is not tested, so callers must pass one
    // within 0..255.
    const int32_t v = I(key, def);
    return static_cast<uint8_t>(v < 0 || v > 255 ? def : v);
  }
  // An index into a list of last + 1 entries; one outside the list gives the default.
  uint8_t Choice(const QString& key, int32_t def, int32_t last) const {
    // last is the highest valid index, not the count: with last 6 the values 0..6 pass and 7 gives
    // the default. It must not exceed 255.
    const int32_t v = I(key, def);
    return static_cast<uint8_t>(v < 0 || v > last ? def : v);
  }
  bool B(const QString& key, bool def) const { return ini_.ReadBool(name_, key, def); }
  double R(const QString& key, double def) const { return ini_.ReadFloat(name_, key, def); }
  uint32_t C(const QString& key, uint32_t def) const { return ini_.ReadColor(name_, key, def); }
  QString S(const QString& key, const QString& def) const { return ini_.ReadString(name_, key, def); }
  // Lets a caller tell a section that is absent from one that is there but holds no usable
  // entries, which the value readers cannot show.
  bool Exists() const { return ini_.SectionExists(name_); }

 private:
  const MemIniFile& ini_;
  QString name_;
};

// Writer of one section.
class Out {
 public:
  // Like Section, this keeps a reference to the ini object and must not outlive it.
  Out(MemIniFile& ini, const char* name) : ini_(ini), name_(N(name)) {}
  void I(const QString& key, int32_t v) { ini_.WriteInteger(name_, key, v); }
  void B(const QString& key, bool v) { ini_.WriteBool(name_, key, v); }
  void R(const QString& key, double v) { ini_.WriteFloat(name_, key, v); }
  void S(const QString& key, const QString& v) { ini_.WriteString(name_, key, v); }

 private:
  MemIniFile& ini_;
  QString name_;
};

// The keys of the sections the saver writes are listed once, in a function template that a
// KeyReader (loading, with the defaults) or a KeyWriter (saving) walks.
class KeyReader {
 public:
  // Each method stores its result through the field reference. Names and parameter order must
  // match those of KeyWriter, since the key lists call both classes with the same text.
  KeyReader(const MemIniFile& ini, const char* section) : s_(ini, section) {}
  void I(const char* key, int32_t& f, int32_t def) const { f = s_.I(N(key), def); }
  void B8(const char* key, uint8_t& f, int32_t def) const { f = s_.B8(N(key), def); }
  void B(const char* key, bool& f, bool def) const { f = s_.B(N(key), def); }
  void R(const char* key, double& f, double def) const { f = s_.R(N(key), def); }

 private:
  Section s_;
};

class KeyWriter {
 public:
  // Mirrors KeyReader method for method. The fields arrive by value and the unnamed last parameter
  // is the default, which saving ignores, so walking a key list with a writer leaves the record
  // unchanged.
  KeyWriter(MemIniFile& ini, const char* section) : o_(ini, section) {}
  void I(const char* key, int32_t f, int32_t) { o_.I(N(key), f); }
  // Bytes are stored as ordinary integers, which is the form KeyReader::B8 reads back and
  // range-checks.
  void B8(const char* key, uint8_t f, int32_t) { o_.I(N(key), f); }
  void B(const char* key, bool f, bool) { o_.B(N(key), f); }
  void R(const char* key, double f, double) { o_.R(N(key), f); }

 private:
  Out o_;
};

// [SokuteiSet]: measurement units, decimals, rounding, origin; formula settings.
template <class V, class P, class F>
void MeasureKeys(V&& v, P& sun, F& f22) {
  // A freshly built record supplies the defaults. They matter only when a KeyReader walks the
  // list; the same calls with a KeyWriter drop them. When saving, P is deduced as a const type,
  // which works because the writer takes the fields by value.
  const CanvasSettings::SunPoFields d;
  // The three unit keys and the three decimals keys go with array slots 0, 1 and 2 in the same
  // order, no prefix first, then M, then Z.
  v.I("tani", sun.TaniStyle[0], d.TaniStyle[0]);
  v.I("Mtani", sun.TaniStyle[1], d.TaniStyle[1]);
  v.I("Ztani", sun.TaniStyle[2], d.TaniStyle[2]);
  v.I("ketasu", sun.Tanikazu[0], d.Tanikazu[0]);
  v.I("Mketasu", sun.Tanikazu[1], d.Tanikazu[1]);
  v.I("Zketasu", sun.Tanikazu[2], d.Tanikazu[2]);
  v.I("tanmarime", sun.TaniMarume, d.TaniMarume);
  v.I("genten_ichi", sun.Skiten_typ, d.Skiten_typ);
  // These three fields have their defaults written here instead of taking them from a default
  // record, so a change of default has to be made on these lines.
  v.B8("siki_tani", f22.susiki_tanni, 3);
  v.B8("siki_marume", f22.susiki_Marume, 0);
  v.B8("siki_haichi", f22.susiki_haichi, 0);
}

// [HikidasiSet]: leader lines.
template <class V, class H>
void LeaderKeys(V&& v, H& h) {
  // Adding a leader line setting takes one line below; loading and saving both pick it up, because
  // both walk this list. Renaming a key makes existing files fall back to the default for it.
  const RFirstData11Rec d;
  v.R("H_kaku", h.Hikidasi_kakudo, d.Hikidasi_kakudo);
  v.B8("H_Typ", h.Hikidasi_Type, d.Hikidasi_Type);
  v.B8("H_Typ2", h.Hikidasi_Type2, d.Hikidasi_Type2);
  v.B8("H_Muki", h.Hikidasi_Muki, d.Hikidasi_Muki);
  v.R("H_L2", h.Hikidasi_L2, d.Hikidasi_L2);
  v.R("H_r", h.Hikidasi_r, d.Hikidasi_r);
  v.R("H_Br", h.Hikidasi_Brunr, d.Hikidasi_Brunr);
  v.B8("H_MoziNo", h.HikiMoziNo, d.HikiMoziNo);
  v.R("H_L1", h.Hikidasi_L1, d.Hikidasi_L1);
  v.R("H_kankaku", h.Hikikankaku, d.Hikikankaku);
  v.B8("H_soroe", h.Hikidasi_Soroe, d.Hikidasi_Soroe);
  v.B8("H_Moichi", h.Hikidasi_Moichi, d.Hikidasi_Moichi);
  v.R("H_yakaku", h.Hikiya_kaku, d.Hikiya_kaku);
  v.R("H_yaL", h.Hikiya_L, d.Hikiya_L);
  v.B8("H_col", h.Hikicol_no, d.Hikicol_no);
  v.B8("H_Line", h.Hikiline_no, d.Hikiline_no);
}

// [TateguSet]: fittings.
template <class V, class T>
void FittingKeys(V&& v, T& t) {
  // The pen and layer numbers are only held to 0..255 here, by B8; no narrower limit is applied in
  // this list.
  const RFirstData15Rec d;
  v.B8("T_col1", t.H_color1, d.H_color1);
  v.B8("T_col2", t.H_color2, d.H_color2);
  v.B8("T_Lay", t.H_Ley, d.H_Ley);
}

// [YazirusiiSet]: arrows.
template <class V, class D>
void ArrowKeys(V&& v, D& g) {
  // The arrow fields belong to the larger drawing record, so the defaults come from a whole
  // DrawingSettingsRec although three of its fields are used.
  const DrawingSettingsRec d;
  v.R("Yas_Nagasa", g.Yas_Nagasa, d.Yas_Nagasa);
  v.R("Yas_Kakudo", g.Yas_Kakudo, d.Yas_Kakudo);
  v.R("Yas_Modori", g.Yas_Modori, d.Yas_Modori);
}

// [Kyokusen], [Kozo], [Dannetu_set]: curves, member corners, insulation lines.
template <class M, class D>
void DrawingAidKeys(M&& make, D& g) {
  const DrawingSettingsRec d;
  // This list spans three sections, so it receives a factory instead of a ready reader or writer.
  // make returns one by value for the section it is given, and the caller's lambda decides whether
  // that loads or saves.
  auto ky = make("Kyokusen");
  ky.I("Bunkatu_No", g.Bunkatu_No, d.Bunkatu_No);
  ky.I("Kumo_wariNo", g.Kumo_wariNo, d.Kumo_wariNo);
  // A single key needs no named object: the temporary reader or writer lives until the end of the
  // statement.
  make("Kozo").I("Box_R", g.Box_R, d.Box_R);
  auto dn = make("Dannetu_set");
  dn.R("haba", g.Dannetu_haba, d.Dannetu_haba);
  dn.R("r_kei", g.Dannetu_r_kei, d.Dannetu_r_kei);
  dn.R("r_aki", g.Dannetu_r_aki, d.Dannetu_r_aki);
}

// [Zukei_set]: shape picker grid.
template <class V, class Z>
void PickerKeys(V&& v, Z& z) {
  // The four grid numbers are bytes, so a stored 256 or a negative number gives the default of
  // that key and not a wrapped value.
  const ShapePickerGrid d;
  v.B8("Yoko", z.Yoko, d.Yoko);
  v.B8("tate", z.tate, d.tate);
  v.B8("PYoko", z.PYoko, d.PYoko);
  v.B8("Ptate", z.Ptate, d.Ptate);
}

// [Memori_set]: ruler ticks.
template <class V, class R>
void RulerKeys(V&& v, R& r) {
  // Lengths are read as real numbers without a range check at this point, while the count and the
  // switch use the integer and boolean readers.
  const RulerSettingsRec d;
  v.R("Memori_Lx", r.Memori_Lx, d.Memori_Lx);
  v.R("Memori_Ly", r.Memori_Ly, d.Memori_Ly);
  v.R("Memori_de", r.Memori_de, d.Memori_de);
  v.R("Memori_de2", r.Memori_de2, d.Memori_de2);
  v.I("Memori_totukan", r.Memori_totukan, d.Memori_totukan);
  v.B("Memori_hyozi", r.Memori_hyozi, d.Memori_hyozi);
}

// [Direct2D]: the antialiased drawing and its smoothing.
template <class V, class C>
void Direct2DKeys(V&& v, C& c) {
  // Both switches are off when the file has no entry for them.
  v.B("Han_1", c.FDi2D_han, false);
  v.B("Han_2", c.FDi2Dsai_han, false);
}

// Rebuilds the shortcut list in three steps: collect the numbered lines that exist, order them,
// then parse each into a tag and its keys. Entry 0 of a line is not kept; entry 1 is the tag and
// entries 2..10 are the keys.
void LoadShortcutTable(const MemIniFile& ini, MainWindowSettings& w) {
  const Section s(ini, "Key_Set");
  // The flag is set before the early return, so a missing section gives false with an empty list
  // and an empty section gives true with an empty list.
  w.keySetPresent = s.Exists();
  // Clearing first keeps a second load from appending to the entries of the first.
  w.keySet.clear();
  if (!w.keySetPresent) return;
  const int total = s.I(N("KTotal"), 0);
  // The count is outside input: only the lines present are visited, in their order.
  std::vector<int> present;
  for (const QString& key : ini.ReadSection(N("Key_Set"))) {
    bool ok = false;
    // toInt fails on names that are not numbers, which also filters out KTotal itself, as it sits
    // in the same section.
    const int n = key.toInt(&ok);
    if (ok && n >= 1 && n <= total) present.push_back(n);
  }
  // std::unique removes only neighbouring duplicates, so the sort has to come first; it also makes
  // the order numeric, with 2 before 10.
  std::sort(present.begin(), present.end());
  // "1" and "01" name one line: read it once.
  present.erase(std::unique(present.begin(), present.end()), present.end());
  for (const int n : present) {
    const QString value = s.S(QString::number(n), QString());
    QStringList items = value.split(QLatin1Char(','));
    while (items.size() < 11) items.append(QString());
    KeySetEntry e;
    for (int i = 0; i < 11; ++i) {
      items[i] = Trim(items[i]);
      // A blank item becomes "#", so blanks and written "#" marks are treated alike as the end of
      // the key list.
      if (items[i].isEmpty()) items[i] = QStringLiteral("#");
    }
    int64_t tag;
    // A blank tag is "#" by now and does not parse, so it takes this branch too.
    if (!TryStrToInt(items[1], tag)) continue;  // an entry without a tag number is ignored
    e.tag = static_cast<int32_t>(tag);
    // The first "#" ends the list even if more text follows: "x,120,Ctrl,A,,B" gives tag 120 with
    // the keys Ctrl and A, and B is dropped.
    for (int i = 2; i < 11 && items[i] != QLatin1String("#"); ++i) e.keys.append(items[i]);
    w.keySet.push_back(e);
  }
}

void LoadPensAndTexts(const MemIniFile& ini, CanvasSettings& c, MainWindowSettings& w,
                      ProgramSettings& g) {
  // The defaults come from this fresh object and not from c, so a key missing from the file resets
  // its field instead of keeping what c held before the load.
  const CanvasSettings def;
  // 1. print pen widths: set 0 is the one in use.
  const Section pw(ini, "PenWidth");
  // File keys run from PW1 to PW30 and the array from 0 to 29. A missing or out-of-range width
  // becomes 1.
  for (int i = 0; i < 30; ++i) w.pen_w[i] = pw.B8(Num("PW", i + 1), 1);
  for (int i = 1; i <= 10; ++i) {
    // Pen_width counts pens from 1 while pen_w counts from 0: key PW3 goes to pen_w[2] and from
    // there to Pen_width[3]. The first ten widths are also copied to ppen_w, so this loop needs
    // pen_w to be filled already.
    c.Pen_width[i] = w.pen_w[i - 1];
    w.ppen_w[i - 1] = w.pen_w[i - 1];
  }
  w.ppen_wno = 0;

  // 2. font names.
  const Section fn(ini, "Fontname");
  const QString gothic = QStringLiteral("ＭＳ ゴシック");
  for (int n = 0; n <= 60; ++n) {
    // Names are stored as CP932 bytes, so the limit of 80 counts bytes: a name of double-byte
    // characters keeps at most 40 of them. FN and PrFN fill the two separate name fields of the
    // same entry.
    c.FMyMoziRetu[n].fontname.assign(ToCp932Cut(fn.S(Num("FN", n), gothic), 80));
    c.FMyMoziRetu[n].Pfontname.assign(ToCp932Cut(fn.S(Num("PrFN", n), gothic), 80));
  }
  // These five keys count from 1, unlike FN0..FN60 above, so KFN1 belongs to slot 0.
  for (int k = 0; k < 5; ++k) {
    c.kobetuFont.fontname[k].assign(ToCp932Cut(fn.S(Num("KFN", k + 1), gothic), 80));
    c.kobetuFont.Pfontname[k].assign(ToCp932Cut(fn.S(Num("PrKFN", k + 1), gothic), 80));
  }

  // 3. pen colours, text colours, print point colours, text margins.
  const Section pc(ini, "PenCol");
  const Section mc(ini, "MoziCol");
  for (int n = 1; n <= 10; ++n) {
    // Slot 0 of both pen colour arrays is not touched by this loop; the keys and the slots both
    // run from 1 to 10.
    c.Pen_color[n] = pc.C(Num("PC", n), def.Pen_color[n]);
    c.PrPen_color[n] = pc.C(Num("PRPC", n), def.PrPen_color[n]);
  }
  for (int n = 0; n <= 60; ++n) {
    // Each of the 61 text entries has three colours under separate key stems, and each has its own
    // default, since the default entries may differ from one another.
    c.FMyMoziRetu[n].col = mc.C(Num("Mo", n), def.FMyMoziRetu[n].col);
    c.FMyMoziRetu[n].Pcol = mc.C(Num("PrMo", n), def.FMyMoziRetu[n].Pcol);
    c.FMyMoziRetu[n].PBcol = mc.C(Num("PrBMo", n), def.FMyMoziRetu[n].PBcol);
  }
  for (int n = 1; n <= 10; ++n) c.Prdot_color[n] = mc.C(Num("Prdot", n), def.Prdot_color[n]);
  // The margins, and the Okisa switch after them, are kept in [MoziCol] although their fields lie
  // outside the text table.
  c.SunPo.Mozi_LR = mc.R(N("MoLR"), def.SunPo.Mozi_LR);
  c.SunPo.Mozi_DP = mc.R(N("MoDP"), def.SunPo.Mozi_DP);
  c.SunPo.Mozi_enr = mc.R(N("Moenr"), def.SunPo.Mozi_enr);
  c.FpriMoziOkime = mc.B(N("Okisa"), def.FpriMoziOkime);

  // 4. background first (the pen button takes it), then the rest of [PenCol].
  c.Color = pc.C(N("Backcol"), def.Color);
  c.FSentakucol = pc.C(N("Sentakucol"), def.FSentakucol);
  c.FSentakucol2 = pc.C(N("Sentakucol2"), def.FSentakucol2);
  c.FSentakucol3 = pc.C(N("Sentakucol3"), def.FSentakucol3);
  c.FSentakucol4 = pc.C(N("Sentakucol4"), def.FSentakucol4);
  c.FRingcol = pc.C(N("Ringkcol"), def.FRingcol);
  c.FGridcolor1 = pc.C(N("Gridcol1"), def.FGridcolor1);
  c.FGridcolor2 = pc.C(N("Gridcol2"), def.FGridcolor2);
  c.FGridType = pc.B(N("Gridtype"), def.FGridType);
  c.FGridviewHaba = pc.I(N("GridHHaba"), def.FGridviewHaba);
  // The grid spacing sits in SunPo but is stored in [PenCol] with the grid colours, so it is read
  // through pc.
  c.SunPo.Grd_x = pc.R(N("Grid_x"), def.SunPo.Grd_x);
  c.SunPo.Grd_y = pc.R(N("Grid_y"), def.SunPo.Grd_y);
  for (int n = 1; n <= 10; ++n)
    c.Pen_Tenkei[n] = static_cast<float>(pc.R(Num("TenKei_", n), def.Pen_Tenkei[n]));
  // Slot 0 has no key of its own and repeats pen 1. This must follow the loop, or slot 0 would
  // take the value pen 1 had before the load.
  c.Pen_Tenkei[0] = c.Pen_Tenkei[1];
  c.FRing_han = pc.I(N("RingHan"), def.FRing_han);
  c.FPrintMoziiro = pc.I(N("PMoziiro"), def.FPrintMoziiro);
  c.FPrintSeniro = pc.I(N("PSeniro"), def.FPrintSeniro);
  c.FPrintMozino = pc.I(N("PMoziNO"), def.FPrintMozino);
  // A stored 0 is replaced by 1, here and for FPrintSenno below. Other values, negative ones
  // included, pass unchanged.
  if (c.FPrintMozino == 0) c.FPrintMozino = 1;
  c.FPrintSenno = pc.I(N("PSenNO"), def.FPrintSenno);
  if (c.FPrintSenno == 0) c.FPrintSenno = 1;
  for (int n = 0; n <= 60; ++n) {
    c.FMyMoziRetu[n].Futosa = static_cast<uint16_t>(pc.I(Num("ft", n), def.FMyMoziRetu[n].Futosa));
    c.FMyMoziRetu[n].itaric =
        static_cast<uint16_t>(pc.I(Num("fitaric", n), def.FMyMoziRetu[n].itaric));
  }
  c.FDridoL1 = pc.I(N("Drido1"), def.FDridoL1);
  c.FDridoL2 = pc.I(N("Drido2"), def.FDridoL2);
  c.FDGamen_LR = pc.B(N("DGamen_LR"), def.FDGamen_LR);
  c.FUpsensentaku = pc.B(N("Upsensentaku"), def.FUpsensentaku);
  c.FDothyouzi = pc.B(N("Dothyouzi"), def.FDothyouzi);
  // Builds the keys Pen7_Ban to Pen10_Ban. A missing entry, or one outside 0..255, gives 6.
  for (int p = 7; p <= 10; ++p) g.dimension.set_HozonBan(p, pc.B8(Num("Pen", p) + N("_Ban"), 6));
  NativeOpenSettingsRec& no = g.nativeOpen;
  // The six switches that follow are off unless the file turns them on. Their key numbers follow
  // the order of the lines, so the number must stay with its field if lines are moved.
  no.FontMei_Han = pc.B(N("kdv_open_set1"), false);
  no.Mozicol_Han = pc.B(N("kdv_open_set2"), false);
  no.MoziFutosa_Han = pc.B(N("kdv_open_set3"), false);
  no.Sencol_Han = pc.B(N("kdv_open_set4"), false);
  no.SenHaba_Han = pc.B(N("kdv_open_set5"), false);
  no.Gamencol_Han = pc.B(N("kdv_open_set6"), false);
  // The same section is opened again in LoadDrawingAids for its text pen numbers; here only the
  // three opening switches are taken.
  const Section jw(ini, "jw_kanren");
  g.jwwOpen.jFontMei_Han = jw.B(N("jww_open_set1"), false);
  g.jwwOpen.jSencol_Han = jw.B(N("jww_open_set2"), false);
  g.jwwOpen.jGamencol_Han = jw.B(N("jww_open_set3"), false);
  // Window defaults come from a fresh record for the same reason as the canvas defaults: a missing
  // path key does not keep the path that w held before.
  const MainWindowSettings wdef;
  w.SaveFilePath = pc.S(N("File_path"), wdef.SaveFilePath);
  w.ZukeiFilePath = pc.S(N("Zukei_path"), wdef.ZukeiFilePath);
  w.QzZukeiFilePath = pc.S(N("QzZukei_path"), wdef.QzZukeiFilePath);
  w.ParaZukeiFilePath = pc.S(N("ParaZukei_path"), wdef.ParaZukeiFilePath);
  w.JwTateguFilePath = pc.S(N("JwTategu_path"), wdef.JwTateguFilePath);
  w.BatFilePath = pc.S(N("BatFile_Path"), wdef.BatFilePath);
  w.kigoFilePath = pc.S(N("kigoFile_Path"), wdef.kigoFilePath);
  g.drawing.hozyosen_del = pc.B(N("hozyosen_del"), false);
  c.FWheel_typ = pc.I(N("wheel_typ"), def.FWheel_typ);
  c.FWheel_kasoku = pc.I(N("wheel_sokudo"), def.FWheel_kasoku);
  c.Fkey_kasoku = pc.I(N("key_sokudo"), def.Fkey_kasoku);
  w.t_time = pc.R(N("t_time"), wdef.t_time);
  w.printVector = pc.B(N("print_vector"), wdef.printVector);
  c.Fprint_htyp = pc.I(N("pw_typ"), def.Fprint_htyp);
  c.Fpaki_x = pc.I(N("p_aki_x"), def.Fpaki_x);
  c.Fpaki_y = pc.I(N("p_aki_y"), def.Fpaki_y);
  c.Ftensen_mabiki = pc.B(N("Tansen_mabiku"), def.Ftensen_mabiki);
}

void LoadFillsAndDashes(const MemIniFile& ini, CanvasSettings& c, ProgramSettings& g) {
  const CanvasSettings def;
  // 5. colour fills and their picture files.
  const Section gc(ini, "GamenCol");
  const Section cm(ini, "ColMemo");
  // The suffix of each key is the fill's index, so the keys run from 0 to 15.
  for (int k = 0; k < 16; ++k) {
    Rbetanuri& b = c.Betanuri[k];
    const Rbetanuri& d = def.Betanuri[k];
    const QString gs = QString::number(k);
    // Key numbers 13, 14 and 15 go with the fields ending in d, e and f, and a 2 after the number
    // selects the second colour. So Gcol13-4 is leiya_d of fill 4 and Gcol132-4 is its leiya_d2.
    b.leiya_d = gc.C(N("Gcol13-") + gs, d.leiya_d);
    b.leiya_e = gc.C(N("Gcol14-") + gs, d.leiya_e);
    b.leiya_f = gc.C(N("Gcol15-") + gs, d.leiya_f);
    b.leiya_d2 = gc.C(N("Gcol132-") + gs, d.leiya_d2);
    b.leiya_e2 = gc.C(N("Gcol142-") + gs, d.leiya_e2);
    b.leiya_f2 = gc.C(N("Gcol152-") + gs, d.leiya_f2);
    // The fill type has one key per fill, while the gradient and direction keys after it have one
    // each for d, e and f.
    b.ironuriTyp = gc.B8(N("Nuru") + gs, d.ironuriTyp);
    b.beta_gura_d = gc.B8(N("betaGura_d-") + gs, d.beta_gura_d);
    b.beta_gura_e = gc.B8(N("betaGura_e-") + gs, d.beta_gura_e);
    b.beta_gura_f = gc.B8(N("betaGura_f-") + gs, d.beta_gura_f);
    b.Houkou_d = gc.B8(N("Hkou_d-") + gs, d.Houkou_d);
    b.Houkou_e = gc.B8(N("Hkou_e-") + gs, d.Houkou_e);
    b.Houkou_f = gc.B8(N("Hkou_f-") + gs, d.Houkou_f);
    // The array lets the loop reach the three path fields by number. Its order d, e, f has to
    // match the second number of the Memo key.
    QString* paths[3] = {&b.Filepath_d, &b.filepath_e, &b.filepath_f};
    for (int l = 0; l < 3; ++l) {
      const QString file = cm.S(QStringLiteral("Memo(%1,%2)").arg(k).arg(l), QString());
      // The path is kept twice, in the flat global list and in the fill itself. Memo(2,1) goes to
      // fillTextures[7] and to filepath_e of fill 2; the list needs 48 places for 16 fills.
      g.fillTextures[k * 3 + l] = file;
      *paths[l] = file;
    }
  }
  // 6. screen and print dash patterns of line types 2..9. A pitch that is not a positive finite
  // number keeps its default: the dash engines cannot lay a pattern with a zero or negative length.
  const Section sd(ini, "SenDot");
  const Section sp(ini, "SenDotPrint");
  // The parameter def hides the CanvasSettings object of that name inside the lambda, and it is
  // the fallback for this one key. 0 and negative pitches return it.
  const auto pixels = [&](const QString& key, int32_t def) {
    const int32_t v = sd.I(key, def);
    return v > 0 ? v : def;
  };
  const auto millimetres = [&](const QString& key, double def) {
    // v > 0 alone would let infinity through, so the finite test is needed as well; NaN fails
    // both.
    const double v = sp.R(key, def);
    return std::isfinite(v) && v > 0 ? v : def;
  };
  // Line type n is kept at index n - 1, so types 2..9 fill indexes 1..8, and index 0 keeps what it
  // had.
  for (int n = 2; n <= 9; ++n) {
    // Only types 5..8 have a second dash length. For the others slot 1 is set to 0 and a Dot2 key
    // in the file is not read: type 5 at index 4 reads Dot25, type 9 at index 8 does not read
    // Dot29.
    const bool hasShort = n >= 5 && n <= 8;
    auto& s = c.Senpitch[n - 1];
    const auto& ds = def.Senpitch[n - 1];
    // Both pattern arrays use the same slots: 0 the dash, 1 the second dash, 2 a fixed zero and 3
    // the gap. The screen and print sections also use the same key names, so only the section
    // tells them apart.
    s[0] = pixels(Num("Dot", n), ds[0]);
    s[1] = hasShort ? pixels(Num("Dot2", n), ds[1]) : 0;
    s[2] = 0;
    s[3] = pixels(Num("aki", n), ds[3]);
    auto& p = c.prSenpitch[n - 1];
    const auto& dp = def.prSenpitch[n - 1];
    p[0] = millimetres(Num("Dot", n), dp[0]);
    p[1] = hasShort ? millimetres(Num("Dot2", n), dp[1]) : 0.0;
    p[2] = 0.0;
    p[3] = millimetres(Num("aki", n), dp[3]);
  }
  // 7. DXF export options.
  const Section dx(ini, "Dxf");
  // The first two options are read as booleans and stored as 1 or 0; the third is a number in
  // 0..255.
  g.dxf.out1 = dx.B(N("out1"), false) ? 1 : 0;
  g.dxf.out2 = dx.B(N("out2"), false) ? 1 : 0;
  g.dxf.out3 = dx.B8(N("out3"), 0);
}

void LoadMenuAndWindow(const MemIniFile& ini, bool restoreWindow, CanvasSettings& c,
                       MainWindowSettings& w, ComboListStore& combos, ProgramSettings& g) {
  // Two default records are needed, because this section feeds both canvas and window fields.
  const CanvasSettings def;
  const MainWindowSettings wdef;
  const Section dm(ini, "dmenu");
  // 9. the numeric-box list store.
  combos.LoadStored(dm.S(N("suchibox_data"), QString()));
  // 10. tool panel, bottom bar, floating command bar.
  w.toolPanelShown = dm.B(N("dmenu11"), wdef.toolPanelShown);
  w.bottomBarShown = dm.B(N("dmenu12"), wdef.bottomBarShown);
  w.commandBarShown = dm.B(N("dmenu13"), wdef.commandBarShown);
  // The defaults are the canvas position already in w, so the caller has to set canvasLeft and
  // canvasTop before loading. With canvasTop 100 and no stored value, dTop becomes 160.
  // SaveIniSettings uses the same 60.
  w.dleft = dm.I(N("dleft"), w.canvasLeft);
  w.dTop = dm.I(N("dTop"), w.canvasTop + 60);
  // 11. the rest of [dmenu].
  c.FSinsikuTyp = dm.I(N("sinsyuku_r"), def.FSinsikuTyp);
  w.SColumnToSort = dm.I(N("column_No"), wdef.SColumnToSort);
  w.SColumn_sortHan = dm.B(N("column_Han"), wdef.SColumn_sortHan);
  w.Moziinp_width = dm.I(N("Mozibox_width"), wdef.Moziinp_width);
  w.HikiMozi_left = dm.I(N("HikiMozi_left"), wdef.HikiMozi_left);
  w.Hikimozi_top = dm.I(N("HikiMozi_top"), wdef.Hikimozi_top);
  w.ofv_left = dm.I(N("ofv_left"), wdef.ofv_left);
  w.ofv_top = dm.I(N("ofv_top"), wdef.ofv_top);
  w.Stock_set = dm.I(N("Stock_set"), 0);
  // A missing key reads as 0 and so becomes 110000, as does everything up to and including 100000;
  // 100001 is kept. qzzukei_set follows the same rule.
  if (w.Stock_set <= 100000) w.Stock_set = 110000;
  w.qzzukei_set = dm.I(N("Qzzukei_set"), 0);
  if (w.qzzukei_set <= 100000) w.qzzukei_set = 110000;
  w.Henkei_height = dm.I(N("Henkei_Height"), wdef.Henkei_height);
  const TextOutputSettingsRec tdef;
  g.textOutput.RowSpacing = dm.R(N("memo_h"), tdef.RowSpacing);
  // These three values are list indexes, so they are checked against the last entry: memo_w
  // accepts 0..6, memo_keta 0..7 and memo_marume 0..1.
  g.textOutput.TabWidthChoice = dm.Choice(N("memo_w"), tdef.TabWidthChoice, 6);
  g.textOutput.DigitsChoice = dm.Choice(N("memo_keta"), tdef.DigitsChoice, 7);
  g.textOutput.RoundingChoice = dm.Choice(N("memo_marume"), tdef.RoundingChoice, 1);
  const RcListSettingsRec rdef;
  g.rcList.Rcwaku_typ = dm.B8(N("Rcwaku_typ"), rdef.Rcwaku_typ);
  g.rcList.RcMozino = dm.B8(N("RcMozino"), rdef.RcMozino);
  g.rcList.Rclistw = static_cast<uint16_t>(dm.I(N("Rclistw"), rdef.Rclistw));
  // 12. the window's state and bounds.
  if (restoreWindow) {
    // When the caller does not ask for the window to be restored, the state and the four bounds in
    // w stay as they were, not even taking defaults.
    w.Main_State = dm.I(N("Main_State"), wdef.Main_State);
    w.Main_top = dm.I(N("Main_top"), wdef.Main_top);
    w.Main_Left = dm.I(N("Main_Left"), wdef.Main_Left);
    w.Main_width = dm.I(N("Main_width"), wdef.Main_width);
    w.Main_Height = dm.I(N("Main_Height"), wdef.Main_Height);
  }
  // 13.
  c.Fscl_han = dm.B(N("scroll"), def.Fscl_han);
}

void LoadCommandSections(const MemIniFile& ini, CanvasSettings& c, MainWindowSettings& w,
                         ProgramSettings& g) {
  const CanvasSettings def;
  // The shared key list is walked with a reader here and with a writer in SaveIniSettings, so the
  // two sides cannot drift apart in key names.
  MeasureKeys(KeyReader(ini, "SokuteiSet"), c.SunPo, g.RFirstData22);

  const Section kb(ini, "KaberyouSet");
  CommandSettingsRec& cmd = g.command;
  cmd.set_WallUnit(kb.B8(N("ketasu"), 0));
  cmd.set_WallDigits(kb.B8(N("tani"), 1));
  // The defaults for Bairitu1 to Bairitu6. The steps are uneven, 3.0 being followed by 4.0, so
  // they come from a table; the index is i - 1 because the keys count from 1.
  const double factors[6] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0};
  for (int i = 1; i <= 6; ++i) cmd.set_WallMultiplier(i, kb.R(Num("Bairitu", i), factors[i - 1]));
  // The record holds a number, so the boolean becomes 1 or 0; the saver turns any value other than
  // 0 back into true.
  cmd.set_ExistingWall(kb.B(N("SonZaiKei"), true) ? 1 : 0);
  cmd.set_QuarterTypeUpper(kb.B8(N("Typx_u"), 2));
  cmd.set_QuarterTypeLower(kb.B8(N("Typx_d"), 5));
  // Left and right have no keys in the file: left follows upper and right follows lower. Both
  // upper and lower must be set first, since their values are read back through the getters.
  cmd.set_QuarterTypeLeft(cmd.QuarterTypeUpper());
  cmd.set_QuarterTypeRight(cmd.QuarterTypeLower());

  const Section sp(ini, "SunpoSet");
  const DrawingSettingsRec ddef;
  g.drawing.senkankaku = sp.R(N("senkankaku"), ddef.senkankaku);
  g.drawing.senkankaku1 = sp.R(N("senkankaku1"), ddef.senkankaku1);
  // The two line spacings live in the drawing record and are copied to the canvas. LoadIniSettings
  // copies them again once the checks have run.
  c.SunPo.Su_kankaku = g.drawing.senkankaku;
  c.SunPo.Su_kankaku1 = g.drawing.senkankaku1;
  c.SunPo.tentoen_r = sp.R(N("TentoEn_r"), def.SunPo.tentoen_r);

  LeaderKeys(KeyReader(ini, "HikidasiSet"), g.RFirstData11);
  FittingKeys(KeyReader(ini, "TateguSet"), g.RFirstData15);

  const Section ht(ini, "Hatch_set");
  c.SunPo.Hatch_sun = ht.B(N("Hatch_sun"), def.SunPo.Hatch_sun);
  cmd.set_HatchPitch1(ht.R(N("pitch1"), 1000.0));
  cmd.set_HatchPitch2(ht.R(N("pitch2"), 1000.0));

  // 14. paper, start angle, text style, layer holds.
  const Section pa(ini, "Papa");
  c.FPapa_No = pa.B8(N("P_NO"), def.FPapa_No);
  // Keeps the loaded paper number in the window record as well, apart from the canvas field, so it
  // must follow the read of P_NO.
  w.Syo_Papano = c.FPapa_No;
  g.drawing.Sen_kitemindex = pa.I(N("SenKgoto"), ddef.Sen_kitemindex);
  c.FMozi_No = pa.I(N("SyoMoziNo"), def.FMozi_No);
  // Turns a stored 0 into 1 and lets other values through. It is applied to the file, jw and Qz
  // layer settings; Copy_Layer is read without it, so 0 stays a valid value there and is also its
  // default.
  auto notZero = [](int32_t v) { return v == 0 ? 1 : v; };
  g.memoLayer.FLayer_Hozi = notZero(pa.I(N("File_Layer"), 1));
  g.memoLayer.CLayer_Hozi = pa.I(N("Copy_Layer"), 0);
  g.memoLayer.jwLayer_Hozi = notZero(pa.I(N("jwzu_Layer"), 1));
  g.memoLayer.QzLayer_Hozi = notZero(pa.I(N("Qzzu_Layer"), 1));

  // 15. backup interval.
  w.backupInterval = Section(ini, "Backup").I(N("Timer"), MainWindowSettings().backupInterval);
}

void LoadDrawingAids(const MemIniFile& ini, CanvasSettings& c, ProgramSettings& g) {
  const CanvasSettings def;
  const DrawingSettingsRec ddef;
  DrawingSettingsRec& d = g.drawing;
  // 16.
  DrawingAidKeys([&](const char* name) { return KeyReader(ini, name); }, d);
  // The text pen numbers count from 1 to 10 in both the keys and the array; the key has a dot
  // before the number, as in Mozi_PenNo.4.
  const Section jw(ini, "jw_kanren");
  for (int n = 1; n <= 10; ++n)
    d.jww_Mozi_PenNo[n] = jw.I(Num("Mozi_PenNo.", n), ddef.jww_Mozi_PenNo[n]);
  // Slot 0 repeats slot 1, as with the point sizes in LoadPensAndTexts, and so must come after the
  // loop.
  d.jww_Mozi_PenNo[0] = d.jww_Mozi_PenNo[1];
  PickerKeys(KeyReader(ini, "Zukei_set"), g.shapePicker);
  const Section gz(ini, "Gazou_set");
  c.FBitDrawtyp = gz.B(N("sakuzu_zyun"), def.FBitDrawtyp);
  c.FBittukatyp = gz.I(N("type"), def.FBittukatyp);
  c.Fjpgtobmp = gz.B(N("jpgtobmp"), def.Fjpgtobmp);
  c.FNakaZokuMusi = Section(ini, "Nakanuki_set").I(N("type"), def.FNakaZokuMusi);
  RulerKeys(KeyReader(ini, "Memori_set"), g.ruler);
  const Section ps(ini, "PenSet");
  // Fills the size fields of the same 61 text entries whose names and colours LoadPensAndTexts has
  // set. Each entry has its own default.
  for (int n = 0; n <= 60; ++n) {
    Rmoziretu2& m = c.FMyMoziRetu[n];
    m.Haba = static_cast<uint16_t>(ps.I(Num("PENH", n), def.FMyMoziRetu[n].Haba));
    m.takasa = static_cast<uint16_t>(ps.I(Num("PENW", n), def.FMyMoziRetu[n].takasa));
    m.Pitch = static_cast<int16_t>(ps.I(Num("PENP", n), def.FMyMoziRetu[n].Pitch));
  }
  // 17. group scales.
  const Section gs(ini, "G_scale");
  // Keys count from 1 and groups from 0, so scale16 is the scale of group 15.
  for (int k = 0; k < 16; ++k) c.FGrupe_Scale[k] = gs.R(Num("scale", k + 1), def.FGrupe_Scale[k]);
}

void LoadDimensionsAndNames(const MemIniFile& ini, CanvasSettings& c, MainWindowSettings& w,
                            ProgramSettings& g) {
  // 18. dimension keys.
  const Section sp(ini, "SunpoSet");
  DimensionSettingsRec& dim = g.dimension;
  dim.set_strNo(sp.B8(N("strNo"), 3));
  dim.set_PenNo(sp.B8(N("PenNo"), 1));
  dim.set_TenNo(sp.B8(N("TenNo"), 1));
  // The canvas copies are taken through the getters, so they hold what the record holds after its
  // setters ran. LoadIniSettings repeats the copy, because the later check may change the record.
  c.SunPo.Spo_strNo = dim.strNo();
  c.SunPo.Spo_SenNo = dim.PenNo();
  c.SunPo.Spo_TenNo = dim.TenNo();
  dim.set_Kanma(sp.B8(N("Kanma"), 1));
  dim.set_Ataiaki(static_cast<float>(sp.R(N("Ataiaki"), 0.5)));
  dim.set_AtaiDe(static_cast<float>(sp.R(N("AtaiDe"), 0.0)));
  dim.set_YaNagasa(static_cast<float>(sp.R(N("YaNagasa"), 1.5)));
  dim.set_YaKakudo(static_cast<float>(sp.R(N("YaKakudo"), 15.0)));
  dim.set_SyosuTen(sp.B8(N("SyosuTen"), 0));
  dim.set_SyosuKeta(sp.B8(N("SyosuKeta"), 0));
  dim.set_Tani(sp.B8(N("Tani"), 0));
  dim.set_Tanbustori(sp.B8(N("Tanbustori"), 0));
  // Two of the keys in this section belong to the command record and not to the dimension record.
  g.command.set_AtaiSen(sp.B8(N("AtaiSen"), 0));
  g.command.set_ConstructionKind(sp.B8(N("Enshori"), 0));
  dim.set_KakuHyouZi(sp.B8(N("KakuHyouZi"), 0));
  dim.set_Kakuketa(sp.B8(N("Kakuketa"), 0));
  const DrawingSettingsRec ddef;
  g.drawing.AsiAki = sp.R(N("AsiAki"), ddef.AsiAki);
  g.drawing.Ruisun = sp.B8(N("Ruisun"), ddef.Ruisun);
  g.drawing.hankeimozi_type = sp.B8(N("hankeimozi_type"), ddef.hankeimozi_type);
  // The limit of 6 counts CP932 bytes, so the text holds at most three double-byte characters.
  g.drawing.hankeimozimei = CutToAnsiBytes(sp.S(N("hankeimozimei"), ddef.hankeimozimei), 6);

  // 19. text offsets, names, start-up switches, per-layer commands, schedule, arrows, random,
  // parametric shapes, Direct2D.
  const Section sz(ini, "Strzureset");
  // The offsets are stored as real numbers with the default 0 and narrowed to float, the type the
  // setters are given.
  dim.set_a_left(static_cast<float>(sz.R(N("a_left"), 0.0)));
  dim.set_a_Ycenter(static_cast<float>(sz.R(N("a_Ycenter"), 0.0)));
  dim.set_a_right(static_cast<float>(sz.R(N("a_right"), 0.0)));
  dim.set_a_down(static_cast<float>(sz.R(N("a_down"), 0.0)));
  dim.set_a_Tcenter(static_cast<float>(sz.R(N("a_Tcenter"), 0.0)));
  dim.set_a_up(static_cast<float>(sz.R(N("a_up"), 0.0)));
  g.drawing.atr_keta = sz.B8(N("atr_keta"), 0);

  const Section sf(ini, "setf_open");
  // The fifteen start-up switches are on unless the file turns them off, while kage_on after them
  // is off unless turned on.
  for (int i = 0; i < 15; ++i) g.sd.setf_open[i] = sf.B(Num("setf_open", i), true);
  g.sd.kage_on = sf.B(N("kage_on"), false);

  const Section lc(ini, "L_ColTypName");
  for (int k = 0; k < 16; ++k)
    for (int l = 0; l < 16; ++l) {
      // The file is outside input: pens outside 0..10, types outside 0..9 and codes outside
      // 0..16 count as 0, as the group/layer dialog reads them.
      const QStringList items = lc.S(LayerColTypKey(k, l), QStringLiteral("0,0,")).split(QLatin1Char(','));
      // The same index rule as in ReadGroupLayerSetup, so that both views of the section agree:
      // group 1, layer 3 is index 19.
      const int i = k * 16 + l;
      g.layerCommands.col[i] = CommaCode(items, 0, 10);
      g.layerCommands.typ[i] = CommaCode(items, 1, 9);
      // A line with fewer than three items has no command. The default "0,0," splits into three
      // items with the last one empty, which gives the same result.
      const QString cmd = items.size() > 2 ? items[2] : QString();
      g.layerCommands.command[i] = cmd.isEmpty() ? QString() : CutToAnsiBytes(cmd, 6);
    }
  const Section cl(ini, "Com_LGNo");
  for (int n = 0; n < 38; ++n) {
    const QStringList items = cl.S(CommandLayerKey(n), QStringLiteral("0,0")).split(QLatin1Char(','));
    g.layerCommands.groupCode[n] = CommaCode(items, 0, 16);
    g.layerCommands.layerCode[n] = CommaCode(items, 1, 16);
  }

  // Reads the schedule and brings it into range in one call. Two of its heights take their
  // defaults from g.siage, so what that record holds before the load matters.
  ReadSiageSettings(ini, g.siage);

  ArrowKeys(KeyReader(ini, "YazirusiiSet"), g.drawing);

  const StoredRandomSettings stored = ReadRandomSettings(ini);
  // Only the selected set is kept in the program settings. NO is used directly as an index, so
  // ReadRandomSettings has to return it within the number of sets.
  g.random = stored.sets[static_cast<size_t>(stored.NO)];

  const Section hz(ini, "henkeizukei_set");
  // The shape settings belong to the window record; hs is a reference, so the assignments below
  // change w directly.
  HenkeiSettings& hs = w.Henkeiset;
  const HenkeiSettings hdef;
  hs.sencolSyori = hz.I(N("sencolSyori"), hdef.sencolSyori);
  hs.sentypSyori = hz.I(N("sentypSyori"), hdef.sentypSyori);
  hs.mozinoSyori = hz.I(N("mozinoSyori"), hdef.mozinoSyori);
  hs.marumeSyori = hz.I(N("marumeSyori"), hdef.marumeSyori);
  hs.suchiSyori = hz.I(N("suchiSyori"), hdef.suchiSyori);
  hs.leiyaSyori = hz.I(N("leiyaSyori"), hdef.leiyaSyori);
  hs.siteicol_no = hz.I(N("siteicol_no"), hdef.siteicol_no);
  hs.siteityp_no = hz.I(N("siteityp_no"), hdef.siteityp_no);
  hs.siteimozi_no = hz.I(N("siteimozi_no"), hdef.siteimozi_no);
  hs.mozikiten_no = hz.I(N("mozikiten_no"), hdef.mozikiten_no);

  Direct2DKeys(KeyReader(ini, "Direct2D"), c);
}

// [NSiage_set]: the finishing schedule table. The title and row heights default to the record's
// current value; the whole height is kept positive in the file.
template <class V, class S>
void SiageKeys(V&& v, S& si) {
  // Supplies the defaults for this list except for the two heights that take the current value of
  // si.
  const SiageSettingsRec d;
  v.R("Zentai_w", si.Zentai_w, d.Zentai_w);
  v.R("Zentai_H", si.Zentai_H, d.Zentai_H);
  // Passing the field as its own default makes a missing key leave it as it is. The value is
  // copied into the parameter before the reader assigns the field.
  v.R("TitleH", si.TitleH, si.TitleH);
  v.R("Gyokan", si.Gyokan, si.Gyokan);
  // The order of the names is the order of Title_w, and the width ranges in ClampSiageSettings
  // follow the same order.
  static const char* const widths[9] = {"Title_w0", "Title_w1", "Title_w2", "Title_w3", "Title_w4",
                                        "Title_w5", "Title_w6", "Title_w7", "Title_w8"};
  for (size_t i = 0; i < 9; ++i) v.R(widths[i], si.Title_w[i], d.Title_w[i]);
  v.B8("Gpencol", si.Gpencol, d.Gpencol);
  v.B8("Tpencol", si.Tpencol, d.Tpencol);
  v.B8("Npencol", si.Npencol, d.Npencol);
  v.B8("LayNo", si.LayNo, d.LayNo);
  v.B8("TMoziNo", si.TMoziNo, d.TMoziNo);
  v.B8("SMoziNo", si.SMoziNo, d.SMoziNo);
  v.B8("Gyokansensu", si.Gyokansensu, d.Gyokansensu);
  v.B("Han_tenzyo", si.Han_tenzyo, d.Han_tenzyo);
  v.B("Han_Kabe", si.Han_Kabe, d.Han_Kabe);
  v.B("Han_Mfuchi", si.Han_Mfuchi, d.Han_Mfuchi);
}

}  // namespace

QString MainSettingsFileName(const QString& programFile) {
  // completeBaseName drops only the last suffix, so "draw.v2.exe" gives "draw.v2.ini". The result
  // lies in the program's own folder and not in the current one, whatever path form was passed in.
  const QFileInfo fi(programFile);
  return QDir(fi.absolutePath()).filePath(fi.completeBaseName() + QStringLiteral(".ini"));
}

// The runner of external-transform batch files; a time limit outside 1 s .. 1 day takes 60 s.
static void LoadExternalRunner(const MemIniFile& ini, ExternalRunnerRec& r) {
  const Section s(ini, "ExternalRunner");
  // A missing entry gives an empty string, and so does one made of blanks, because the text is
  // trimmed.
  r.program = Trim(s.S(N("program"), QString()));
  r.arguments = Trim(s.S(N("arguments"), QString()));
  const int32_t limit = s.I(N("time_limit"), 60);
  r.timeLimitSeconds = limit >= 1 && limit <= 86400 ? limit : 60;
}

// Reads the same names as ReadGroupLayerSetup but cuts them, to 16 bytes of CP932 for groups and 8
// for layers, and gives an empty text for a missing layer name where the other reader gives a
// blank.
GroupLayerNames StartupLayerNames(const MemIniFile& ini) {
  GroupLayerNames names;
  const Section gn(ini, "G_Name");
  for (int k = 0; k < 16; ++k) names.GroupName[k] = CutToAnsiBytes(gn.S(Num("GNo", k), QString()), 16);
  const Section ln(ini, "L_Name");
  for (int i = 0; i < 256; ++i) names.LayerName[i] = CutToAnsiBytes(ln.S(Num("LNo", i), QString()), 8);
  return names;
}

// Runs the section loaders first and the range checks last, because a check needs the whole
// record. Fields in the canvas that repeat a record value are therefore written twice: once in the
// loaders and once more after the checks.
void LoadIniSettings(const MemIniFile& ini, bool restoreWindow, CanvasSettings& canvas,
                     MainWindowSettings& window, ComboListStore& combos, ProgramSettings& globals) {
  LoadPensAndTexts(ini, canvas, window, globals);
  LoadFillsAndDashes(ini, canvas, globals);
  LoadShortcutTable(ini, window);
  LoadMenuAndWindow(ini, restoreWindow, canvas, window, combos, globals);
  LoadCommandSections(ini, canvas, window, globals);
  LoadDrawingAids(ini, canvas, globals);
  LoadDimensionsAndNames(ini, canvas, window, globals);
  LoadExternalRunner(ini, globals.externalRunner);
  // Values out of range take their defaults; the canvas's copies follow the checked records.
  CheckDimensionSettings(globals);
  // Works on the canvas alone, whereas the dimension check before it works on the program
  // settings; neither refreshes the copies here, which is done by the lines that follow.
  CheckMeasureSettings(canvas);
  // Without these lines the canvas could still hold a number that the check has just replaced in
  // the record. A new canvas copy of a checked value needs a line here too.
  canvas.SunPo.Spo_strNo = globals.dimension.strNo();
  canvas.SunPo.Spo_SenNo = globals.dimension.PenNo();
  canvas.SunPo.Spo_TenNo = globals.dimension.TenNo();
  canvas.SunPo.Su_kankaku = globals.drawing.senkankaku;
  canvas.SunPo.Su_kankaku1 = globals.drawing.senkankaku1;
}

// Writes only part of what the loader reads. Pen widths, colours, fonts, fills, dash patterns and
// the dimension keys are not set here, so their entries in ini stay as they are.
void SaveIniSettings(MemIniFile& ini, const CanvasSettings& c, const MainWindowSettings& w,
                     const ProgramSettings& g) {
  Out pc(ini, "PenCol");
  pc.S("File_path", w.SaveFilePath);
  pc.S("Zukei_path", w.ZukeiFilePath);
  pc.S("QzZukei_path", w.QzZukeiFilePath);
  pc.S("ParaZukei_path", w.ParaZukeiFilePath);
  pc.S("JwTategu_path", w.JwTateguFilePath);
  pc.S("BatFile_Path", w.BatFilePath);
  pc.S("kigoFile_Path", w.kigoFilePath);
  pc.I("pw_typ", c.Fprint_htyp);
  pc.I("p_aki_x", c.Fpaki_x);
  pc.I("p_aki_y", c.Fpaki_y);
  pc.B("print_vector", w.printVector);

  Out dm(ini, "dmenu");
  dm.B("dmenu11", w.toolPanelShown);
  dm.B("dmenu12", w.bottomBarShown);
  dm.B("dmenu13", w.commandBarShown);
  // With the command bar hidden, the position written is the one the loader uses as its default,
  // so an old position is not kept. With canvasLeft 80 and canvasTop 100 the file gets 80 and 160.
  dm.I("dleft", w.commandBarShown ? w.dleft : w.canvasLeft);
  dm.I("dTop", w.commandBarShown ? w.dTop : w.canvasTop + 60);
  dm.I("sinsyuku_r", c.FSinsikuTyp);
  dm.I("column_No", w.SColumnToSort);
  dm.B("column_Han", w.SColumn_sortHan);
  dm.I("Mozibox_width", w.Moziinp_width);
  dm.I("HikiMozi_left", w.HikiMozi_left);
  dm.I("HikiMozi_top", w.Hikimozi_top);
  dm.I("ofv_left", w.ofv_left);
  dm.I("ofv_top", w.ofv_top);
  dm.I("Henkei_Height", w.Henkei_height);
  dm.R("memo_h", g.textOutput.RowSpacing);
  dm.I("memo_w", g.textOutput.TabWidthChoice);
  dm.I("memo_keta", g.textOutput.DigitsChoice);
  dm.I("memo_marume", g.textOutput.RoundingChoice);
  dm.I("Rcwaku_typ", g.rcList.Rcwaku_typ);
  dm.I("RcMozino", g.rcList.RcMozino);
  dm.I("Rclistw", g.rcList.Rclistw);
  dm.I("Main_State", w.Main_State);
  // The bounds are written only in state 0. In another state the entries already in ini remain, so
  // the last bounds saved in state 0 are not overwritten.
  if (w.Main_State == 0) {
    dm.I("Main_top", w.Main_top);
    dm.I("Main_Left", w.Main_Left);
    dm.I("Main_width", w.Main_width);
    dm.I("Main_Height", w.Main_Height);
  }

  // The key list receives a temporary writer; it lives until the call returns, which is as long as
  // the list needs it.
  MeasureKeys(KeyWriter(ini, "SokuteiSet"), c.SunPo, g.RFirstData22);

  Out kb(ini, "KaberyouSet");
  kb.I("ketasu", g.command.WallUnit());
  kb.I("tani", g.command.WallDigits());
  // The multipliers are numbered from 1 in both the keys and the getter, matching the loop in
  // LoadCommandSections.
  for (int i = 1; i <= 6; ++i) kb.R(Num("Bairitu", i), g.command.WallMultiplier(i));
  kb.B("SonZaiKei", g.command.ExistingWall() != 0);
  // Only upper and lower are saved; the loader derives left and right from them.
  kb.I("Typx_u", g.command.QuarterTypeUpper());
  kb.I("Typx_d", g.command.QuarterTypeLower());

  Out sp(ini, "SunpoSet");
  // Just three keys of this section are written. The number formats and arrow values that
  // LoadDimensionsAndNames reads from it are left alone.
  sp.R("senkankaku", g.drawing.senkankaku);
  sp.R("senkankaku1", g.drawing.senkankaku1);
  sp.R("TentoEn_r", c.SunPo.tentoen_r);

  LeaderKeys(KeyWriter(ini, "HikidasiSet"), g.RFirstData11);
  FittingKeys(KeyWriter(ini, "TateguSet"), g.RFirstData15);

  Out ht(ini, "Hatch_set");
  ht.B("Hatch_sun", c.SunPo.Hatch_sun);
  ht.R("pitch1", g.command.HatchPitch1());
  ht.R("pitch2", g.command.HatchPitch2());

  ArrowKeys(KeyWriter(ini, "YazirusiiSet"), g.drawing);
  Out(ini, "Backup").I("Timer", w.backupInterval);
  // The same lambda shape as in the loader, returning a writer, so the three sections are saved by
  // the list that loads them.
  DrawingAidKeys([&](const char* name) { return KeyWriter(ini, name); }, g.drawing);
  PickerKeys(KeyWriter(ini, "Zukei_set"), g.shapePicker);
  Out(ini, "Nakanuki_set").I("type", c.FNakaZokuMusi);
  RulerKeys(KeyWriter(ini, "Memori_set"), g.ruler);
  Direct2DKeys(KeyWriter(ini, "Direct2D"), c);
}

void ReadSiageSettings(const MemIniFile& ini, SiageSettingsRec& si) {
  // The clamp must follow the read, since the key list itself applies no limits beyond the byte
  // range.
  SiageKeys(KeyReader(ini, "NSiage_set"), si);
  ClampSiageSettings(si);
}

void WriteSiageSettings(MemIniFile& ini, const SiageSettingsRec& si) {
  // The key list walks a copy, so the caller's record stays unchanged. Values are written without
  // clamping; the limits are applied when the section is read.
  SiageSettingsRec copy = si;
  SiageKeys(KeyWriter(ini, "NSiage_set"), copy);
}

void ClampSiageSettings(SiageSettingsRec& si) {
  // Values the form's controls cannot hold are outside input: a row height of 0 would divide by
  // zero when the rows are counted. Heights keep their sign; the form stores them negative.
  const auto magnitude = [](double v, double lo, double hi) {
    // The limits apply to the size without its sign, and a value that is not finite takes the
    // lower limit. For the range 4..16, 0 gives 4, -20 gives -16 and NaN gives 4.
    const double m = std::clamp(std::isfinite(v) ? std::fabs(v) : lo, lo, hi);
    return v < 0 ? -m : m;
  };
  si.Zentai_w = magnitude(si.Zentai_w, 200, 1000);
  si.Zentai_H = magnitude(si.Zentai_H, 100, 1000);
  si.TitleH = magnitude(si.TitleH, 4, 16);
  si.Gyokan = magnitude(si.Gyokan, 4, 16);
  // One range for each entry of Title_w, by position, so reordering the widths means reordering
  // these pairs. The first column may be 5..30 wide, the second 30..200.
  static constexpr std::array<std::pair<double, double>, 9> kWidthRange{
      {{5, 30}, {30, 200}, {15, 100}, {30, 200}, {15, 100}, {30, 200}, {30, 200}, {30, 200}, {10, 100}}};
  for (size_t i = 0; i < 9; ++i) si.Title_w[i] = magnitude(si.Title_w[i], kWidthRange[i].first, kWidthRange[i].second);
  // Going through pointers lets the loop change the three fields in place. Pen 0 becomes 1 and 12
  // becomes 10.
  for (uint8_t* pen : {&si.Gpencol, &si.Tpencol, &si.Npencol}) *pen = std::clamp<uint8_t>(*pen, 1, 10);
  // The field is unsigned, so only the upper end needs a limit; layers run from 0 to 15.
  si.LayNo = std::min<uint8_t>(si.LayNo, 15);
  si.TMoziNo = std::clamp<uint8_t>(si.TMoziNo, 1, 50);
  si.SMoziNo = std::clamp<uint8_t>(si.SMoziNo, 1, 50);
  // Only 2 and 3 are allowed, so 0 and 1 become 2 and anything higher becomes 3.
  si.Gyokansensu = std::clamp<uint8_t>(si.Gyokansensu, 2, 3);
}

}  // namespace kelvo
