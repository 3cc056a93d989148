// The binding table of the settings dialog, listed once and walked by a filler, a checker and a
// storer, and the text-style rows and paint lists of its pages.
#include "settings/settings_form.h"

#include "platform/charset.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {

// Moves settings from a record into plain dialog values and back into a copy of that record.
// OpenSettingsState keeps the record as base, the filled controls twice (opened and form) and the
// working copies; StoreSettingsState compares form with opened, so a control that was not edited
// cannot round or clamp its field. The style page adds a stage: FillStylePage reads the working
// copies, StoreStyleRows writes edits back to them, and StoreSettingsState then carries the copies
// into the record. StoreStyleRows therefore has to run before StoreSettingsState, which never
// looks at a StylePage.
PaintColours PaintColoursOf(const Rbetanuri& b) {
  return {b.leiya_d, b.leiya_e, b.leiya_f, b.leiya_d2, b.leiya_e2, b.leiya_f2, b.ironuriTyp,
          b.beta_gura_d, b.beta_gura_e, b.beta_gura_f, b.Houkou_d, b.Houkou_e, b.Houkou_f};
}

// Leaves the three picture paths of the group alone; StoreSettingsState sets those separately from
// Mykoment.
void SetPaintColours(Rbetanuri& b, const PaintColours& p) {
  b.leiya_d = p.leiya_d, b.leiya_e = p.leiya_e, b.leiya_f = p.leiya_f;
  b.leiya_d2 = p.leiya_d2, b.leiya_e2 = p.leiya_e2, b.leiya_f2 = p.leiya_f2;
  b.ironuriTyp = p.ironuriTyp;
  b.beta_gura_d = p.beta_gura_d, b.beta_gura_e = p.beta_gura_e, b.beta_gura_f = p.beta_gura_f;
  b.Houkou_d = p.Houkou_d, b.Houkou_e = p.Houkou_e, b.Houkou_f = p.Houkou_f;
}

