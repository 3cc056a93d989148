// Writing and reading the program's own shape files: the ".sk3" layout (61 styles, 104-byte
// records, UTF-16 strings with 16-bit lengths) and the old layouts of 12 styles and 51-byte records.
#include "shapes/native_shape_file.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "store/text_style_stream.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace kelvo {

namespace {

bool Finite(std::initializer_list<double> v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// A record a shape file may hand on: a kind the drawing holds, on a group and layer of the
// tables, with coordinates that are numbers; a text with a style of the 61 and a string of the
// file's table.
bool RecordUsable(const Rdata& d, qsizetype strings) {
  if (d.glp >= kGroups || d.lay >= kLayers) return false;
  switch (d.ztyp) {
    case DrSen:
    case DrBox:
    case Drboxsen: return Finite({d.x1, d.y1, d.x2, d.y2});
    case DrMozi:
      return d.no < kTextStyles && d.s >= 0 && d.s < strings && Finite({d.mx1, d.my1, d.mx2, d.my2, d.kakudo});
    case Dren: return Finite({d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei});
    case DrTen: return Finite({d.tx1, d.ty1});
    case Drsankaku: return Finite({d.px1, d.py1, d.px2, d.py2, d.px3, d.py3});
    default: return false;
  }
}

// One 51-byte record of an old-layout file.
Rdata DecodeOldRecord(const char* p, uint8_t textWeight, uint8_t textFont) {
  BinaryReader r(p, kOldShapeRecordBytes);
  Rdata d;
  const uint8_t kind = r.u8();
  if (kind != 0 && kind != 2 && kind != 3 && kind != 4) return d;  // any other kind: all zero
  d.ztyp = static_cast<ZuDrawType>(kind);
  d.typ = r.u8();
  d.col = r.u8();
  d.glp = r.u8();
  d.lay = r.u8();
  r.skip(3);
  switch (kind) {
    case 0:
      d.x1 = r.f64(), d.y1 = r.f64(), d.x2 = r.f64(), d.y2 = r.f64();
      break;
    case 2:
      d.mx1 = r.f64(), d.my1 = r.f64(), d.mx2 = r.f64(), d.my2 = r.f64();
      d.kakudo = r.f32();
      d.s = r.u16();
      d.no = r.u8();
      d.y_t = r.u8();
      d.futosa = textWeight;
      d.f_no = textFont;
      break;
    case 3:
      d.ex1 = r.f64(), d.ey1 = r.f64(), d.r = r.f64();
      d.henpei = r.f32();
      d.kaisikaku = r.f32();
      d.syurokaku = r.f32();
      d.katamuki = r.f32();
      break;
    default:
      d.tx1 = r.f64(), d.ty1 = r.f64();
      break;
  }
  return d;
}

}  // namespace

bool ReadNativeShape(const QByteArray& bytes, NativeShapeLayout layout, uint8_t oldTextWeight, uint8_t oldTextFont,
                     NativeShapeContent& out, QString& reason) {
  BinaryReader r(bytes);
  NativeShapeContent c;
  c.n = r.i32();
  c.Scale = r.f64();
  c.Point_x = r.f64();
  c.Point_y = r.f64();
  const QString cutShort = QStringLiteral("図形ファイルが途中で終わっています（%1 バイト）").arg(bytes.size());
  if (!r.ok()) return reason = cutShort, false;
  if (c.n < 0) return reason = QStringLiteral("図形ファイルの要素数 %1 が負です").arg(c.n), false;
  if (!Finite({c.Scale, c.Point_x, c.Point_y}))
    return reason = QStringLiteral("図形ファイルの縮尺か基準点が数ではありません"), false;

  const bool current = layout == NativeShapeLayout::Current;
  std::vector<Rdata> records;
  if (current) {
    for (Rmoziretu2& m : c.styles)
      if (!ReadTextStyle(r, m, CountWidth::Bits16)) return reason = QStringLiteral("図形ファイルの文字種が壊れています"), false;
    if (!r.canHold(static_cast<uint64_t>(c.n), kRdataSize))
      return reason = QStringLiteral("図形ファイルの要素数 %1 がファイルに収まりません").arg(c.n), false;
    records.resize(static_cast<size_t>(c.n));
    for (Rdata& d : records) ReadRdata(r, d);
  } else {
    for (OldShapeTextStyle& s : c.oldStyles) {
      s.colour = r.i32();
      s.width = r.u16();
      s.height = r.u16();
      s.spacing = r.i16();
      s.weight = r.u16();
      s.fontName = r.shortString(40);
    }
    if (!r.ok()) return reason = cutShort, false;
    if (!r.canHold(static_cast<uint64_t>(c.n), kOldShapeRecordBytes))
      return reason = QStringLiteral("図形ファイルの要素数 %1 がファイルに収まりません").arg(c.n), false;
    records.reserve(static_cast<size_t>(c.n));
    for (int32_t i = 0; i < c.n; ++i)
      records.push_back(DecodeOldRecord(r.take(kOldShapeRecordBytes), oldTextWeight, oldTextFont));
  }
  if (!r.ok()) return reason = cutShort, false;

  const uint16_t m = r.u16();
  const bool wide = layout != NativeShapeLayout::OldAnsi;
  // A string takes at least its length word and its terminator.
  if (!r.ok() || !r.canHold(m, wide ? 4 : 2))
    return reason = QStringLiteral("図形ファイルの文字列の数 %1 がファイルに収まりません").arg(m), false;
  c.strings.reserve(m);
  for (int i = 0; i < m; ++i) {
    QString s;
    if (wide) {
      if (!ReadCountedString(r, s, CountWidth::Bits16))
        return reason = QStringLiteral("図形ファイルの %1 番目の文字列が壊れています").arg(i + 1), false;
    } else {
      const uint16_t k = r.u16();
      QByteArray b = r.bytes(k);
      if (!r.ok()) return reason = cutShort, false;
      const qsizetype nul = b.indexOf('\0');
      s = FromCp932(nul >= 0 ? b.left(nul) : b);
    }
    c.strings.append(s);
  }
  for (const Rdata& d : records)
    if (RecordUsable(d, c.strings.size())) c.records.push_back(d);
  for (Rdata& d : c.records) d.flg = 0, d.Pflg = 0;
  out = std::move(c);
  return true;
}

void TXzukeiFileObj::DataInput(const Rdata& _Rec, double _point_x, double _point_y, double _Scale,
                               const QStringList& _StrList, const TRRmoziretu2& _Mymoziretu) {
  BinaryWriter w;
  if (kazu == 0) {
    M.clear();
    Scale = _Scale;
    Point_x = _point_x;
    Point_y = _point_y;
    w.i32(0);  // the count, written over when the file is saved
    w.f64(_Scale);
    w.f64(_point_x);
    w.f64(_point_y);
    for (const Rmoziretu2& m : _Mymoziretu) WriteTextStyle(w, m, CountWidth::Bits16);
  }
  Rdata c = _Rec;
  switch (c.ztyp) {
    case DrSen:
    case Drboxsen:
      c.x1 -= _point_x, c.y1 -= _point_y, c.x2 -= _point_x, c.y2 -= _point_y;
      break;
    case DrMozi:
      c.mx1 -= _point_x, c.my1 -= _point_y, c.mx2 -= _point_x, c.my2 -= _point_y;
      // Every text takes an entry of its own.
      if (c.s >= 0 && c.s < _StrList.size()) {
        SList.append(_StrList[c.s]);
      } else {
        SList.append(QString());
        missingString_ = true;
      }
      c.s = static_cast<int32_t>(SList.size() - 1);
      break;
    case Dren:
      c.ex1 -= _point_x, c.ey1 -= _point_y;
      break;
    case DrTen:
      c.tx1 -= _point_x, c.ty1 -= _point_y;
      break;
    default:
      break;
  }
  WriteRdata(w, c);
  M.append(w.data());
  ++kazu;
}

QByteArray TXzukeiFileObj::SaveImage() {
  Error.clear();
  if (kazu == 0 || M.size() < static_cast<qsizetype>(kShapeHeaderBytes)) {
    Error = QStringLiteral("保存する要素がありません");
    return {};
  }
  if (missingString_) {
    Error = QStringLiteral("文字列が不足している文字があるため、保存できません");
    return {};
  }
  if (SList.size() > 65535) {
    Error = QStringLiteral("文字の数が %1 個あり、図形ファイルに書ける 65535 個を超えています").arg(SList.size());
    return {};
  }
  const qsizetype longest = CountedStringMaxUnits(CountWidth::Bits16);
  for (const QString& s : SList) {
    if (s.size() > longest) {
      Error = QStringLiteral("%1 文字の文字列があり、図形ファイルに書ける %2 文字を超えています").arg(s.size()).arg(longest);
      return {};
    }
  }
  BinaryWriter w;
  w.bytes(M);
  w.u16(static_cast<uint16_t>(SList.size()));
  for (const QString& s : SList) WriteCountedString(w, s, CountWidth::Bits16);
  w.patchU32(0, static_cast<uint32_t>(kazu));
  return w.data();
}

bool TXzukeiFileObj::Zukei_Save(const QString& Fname) {
  const QByteArray image = SaveImage();
  if (image.isEmpty()) return false;
  QString reason;
  if (!WriteFileAtomically(Fname, image, reason)) {
    Error = QStringLiteral("%1: %2").arg(QFileInfo(Fname).fileName(), reason);
    return false;
  }
  return true;
}

bool TXzukeiFileObj::Zukei_Open(const QString& Fname, const TRRmoziretu2& _moziretu) {
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(Fname, kMaxShapeFileBytes, bytes, reason)) {
    Error = QStringLiteral("%1: %2").arg(QFileInfo(Fname).fileName(), reason);
    return false;
  }
  if (Zukei_OpenBytes(bytes, NativeShapeLayoutOf(Fname), _moziretu)) return true;
  Error = QStringLiteral("%1: %2").arg(QFileInfo(Fname).fileName(), Error);
  return false;
}