namespace {

// A decimal integer that fits 32 bits, or nothing.
std::optional<int32_t> IntegerOf(const QString& text) {
  // Left unset on purpose: the || chain reads it only after TryStrToInt has succeeded. Parsing
  // into 64 bits lets the range test see the true value, so 3000000000 is refused instead of
  // wrapping.
  int64_t v;
  if (!TryStrToInt(text, v) || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

// A finite real that is not negative, or nothing.
std::optional<double> RealOf(const QString& text) {
  double v;
  // The isfinite test is needed besides the sign test, because NaN < 0 is false and would
  // otherwise pass.
  if (!TryStrToFloat(text, v) || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

// The paper box item of a paper number (items 5.. stand for papers 8..) and back.
int PaperItem(int32_t paper) {
  // Numbers outside 0..14 end as -1, nothing chosen, which Storer::Paper does not write back.
  if (paper >= 0 && paper <= 4) return paper;
  if (paper >= 5 && paper <= 14) return paper - 3;
  return -1;
}
// Item 5 gives paper 8, and PaperItem(8) gives item 5 again.
int32_t PaperOfItem(int item) { return item <= 4 ? item : item + 3; }

// The binding table: one row per control, walked by the visitors below. `a` is the form being
// filled or stored, `b` the form as it was filled on opening.
#define ROW(kind, caption, field, control) v.kind(caption, r.field, a.control, b.control)
// Each row calls the visitor method named by its first argument, so Filler, Checker and Storer
// must all offer every kind used here with matching parameters, or the template does not compile.
// A new control needs one row and is then filled, checked and stored. The caption is what reaches
// badField, and row order decides which of several bad texts is reported. Values outside the
// table, such as the pen widths, are handled by hand in FormFromRecord and StoreSettingsState.
template <class V, class F>
void BindControls(V& v, Tsyoki_data& r, F& a, const SettingsForm& b) {
  for (int n = 1; n <= 10; ++n) {
    // The record's pen arrays are used from index 1, the form's arrays from 0: pen 10 is
    // Pen_color[10] and penColour[9].
    const int i = n - 1;
    const QString pen = QStringLiteral("ﾍﾟﾝ%1").arg(n);
    ROW(Same, pen + QStringLiteral(" 画面"), Pen_color[n], penColour[i]);
    ROW(Same, pen + QStringLiteral(" 印刷"), PrPen_color[n], printPenColour[i]);
    ROW(Same, pen + QStringLiteral(" 点色"), Prdot_color[n], dotColour[i]);
    ROW(Radius, pen + QStringLiteral(" 点半径"), Pen_Tenkei[n], radius[i]);
  }
  ROW(Same, QStringLiteral("線円点　印刷設定"), Printseniro, lineMode);
  // PlusOne rows hold a number counted from 1 in the record and an item index counted from 0 in
  // the form.
  ROW(PlusOne, QStringLiteral("指定ペンNO"), PrintSenno, linePen);
  ROW(Same, QStringLiteral("文字　印刷設定"), PrintMoziiro, textMode);
  ROW(PlusOne, QStringLiteral("指定文字NO"), PrintMozino, textNo);
  ROW(Same, QStringLiteral("文字を少し大きく印刷する"), PriMOkime, largerText);
  ROW(Wait, QStringLiteral("連続印刷間の待機時間"), T_time, wait);
  ROW(Same, QStringLiteral("ｶ-ｿﾙ指定"), RingHan, ringMode);
  ROW(Same, QStringLiteral("ｸﾛｽﾗｲﾝ表示色"), Ringcol, ringColour);
  ROW(Same, QStringLiteral("画面背景色"), gcolor, background);
  ROW(Same, QStringLiteral("範囲選択色"), Sentakucol, selection);
  ROW(Same, QStringLiteral("｢/｣単線･｢□｣ﾗﾊﾞｰﾊﾞﾝﾄﾞ色"), Sentakucol2, rubberBand);
  ROW(Same, QStringLiteral("読取用ﾃﾞｰﾀｰ色"), Sentakucol3, readData);
  ROW(Same, QStringLiteral("｢/｣連続線ﾗﾊﾞｰﾊﾞﾝﾄﾞ色"), Sentakucol4, continuousBand);
  ROW(Same, QStringLiteral("ﾒｲﾝ線色"), Gridcolor1, gridMain);
  ROW(Same, QStringLiteral("ｻﾌﾞ線色"), Gridcolor2, gridSub);
  ROW(Drag, QStringLiteral("１段目表示移動量"), DridoL1, drag1);
  ROW(Drag, QStringLiteral("１段目から２段目表示までの移動量"), DridoL2, drag2);
  ROW(Same, QStringLiteral("拡張ﾄﾞﾗｯｸﾞ機能を使用する"), DGamen_LR, extendedDrag);
  ROW(Same, QStringLiteral("両ﾎﾞﾀﾝ上ﾄﾞﾗｯｸﾞで線選択ﾌｫ-ﾑを表示する"), Upsensentaku, upDrag);
  ROW(Same, QStringLiteral("中ボタンクリック設定"), wheel_typ, middleButton);
  ROW(Same, QStringLiteral("スクロール拡大縮小率"), wheel_kasoku, wheelRate);
  ROW(Same, QStringLiteral("矢印キー移動率"), key_kasoku, keyRate);
  ROW(Same, QStringLiteral("縮小時に点を表示する"), Dothyouzi, dotsWhenSmall);
  ROW(Same, QStringLiteral("スクロール拡大縮小逆転"), scl_han, wheelReversed);
  ROW(Same, QStringLiteral("縮小時には、補助線等の空き間隔を広げて作画する"), tensen_mabiki, widerGaps);
  ROW(Same, QStringLiteral("バック色を影風に表現する。"), kage_on, shadow);
  ROW(JwcPen, QStringLiteral("ﾍﾟﾝNO7の保存時ﾍﾟﾝNO"), Pen7_HozonBan, jwcPen[0]);
  ROW(JwcPen, QStringLiteral("ﾍﾟﾝNO8の保存時ﾍﾟﾝNO"), Pen8_HozonBan, jwcPen[1]);
  ROW(JwcPen, QStringLiteral("ﾍﾟﾝNO9の保存時ﾍﾟﾝNO"), Pen9_HozonBan, jwcPen[2]);
  ROW(JwcPen, QStringLiteral("ﾍﾟﾝNO10の保存時ﾍﾟﾝNO"), Pen10_HozonBan, jwcPen[3]);
  for (int n = 1; n <= 10; ++n)
    ROW(Integer, QStringLiteral("保存文字ﾍﾟﾝNO 文字%1").arg(n), jww_Mozi_PenNo[n], jwcTextPen[n - 1]);
  ROW(Same, QStringLiteral("補助線は出力しない"), hozyosen_del, omitAux);
  ROW(Same, QStringLiteral("ﾌｫﾝﾄ名を読む"), FontMei_Han, nativeRead[0]);
  ROW(Same, QStringLiteral("文字色を読む"), Mozicol_Han, nativeRead[1]);
  ROW(Same, QStringLiteral("文字太さを読む"), MoziFutosa_Han, nativeRead[2]);
  ROW(Same, QStringLiteral("線色を読む"), Sencol_Han, nativeRead[3]);
  ROW(Same, QStringLiteral("印刷線幅を読む"), SenHaba_Han, nativeRead[4]);
  ROW(Same, QStringLiteral("背景色を読む"), Gamencol_Han, nativeRead[5]);
  ROW(Same, QStringLiteral("補助線を保存する"), Hozyo_Out, dxfAux);
  ROW(Same, QStringLiteral("点を円に変換して保存"), En_Henkan, dxfCircles);
  ROW(Same, QStringLiteral("すべてのﾃﾞ-ﾀ-を保存"), Gamen_Nomi, dxfAll);
  ROW(Same, QStringLiteral("JWW ﾌｫﾝﾄ名を読む"), jFontMei_Han, jwwRead[0]);
  ROW(Same, QStringLiteral("JWW 線色文字色を読む"), jSencol_Han, jwwRead[1]);
  ROW(Same, QStringLiteral("JWW 背景色を読む"), jGamencol_Han, jwwRead[2]);
  ROW(Same, QStringLiteral("/ ｺﾏﾝﾄﾞ立上り設定角度"), Sen_kitemindex, startAngle);
  ROW(Paper, QStringLiteral("新規立ち上げ用紙ｻｲｽﾞ"), syo_yosiNo, paper);
  ROW(PlusOne, QStringLiteral("文字ＮＯ"), syo_MoziNo, newTextNo);
  ROW(PlusOne, QStringLiteral("ﾌｧｲﾙｺﾏﾝﾄﾞ"), FLayer_Hozi, fileLayer);
  // Stored as the index itself, unlike the file, JW and Qz layer rows around it, which store the
  // index plus one.
  ROW(Same, QStringLiteral("複写・移動ｺﾏﾝﾄﾞ"), CLayer_Hozi, copyLayer);
  ROW(PlusOne, QStringLiteral("JW図形"), jwLayer_Hozi, jwLayer);
  ROW(PlusOne, QStringLiteral("Qz図形"), QzLayer_Hozi, qzLayer);
  ROW(Same, QStringLiteral("画像は一番最後に作図する。"), BitDrawtyp, picturesLast);
  ROW(Same, QStringLiteral("ビットマップ画像の表示方法"), Bittukatyp, bitmapMode);
  ROW(Same, QStringLiteral("jpeg画像をﾋﾞｯﾄﾏｯﾌﾟ画像に変換して開く"), jpgtobmp, jpegToBitmap);
}
#undef ROW

// Fills the controls from the record.
struct Filler {
  // The cast lets one method serve fields whose type differs from the control's, for instance a
  // number in the record behind a bool in the form.
  template <class R, class C>
  void Same(const QString&, R& rec, C& c, const C&) { c = static_cast<C>(rec); }
  // A record value of 0 becomes -1, nothing chosen.
  void PlusOne(const QString&, int32_t& rec, int32_t& c, const int32_t&) { c = rec - 1; }
  // The text carries one decimal, so it can be coarser than the stored float; Storer::Radius
  // therefore compares texts and not numbers.
  void Radius(const QString&, float& rec, QString& c, const QString&) { c = FormatF(rec, 1, 2); }
  void Wait(const QString&, double& rec, QString& c, const QString&) { c = FormatG(rec); }
  void Drag(const QString&, int32_t& rec, QString& c, const QString&) { c = QString::number(rec); }
  void Integer(const QString&, int32_t& rec, QString& c, const QString&) { c = QString::number(rec); }
  void JwcPen(const QString&, int32_t& rec, int32_t& c, const int32_t&) {
    // Pens 1..7 become items 0..6. Anything else, say 9, also shows as item 6, yet the record
    // keeps its 9 unless another item is chosen.
    c = rec >= 1 && rec <= 7 ? rec - 1 : 6;
  }
  void Paper(const QString&, int32_t& rec, int32_t& c, const int32_t&) { c = PaperItem(rec); }
};

// Finds the first changed text that is no valid number.
struct Checker {
  // Caption of the first bad control; empty means the whole table passed.
  QString bad;
  // Kinds without free text cannot hold a bad number, but their empty methods must exist because
  // BindControls calls them.
  template <class R, class C>
  void Same(const QString&, R&, const C&, const C&) {}
  void PlusOne(const QString&, int32_t&, const int32_t&, const int32_t&) {}
  void JwcPen(const QString&, int32_t&, const int32_t&, const int32_t&) {}
  void Paper(const QString&, int32_t&, const int32_t&, const int32_t&) {}
  void Drag(const QString&, int32_t&, const QString&, const QString&) {}  // no number gives 60
  void Radius(const QString& name, float&, const QString& c, const QString& was) {
    // The upper limit belongs here because Storer::Radius narrows to float: 1e39 is a finite
    // double but exceeds the float range.
    if (c != was && (!RealOf(c) || *RealOf(c) > std::numeric_limits<float>::max())) Flag(name);
  }
  void Wait(const QString& name, double&, const QString& c, const QString& was) {
    if (c != was && !RealOf(c)) Flag(name);
  }
  void Integer(const QString& name, int32_t&, const QString& c, const QString& was) {
    if (c != was && !IntegerOf(c)) Flag(name);
  }
  void Flag(const QString& name) {
    // Later failures are ignored, so the message names the topmost bad row of the table.
    if (bad.isEmpty()) bad = name;
  }
};

// Stores the changed controls into the record (after the checker found nothing).
struct Storer {
  // Must run only after Checker has passed over the same form and opened values: Radius, Wait and
  // Integer dereference their parsed optionals without testing them, which is undefined behaviour
  // on an empty one.
  template <class R, class C>
  void Same(const QString&, R& rec, const C& c, const C& was) {
    if (c != was) rec = static_cast<R>(c);
  }
  void PlusOne(const QString&, int32_t& rec, const int32_t& c, const int32_t& was) {
    // An index of -1 leaves the field alone; without the test, clearing the choice would store 0.
    if (c != was && c >= 0) rec = c + 1;
  }
  void Radius(const QString&, float& rec, const QString& c, const QString& was) {
    if (c != was) rec = static_cast<float>(*RealOf(c));
  }
  void Wait(const QString&, double& rec, const QString& c, const QString& was) {
    if (c != was) rec = *RealOf(c);
  }
  void Drag(const QString&, int32_t& rec, const QString& c, const QString& was) {
    // Text that is no 32-bit integer becomes 60, which is why Checker::Drag accepts everything. A
    // negative integer is stored as typed.
    if (c != was) rec = IntegerOf(c).value_or(60);
  }
  void Integer(const QString&, int32_t& rec, const QString& c, const QString& was) {
    if (c != was) rec = *IntegerOf(c);
  }
  void JwcPen(const QString&, int32_t& rec, const int32_t& c, const int32_t& was) {
    if (c != was && c >= 0) rec = c + 1;
  }
  void Paper(const QString&, int32_t& rec, const int32_t& c, const int32_t& was) {
    if (c != was && c >= 0) rec = PaperOfItem(c);
  }
};

}  // namespace

SettingsForm FormFromRecord(const Tsyoki_data& record) {
  // BindControls takes a non-const record because Storer writes through it, so the const argument
  // is copied first.
  Tsyoki_data r = record;
  SettingsForm f;
  Filler v;
  // The form is passed twice only to satisfy the signature; Filler ignores the opening value.
  BindControls(v, r, f, f);
  // An out-of-range set number, say 7, shows as 2 here but stays 7 in the record while the chooser
  // is untouched.
  f.widthSet = std::clamp(r.pwno, 0, 2);
  for (int i = 0; i < 10; ++i) f.width[i] = r.Pen_width[i + 1];
  return f;
}

// The picture paths are flattened to group * 3 + layer, so layer F of group 2 is at index 8. The
// two print modes copied last are not read by StoreSettingsState, which takes those fields from
// the form's textMode and lineMode.
SettingsWork WorkFromRecord(const Tsyoki_data& r) {
  SettingsWork w;
  w.MoziRetu = r.SMoziRetu;
  w.MkobetuFont = r.kbFont;
  for (int g = 0; g < 16; ++g) {
    w.HBetanuri[g] = PaintColoursOf(r.Betanuri[g]);
    w.Mykoment[g * 3 + 0] = r.Betanuri[g].Filepath_d;
    w.Mykoment[g * 3 + 1] = r.Betanuri[g].filepath_e;
    w.Mykoment[g * 3 + 2] = r.Betanuri[g].filepath_f;
  }
  w.spen_w = r.spen_w;
  w.HPrintMoziiro = r.PrintMoziiro;
  w.HPrintSeniro = r.Printseniro;
  return w;
}

SettingsDialogState OpenSettingsState(const Tsyoki_data& shown, const FillTexturePaths& pictures) {
  SettingsDialogState s;
  s.base = shown;
  // Both copies start out equal. Only form may be edited afterwards, since opened is the baseline
  // for detecting changes.
  s.form = s.opened = FormFromRecord(shown);
  s.work = WorkFromRecord(shown);
  // Replaces the paths WorkFromRecord has just taken from the record, so the order matters.
  s.work.Mykoment = pictures;
  return s;
}

// Works on a copy of the base, so a refused store leaves the dialog state as it was and the user
// can correct the text and try again.
StoreResult StoreSettingsState(const SettingsDialogState& s) {
  StoreResult out;
  Tsyoki_data r = s.base;
  Checker check;
  // A full pass before the storing pass: Checker writes nothing to r, and a bad text in the last
  // rows is found before the first field changes.
  BindControls(check, r, s.form, s.opened);
  if (!check.bad.isEmpty()) {
    out.badField = check.bad;
    return out;
  }
  Storer store;
  BindControls(store, r, s.form, s.opened);
  // Widths: the sets as edited, the chooser, and the spinners as the widths in use.
  r.spen_w = s.work.spen_w;
  if (s.form.widthSet != s.opened.widthSet) r.pwno = s.form.widthSet;
  // Compared one by one, so editing one spinner leaves the other nine widths of the base in place.
  for (int i = 0; i < 10; ++i)
    if (s.form.width[i] != s.opened.width[i]) r.Pen_width[i + 1] = static_cast<uint8_t>(s.form.width[i]);
  // The working copies are written without comparison. They began as copies of the record, so
  // unedited parts put the same values back.
  r.SMoziRetu = s.work.MoziRetu;
  r.kbFont = s.work.MkobetuFont;
  for (int g = 0; g < 16; ++g) {
    Rbetanuri& b = r.Betanuri[g];
    SetPaintColours(b, s.work.HBetanuri[g]);
    b.Filepath_d = s.work.Mykoment[g * 3 + 0];
    b.filepath_e = s.work.Mykoment[g * 3 + 1];
    b.filepath_f = s.work.Mykoment[g * 3 + 2];
  }
  out.record = r;
  return out;
}

QString BadNumberMessage(const QString& field) {
  return QStringLiteral("「%1」の値が数値ではありません。").arg(field);
}

// ---- Text-style page ----

QString WeightToDigit(int weight) {
  // Integer division drops the steps between: 250 shows as "2", while 950 is outside the range and
  // falls through to "1". StoreStyleRows keeps such weights unless the cell is edited.
  if (weight >= 200 && weight <= 900) return QString::number(weight / 100);
  if (weight == 1000) return QStringLiteral("10");
  return QStringLiteral("1");
}

std::optional<int> DigitToWeight(const QString& text) {
  const std::optional<int32_t> d = IntegerOf(text);
  if (!d) return std::nullopt;
  // 1, 0, negatives and numbers above 10 all give 100; only text that is no integer is an error.
  return *d >= 2 && *d <= 10 ? *d * 100 : 100;
}

namespace {

// Half-width katakana to their full-width forms, as the ISO-2022-JP code page writes them; the
// rest of the text stays as it is.
QString WidenKatakana(const QString& text) {
  QString kana;
  QString out;
  const auto flush = [&] {
    if (!kana.isEmpty()) out += ToFullWidthForm(kana);
    kana.clear();
  };
  for (QChar c : text) {
    if (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) {
      kana += c;
    } else {
      flush();
      out += c;
    }
  }
  // Text ending in half-width kana has its last run still pending here; without this call it would
  // be lost.
  flush();
  return out;
}

// Passes the capacity of the field type as the limit, for font names about to be assigned to a
// ShortString80.
QByteArray FontBytes(const QString& caption) { return ToCp932Cut(caption, ShortString80::kCapacity); }

}  // namespace

QString StyleFontCaption(const ShortString80& name, int style) {
  const QString text = FromCp932(name.bytes());
  // Widening makes the caption differ from the stored bytes, so a caption must not be written back
  // unless it was changed.
  return style >= 1 && style <= 20 ? WidenKatakana(text) : text;
}

// Takes the face through the same encoding and cut as storing, so the label shows what the code
// page and field length do to the name.
QString PickedFontCaption(const QString& face) { return WidenKatakana(FromCp932(FontBytes(face))); }

QString NormaliseForCodePage(const QString& text) {
  QString out = text;
  // Replaces one UTF-16 unit by one, so the length of the text never changes.
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0x2010 && u <= 0x2013)
      c = QLatin1Char('-');
    else if (u == 0x2014)
      c = QChar(0x2015);
    else if (u == 0x203E)
      c = QChar(0xFFE3);
    else if (u == 0x2212 || u == 0xFE58 || u == 0xFE63)
      c = QChar(0xFF0D);
  }
  return out;
}

void FillStylePage(StylePage& page, int tab, const SettingsWork& work,
                   const std::array<int, 61>& counts) {
  // Clamping keeps the style index within 1..60: tab 5, row 9 gives 5 * 10 + 9 + 1 = 60. Style 0
  // appears on no tab.
  page.tab = std::clamp(tab, 0, 5);
  for (int r = 0; r < 10; ++r) {
    const int s = page.tab * 10 + r + 1;
    const Rmoziretu2& m = work.MoziRetu[s];
    page.cells[r] = {QStringLiteral("NO.%1").arg(s), QString::number(m.Haba), QString::number(m.takasa),
                     QString::number(m.Pitch), WeightToDigit(m.Futosa), QString::number(m.itaric),
                     QString::number(counts[s])};
    page.colours[r] = {m.col, m.Pcol, m.PBcol};
    page.fonts[r] = {StyleFontCaption(m.fontname, s), StyleFontCaption(m.Pfontname, s)};
  }
  for (int k = 0; k < 5; ++k) {
    page.freeFonts[0][k] = FromCp932(work.MkobetuFont.fontname[k].bytes());
    page.freeFonts[1][k] = FromCp932(work.MkobetuFont.Pfontname[k].bytes());
  }
  // Taken last, once everything is filled. StoreStyleRows and CopyFontsToDecade detect edits
  // against these snapshots; the colours have none and are stored every time.
  page.shownCells = page.cells;
  page.shownFonts = page.fonts;
  page.shownFreeFonts = page.freeFonts;
}

// The page must still hold the tab FillStylePage filled, since page.tab selects the styles
// written. The number and count columns are never stored.
bool StoreStyleRows(const StylePage& page, SettingsWork& work, QString* badField) {
  // All ten weights are checked before any row is written, so returning false leaves the working
  // copies untouched; it also makes the dereference in the storing loop valid.
  for (int r = 0; r < 10; ++r) {
    if (page.cells[r][4] != page.shownCells[r][4] && !DigitToWeight(page.cells[r][4])) {
      if (badField) *badField = QStringLiteral("%1 太さ").arg(page.cells[r][0]);
      return false;
    }
  }
  // A changed size cell that is no integer takes the column's default.
  const auto cell = [&](int r, int c, int def, int lo, int hi, auto& field) {
    if (page.cells[r][c] == page.shownCells[r][c]) return;
    field = static_cast<std::remove_reference_t<decltype(field)>>(
        std::clamp(IntegerOf(page.cells[r][c]).value_or(def), lo, hi));
  };
  for (int r = 0; r < 10; ++r) {
    Rmoziretu2& m = work.MoziRetu[page.tab * 10 + r + 1];
    cell(r, 1, 20, 0, 65535, m.Haba);
    cell(r, 2, 20, 0, 65535, m.takasa);
    cell(r, 3, 5, -32768, 32767, m.Pitch);
    if (page.cells[r][4] != page.shownCells[r][4]) m.Futosa = static_cast<uint16_t>(*DigitToWeight(page.cells[r][4]));
    cell(r, 5, 0, 0, 65535, m.itaric);
    m.col = page.colours[r][0];
    m.Pcol = page.colours[r][1];
    m.PBcol = page.colours[r][2];
    if (page.fonts[r][0] != page.shownFonts[r][0]) m.fontname.assign(FontBytes(page.fonts[r][0]));
    if (page.fonts[r][1] != page.shownFonts[r][1]) m.Pfontname.assign(FontBytes(page.fonts[r][1]));
  }
  for (int k = 0; k < 5; ++k) {
    if (page.freeFonts[0][k] != page.shownFreeFonts[0][k])
      work.MkobetuFont.fontname[k].assign(FontBytes(page.freeFonts[0][k]));
    if (page.freeFonts[1][k] != page.shownFreeFonts[1][k])
      work.MkobetuFont.Pfontname[k].assign(FontBytes(page.freeFonts[1][k]));
  }
  return true;
}

// Changes only the working copies; a filled StylePage shows the old sizes until FillStylePage runs
// again.
void ScaleStyleSizes(SettingsWork& work, double factor) {
  for (int s = 1; s <= 60; ++s) {
    Rmoziretu2& m = work.MoziRetu[s];
    const auto scaled = [&](double v, int lo, int hi) {
      // Clamped while still 64 bits wide, before narrowing to int: 40000 * 2 gives 80000 and is
      // stored as 65535.
      return static_cast<int>(std::clamp<int64_t>(Round(v * factor), lo, hi));
    };
    // With factor 0.5 a width of 5 gives 2.5, rounds to 2 and is raised to 5. The pitch has no
    // such minimum, as it may be zero or negative.
    m.Haba = static_cast<uint16_t>(std::max(scaled(m.Haba, 0, 65535), 5));
    m.takasa = static_cast<uint16_t>(std::max(scaled(m.takasa, 0, 65535), 5));
    m.Pitch = static_cast<int16_t>(scaled(m.Pitch, -32768, 32767));
  }
}

// Takes edited labels straight from the page, so they need not have been stored first. Decade 0
// starts at 10 * (0 + 1) + 0 + 1 = 11; styles 1..10 are never a target, and any other decade than
// 0..4 does nothing.
void CopyFontsToDecade(const StylePage& page, SettingsWork& work, int decade) {
  if (decade < 0 || decade > 4) return;
  for (int r = 0; r < 10; ++r) {
    // When the shown tab is itself the target, both references name the same style: the plain copy
    // changes nothing and only edited labels take effect.
    Rmoziretu2& to = work.MoziRetu[10 * (decade + 1) + r + 1];
    const Rmoziretu2& from = work.MoziRetu[page.tab * 10 + r + 1];
    // A label left as shown passes its stored bytes on unchanged.
    to.fontname = from.fontname;
    if (page.fonts[r][0] != page.shownFonts[r][0])
      to.fontname.assign(FontBytes(NormaliseForCodePage(page.fonts[r][0])));
    to.Pfontname = from.Pfontname;
    if (page.fonts[r][1] != page.shownFonts[r][1])
      to.Pfontname.assign(FontBytes(NormaliseForCodePage(page.fonts[r][1])));
  }
}

// Reads the colours from the page and not from the working copies, so picks not yet stored are
// copied too.
void CopyColoursToDecade(const StylePage& page, SettingsWork& work, int decade) {
  if (decade < 0 || decade > 4) return;
  for (int r = 0; r < 10; ++r) {
    Rmoziretu2& to = work.MoziRetu[10 * (decade + 1) + r + 1];
    to.col = page.colours[r][0];
    to.Pcol = page.colours[r][1];
    to.PBcol = page.colours[r][2];
  }
}

// ---- Paint page ----

QStringList PaintKindItems() {
  QStringList items{QStringLiteral("ベタ"), QStringLiteral("ｸﾞﾗﾃﾞ-ｼｮﾝ(エリア毎)"),
                    QStringLiteral("ｸﾞﾗﾃﾞ-ｼｮﾝ(用紙全体)"), QStringLiteral("テクスチャ")};
  for (int n = 1; n <= 53; ++n) items << QStringLiteral("ハッチﾊﾟﾀｰﾝ%1").arg(n, 2, 10, QLatin1Char('0'));
  return items;
}

QStringList PaintMethodItems(int kind, int layer) {
  if (kind == 1 || kind == 2) {
    // Layer 0 differs only in the captions of its first two items; the count and order are the
    // same for all layers, so an option index keeps its position.
    QStringList items{layer == 0 ? QStringLiteral("上下") : QStringLiteral("上→下"),
                      layer == 0 ? QStringLiteral("左右") : QStringLiteral("左→右")};
    items << QStringLiteral("中(上→下)") << QStringLiteral("中(左→右)") << QStringLiteral("斜め(左上→下)")
          << QStringLiteral("斜め(左下→上)") << QStringLiteral("斜め中(左上→下)")
          << QStringLiteral("斜め中(左下→上)") << QStringLiteral("ベタ(透過)") << QStringLiteral("上→下(透過)")
          << QStringLiteral("左→右(透過)") << QStringLiteral("斜め(透過)");
    return items;
  }
  if (kind == 3)
    return {QStringLiteral("パターン1"), QStringLiteral("パターン2"), QStringLiteral("パターン3"),
            QStringLiteral("パターン4")};
  if (kind >= 4)
    return {QStringLiteral("透過無"), QStringLiteral("全色透過"), QStringLiteral("前景色透過"),
            QStringLiteral("背景色透過")};
  // Reached by kind 0 and by negative kinds such as -1.
  return {};
}

bool PaintPictureButtonEnabled(int kind) { return kind == 3; }

}  // namespace kelvo