bool TXzukeiFileObj::Zukei_OpenBytes(const QByteArray& bytes, NativeShapeLayout layout,
                                     const TRRmoziretu2& _moziretu) {
  Error.clear();
  NativeShapeContent c;
  if (!ReadNativeShape(bytes, layout, 1, 1, c, Error)) return false;
  kazu = static_cast<int32_t>(c.records.size());
  Scale = c.Scale;
  Point_x = c.Point_x;
  Point_y = c.Point_y;
  Zu_Data = std::move(c.records);
  SList = std::move(c.strings);
  if (layout == NativeShapeLayout::Current) {
    Mymoziretu = c.styles;
    Sakimoziretu = _moziretu;
  } else {
    old_MyMoziRetu = c.oldStyles;
    old_Sakimoziretu = old_MyMoziRetu;
    // The old colour becomes the print colour; styles 12..60 stay empty.
    Mymoziretu = TRRmoziretu2{};
    for (size_t i = 0; i < old_MyMoziRetu.size(); ++i) {
      const OldShapeTextStyle& o = old_MyMoziRetu[i];
      Rmoziretu2& m = Mymoziretu[i];
      m.Haba = o.width;
      m.takasa = o.height;
      m.Pitch = o.spacing;
      m.Futosa = o.weight;
      m.fontname.assign(o.fontName);
      m.Pcol = static_cast<uint32_t>(o.colour);
    }
    fillStyleMap();
  }
  M.clear();
  return true;
}

void TXzukeiFileObj::fillStyleMap() {
  auto same = [](const OldShapeTextStyle& a, const OldShapeTextStyle& b) {
    return a.width == b.width && a.height == b.height && a.spacing == b.spacing;
  };
  for (int n = 1; n <= 10; ++n) HenkoGoMoziBan[n] = 0;
  bool all = true;
  for (int n = 1; n <= 10; ++n) {
    if (same(old_MyMoziRetu[n], old_Sakimoziretu[n]))
      HenkoGoMoziBan[n] = static_cast<uint8_t>(n);
    else
      all = false;
  }
  if (all) return;
  for (int n = 1; n <= 10; ++n) {
    if (HenkoGoMoziBan[n] != 0) continue;
    int found = 0;
    for (int m = 1; m <= 10 && !found; ++m)
      if (same(old_MyMoziRetu[n], old_Sakimoziretu[m])) found = m;
    if (!found) {
      const int limit = old_MyMoziRetu[n].width + old_MyMoziRetu[n].spacing;
      int best = std::numeric_limits<int>::min();
      for (int m = 1; m <= 10; ++m) {
        const int sum = old_Sakimoziretu[m].width + old_Sakimoziretu[m].spacing;
        if (sum <= limit && sum > best) best = sum, found = m;
      }
      if (!found) found = 2;
    }
    HenkoGoMoziBan[n] = static_cast<uint8_t>(found);
  }
}

int32_t TXzukeiFileObj::MoziBanHen(int32_t _MoziNo) const {
  if (_MoziNo < 0 || _MoziNo > 60) return 1;
  const uint8_t e = HenkoGoMoziBan[static_cast<size_t>(_MoziNo)];
  return e == 0 ? 1 : e;
}

QString TXzukeiFileObj::MoziNiniout(const QString& _st, int32_t _MNO) const {
  if (_MNO < 0 || _MNO >= kTextStyles) return _st;
  const Rmoziretu2& m = Mymoziretu[static_cast<size_t>(_MNO)];
  return _st + QStringLiteral("##%1/%2/%3/0/0/0").arg(m.Haba).arg(m.takasa).arg(m.Pitch);
}

void TXzukeiFileObj::Cls() {
  kazu = 0;
  SList.clear();
  M.clear();
  missingString_ = false;
}

bool TjwZukeiData::Mkinozukeiopen(const QString& filenamae, int) {
  QByteArray bytes;
  if (!readFile(filenamae, bytes)) return false;
  return LoadNativeShape(bytes, NativeShapeLayoutOf(filenamae));
}

bool TjwZukeiData::LoadNativeShape(const QByteArray& bytes, NativeShapeLayout layout) {
  OpenError.clear();
  NativeShapeContent c;
  QString why;
  // The loader keeps its own default styles for old layouts and leaves their texts' weight and
  // font slot 0.
  if (!ReadNativeShape(bytes, layout, 0, 0, c, why)) return refuse(why);
  Scale_Bunbo = c.Scale;
  if (layout == NativeShapeLayout::Current) MyMoziRetu = c.styles;
  JwkStrList2 = std::move(c.strings);
  LAll_Data = std::move(c.records);
  All_Kazu = static_cast<int32_t>(LAll_Data.size());
  for (const Rdata& d : LAll_Data) ExtendBoxByElement(d);
  WidenBox();
  return true;
}

}  // namespace kelvo
