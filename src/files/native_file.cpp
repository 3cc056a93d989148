// Native files and drawings: the sections applied to a fresh drawing under the open options, a
// drawing turned into sections, and the open, viewer, save and copy operations built on them.
#include "files/native_file.h"

#include "files/native_element_sieve.h"
#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "settings/program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kelvo {

// Turns native file bytes into a drawing and a drawing back into bytes. On a read, the sections
// are decoded into a NativeArchive while a NativeElementSieve filters and counts the element
// records; ApplyNativeRead then copies the archive into the caller's drawing and hands the
// program-wide records back separately. Qz_Open puts those records into the settings, while the
// view and copy operations drop them. On a save, ArchiveOf gathers everything but the elements,
// which the encoder takes straight from the store. Picture sizes are scaled by the paper's long
// side, or by 594 when the paper number has none.
double NativePictureDivisor(uint8_t paperNo) { return PaperLongSide(paperNo).value_or(594); }
namespace {

// Capacities count CP932 bytes, not characters: a double-byte character takes two, so a layer name
// holds four of them and a group name eight.
constexpr int kLayerNameCapacity = 8, kGroupNameCapacity = 16;

QString FromAnsi(const ShortString80& s) { return FromCp932(s.bytes()); }

// The look values of the layer and style block, taken as the open options allow.
void ApplyLayerBlock(const NativeArchive& a, Drawing& C, const NativeReadOptions& opt) {
  const NativeOpenSettingsRec& o = opt.open;
  const bool current = a.layout.current();
  C.FPapa_No = a.FPapa_No;
  C.FGrupe_Scale = a.FGrupe_Scale;
  C.FWriteGrupe_No = a.FWriteGrupe_No;
  C.FWriteReiya_No = a.FWriteReiya_No;
  C.store.FRead_Check = a.Read_Check;
  C.layerBar.FR_ban = a.FR_ban;
  C.layerBar.LGCheck = a.LGCheck;
  C.layerBar.LCheck = a.LCheck;

  // A current file fills styles 0 to kNativeStyles - 1. An older one fills 1 to kNativeOldStyles,
  // and the drawing's other styles keep what they had.
  const int first = current ? 0 : 1, last = current ? kNativeStyles - 1 : kNativeOldStyles;
  for (int n = first; n <= last; ++n) {
    const NativeTextStyle& s = a.styles[n];
    Rmoziretu2& t = C.FMyMoziRetu[n];
    t.Haba = s.Haba;
    t.takasa = s.takasa;
    t.Pitch = s.Pitch;
    // Each of these options, when off, leaves the drawing's own value in place; the sizes and
    // pitch above are taken regardless.
    if (o.Mozicol_Han) {
      t.col = s.col;
      if (current) t.Pcol = s.Pcol, t.PBcol = s.PBcol;
    }
    if (o.FontMei_Han) {
      t.fontname.assign(ToCp932Cut(s.fontname, ShortString80::kCapacity));
      if (current) t.Pfontname.assign(ToCp932Cut(s.Pfontname, ShortString80::kCapacity));
    }
    if (o.MoziFutosa_Han) t.Futosa = s.Futosa;
  }

  PenTables& p = C.pens;
  // Pens count from 1 in both layouts, because entry 0 is the background, set further down. An
  // older layout has as many pens as it has styles.
  const int pens = current ? kNativePens : kNativeOldStyles;
  for (int n = 1; n <= pens; ++n) {
    if (current && o.Sencol_Han) p.Pen_color[n] = a.Pen_color[n];
    if (o.SenHaba_Han) p.Pen_width[n] = a.Pen_width[n];
    p.Pen_Tenkei[n] = a.Pen_Tenkei[n];
    if (current) p.Prdot_color[n] = a.Prdot_color[n];
  }
  for (int g = 0; g < kGroups; ++g) {
    const NativeFill& f = a.fills[g];
    Rbetanuri& b = C.Betanuri[g];
    // The order of colours and kinds here must match the lists ArchiveOf builds, since the archive
    // holds them by position alone.
    b.leiya_d = f.colours[0], b.leiya_e = f.colours[1], b.leiya_f = f.colours[2];
    b.leiya_d2 = f.colours[3], b.leiya_e2 = f.colours[4], b.leiya_f2 = f.colours[5];
    b.ironuriTyp = f.kinds[0];
    b.beta_gura_d = f.kinds[1], b.beta_gura_e = f.kinds[2], b.beta_gura_f = f.kinds[3];
    b.Houkou_d = f.kinds[4], b.Houkou_e = f.kinds[5], b.Houkou_f = f.kinds[6];
  }
  p.FPrintMoziiro = a.FPrintMoziiro;
  p.FPrintSeniro = a.FPrintSeniro;
  if (current) {
    for (int i = 0; i < kLineTypePitches; ++i) {
      p.Senpitch[i] = a.Senpitch[i];
      p.prSenpitch[i] = a.prSenpitch[i];
    }
    // Line type 1 is solid: its first value is set whenever the table holds any pattern.
    bool any = false, anyPr = false;
    // A row whose first value is negative does not count as a pattern. With first values -1, -1, 3
    // the third row sets the flag and row 0 then starts with 1; with all of them negative the
    // table stays as read.
    for (int i = 0; i < kLineTypePitches; ++i) {
      any = any || p.Senpitch[i][0] >= 0;
      anyPr = anyPr || p.prSenpitch[i][0] >= 0;
    }
    if (any) p.Senpitch[0][0] = 1;
    if (anyPr) p.prSenpitch[0][0] = 1.0;
  }
  // Pen 0 takes the file's background whatever the options say, so it can differ from the canvas
  // colour chosen next.
  p.Pen_color[0] = a.background;
  if (o.Gamencol_Han) {
    C.Color = a.background;
  } else if (!current) {
    // With the option off, an older file gets the colour held in the options, while a current one
    // leaves the drawing's colour as it was.
    C.Color = static_cast<uint32_t>(o.syo_gcolor);
  }
}

// The picture block: pictures found are attached, the others become texts showing their entry.
// False (with a message) when an entry's numbers do not read.
bool ApplyPictures(const NativeArchive& a, Drawing& C, const NativeReadOptions& opt, const QString& fileName,
                   QString& error) {
  // Stored sizes are in units of which 678 span the length D. With D = 594, a stored width of 339
  // becomes 339 * 594 / 678 = 297.
  const double D = NativePictureDivisor(a.FPapa_No);
  // A folder given in the options comes before the drawing file's own. With neither, only the path
  // stored in the entry is tried.
  const QString folder = !opt.pictureFolder.isEmpty() ? opt.pictureFolder
                         : fileName.isEmpty()         ? QString()
                                                      : QFileInfo(fileName).absolutePath();
  std::vector<NativePictureEntry> missing;
  std::vector<QString> missingText;
  // ArchiveOf lists the picture slots from the highest down, so walking the list backwards adds
  // the pictures in slot order again.
  for (qsizetype i = a.pictures.size() - 1; i >= 0; --i) {
    const QString& entry = a.pictures[i];
    // An entry without this prefix is skipped silently, but one that has it and does not parse
    // fails the whole open.
    if (!entry.startsWith(QLatin1String("^@BM"))) continue;
    const std::optional<NativePictureEntry> e = ParseNativePictureEntry(entry);
    if (!e) {
      error = QStringLiteral("%1: 画像の記録が壊れているため開けません（%2）").arg(QFileInfo(fileName).fileName(), entry);
      return false;
    }
    // The stored name is usually a full path of the machine that saved it, with either separator.
    const QString base = e->file.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString found;
    // A file of that name in the search folder wins over the stored path, so pictures moved along
    // with the drawing are still found.
    if (!folder.isEmpty() && !base.isEmpty() && QFileInfo(QDir(folder).filePath(base)).isFile()) {
      found = QDir(folder).filePath(base);
    } else if (!e->file.isEmpty() && QFileInfo(e->file).isFile()) {
      found = e->file;
    }
    // The tests run left to right, so the store is asked only when a file was found and neither
    // number is negative. Capping at 255 keeps the narrowing cast from wrapping: layer 300 is
    // passed as 255, not as 44, and so cannot land on another group or layer.
    const bool attached =
        !found.isEmpty() && e->glp >= 0 && e->lay >= 0 &&
        C.store.BitMapdata_add(e->x, e->y, e->x + e->width * D / 678, e->y + e->height * D / 678,
                               static_cast<uint8_t>(std::min(e->glp, 255)), static_cast<uint8_t>(std::min(e->lay, 255)),
                               found, 0, opt.jpgToBmp);
    // A picture the store refused ends up here as well, not just one whose file was not found.
    if (!attached) {
      missing.push_back(*e);
      missingText.push_back(entry);
    }
  }
  // A picture that cannot be shown stays in the drawing as a text of its entry, as wide as the
  // picture's frame in millimetres.
  for (size_t k = 0; k < missing.size(); ++k) {
    const NativePictureEntry& e = missing[k];
    // A text needs a real group and layer as much as a picture does, so an entry outside them is
    // counted as refused instead of added.
    if (e.glp < 0 || e.glp >= kGroups || e.lay < 0 || e.lay >= kLayers) {
      ++C.store.FileRejected;
      continue;
    }
    // The string is appended before the record is built because the text refers to it by index: if
    // the list held 5 strings, this one gets index 5, which is size() - 1 after the append.
    C.store.FStrList.append(missingText[k]);
    Rdata t;
    t.ztyp = DrMozi;
    t.col = 1;
    t.glp = static_cast<uint8_t>(e.glp);
    t.lay = static_cast<uint8_t>(e.lay);
    t.mx1 = e.x;
    t.my1 = e.y;
    t.mx2 = e.x + e.width * D / 678;
    t.my2 = e.y;
    t.no = 1;
    t.s = static_cast<int32_t>(C.store.FStrList.size() - 1);
    C.store.Filedata_add(t);
  }
  return true;
}

// Gathers all sections of a drawing except the elements: the archive's own element list stays
// empty, and the encoder is given the store's list beside it.
NativeArchive ArchiveOf(const Drawing& C, const NativeProgramRecords& records, const QString& comment) {
  NativeArchive a;
  a.comment = comment;
  a.FPapa_No = C.FPapa_No;
  a.FGrupe_Scale = C.FGrupe_Scale;
  a.FWriteGrupe_No = C.FWriteGrupe_No;
  a.FWriteReiya_No = C.FWriteReiya_No;
  a.Read_Check = C.store.FRead_Check;
  a.FR_ban = C.layerBar.FR_ban;
  a.LGCheck = C.layerBar.LGCheck;
  a.LCheck = C.layerBar.LCheck;
  for (int n = 0; n < kNativeStyles; ++n) {
    const Rmoziretu2& t = C.FMyMoziRetu[n];
    NativeTextStyle& s = a.styles[n];
    s.Haba = t.Haba, s.takasa = t.takasa, s.Pitch = t.Pitch;
    s.col = t.col, s.Pcol = t.Pcol, s.PBcol = t.PBcol;
    s.fontname = FromAnsi(t.fontname);
    s.Pfontname = FromAnsi(t.Pfontname);
    // The layout has two weight rows; both are written with the same value, and ApplyLayerBlock
    // reads back the second.
    s.Futosa = s.FutosaFirst = t.Futosa;
  }
  const PenTables& p = C.pens;
  for (int n = 1; n <= kNativePens; ++n) {
    a.Pen_color[n] = p.Pen_color[n];
    a.Pen_width[n] = p.Pen_width[n];
    a.Pen_Tenkei[n] = p.Pen_Tenkei[n];
    a.Prdot_color[n] = p.Prdot_color[n];
  }
  for (int g = 0; g < kGroups; ++g) {
    const Rbetanuri& b = C.Betanuri[g];
    a.fills[g].colours = {b.leiya_d, b.leiya_e, b.leiya_f, b.leiya_d2, b.leiya_e2, b.leiya_f2};
    a.fills[g].kinds = {b.ironuriTyp, b.beta_gura_d, b.beta_gura_e, b.beta_gura_f, b.Houkou_d, b.Houkou_e, b.Houkou_f};
  }
  a.FPrintMoziiro = p.FPrintMoziiro;
  a.FPrintSeniro = p.FPrintSeniro;
  for (int i = 0; i < kLineTypePitches; ++i) {
    a.Senpitch[i] = p.Senpitch[i];
    a.prSenpitch[i] = p.prSenpitch[i];
  }
  // The background pen carries the canvas's screen colour.
  a.background = C.Color;

  // The archive's array sets the number of bytes copied, so each settings record must hold at
  // least that many.
  std::copy_n(records.dimension.bytes.begin(), a.dimension.size(), a.dimension.begin());
  std::copy_n(records.command.bytes.begin(), a.command.size(), a.command.begin());
  std::copy_n(records.outlineText.bytes.begin(), a.outlineText.size(), a.outlineText.begin());
  if (records.fillTextures) std::copy(records.fillTextures->begin(), records.fillTextures->end(), a.textures.begin());
  a.layerNames = EncodeLayerNames(C.names);
  a.wholeNames = WholeLayerNames(C.names);

  // Texts refer to their strings by index, so the list is taken whole and in order.
  a.strings = C.store.FStrList;
  const double D = NativePictureDivisor(C.FPapa_No);
  // From the highest slot down, the order ApplyPictures undoes. Empty slots are left out, so the
  // slot numbers themselves are not kept.
  for (int slot = kPictureSlots - 1; slot >= 0; --slot) {
    const RBitMapData& b = C.store.MyBitMapData[slot];
    if (b.FileName.isEmpty()) continue;
    // The inverse of the scaling in ApplyPictures: with D = 594, a picture 297 wide is stored as
    // 297 * 678 / 594 = 339.
    a.pictures.append(FormatNativePictureEntry({b.FileName, std::abs(b.x1 - b.x2) * 678 / D,
                                                std::abs(b.y1 - b.y2) * 678 / D, b.x1, b.y1, b.glp, b.lay}));
  }
  a.grid.RGridview = C.grid.FGridview;
  a.grid.RGridType = C.grid.FGridType ? 1 : 0;
  a.grid.RGrd_x = C.grid.Grd_x;
  a.grid.RGrd_y = C.grid.Grd_y;
  a.grid.RGrd_kx = C.grid.Grd_kx;
  a.grid.RGrd_ky = C.grid.Grd_ky;
  a.grid.RGrd_Kakudo = C.grid.Grd_Kakudo;
  a.dxfOffsetX = C.dxfOffset.x;
  a.dxfOffsetY = C.dxfOffset.y;
  return a;
}

}  // namespace

NativeReadOptions NativeReadOptions::Main(bool jpgToBmp) {
  NativeReadOptions o;
  o.open = settings().nativeOpen;
  o.jpgToBmp = jpgToBmp;
  // Used as they are for a file of an older layout, from which no texture paths are taken.
  o.textures = settings().fillTextures;
  return o;
}

NativeReadOptions NativeReadOptions::View() {
  NativeReadOptions o = Main(false);
  // Any mode but 0 makes SieveFor drop lines, arcs and other records on hidden layers.
  o.readMode = 1;
  return o;
}

NativeProgramRecords NativeProgramRecords::FromSettings() {
  const ProgramSettings& s = settings();
  NativeProgramRecords r;
  r.dimension = s.dimension;
  r.command = s.command;
  r.outlineText = s.outlineText;
  r.fillTextures = s.fillTextures;
  return r;
}

void NativeProgramRecords::ApplyToSettings() const {
  // A reference to the shared settings, so the assignments below take effect for the whole
  // program. Records a read did not fill in leave their setting alone.
  ProgramSettings& s = settings();
  s.dimension = dimension;
  // An old file replaces the modes it carries; those of later panels stay.
  if (panelState) std::copy_n(panelState->bytes.begin(), kStoredPanelModes, s.panelState.bytes.begin());
  if (fillTextures) s.fillTextures = *fillTextures;
}

// Packs the names into fixed slots, each a length byte followed by the full capacity: 9 bytes for
// a layer, 17 for a group. Layer i starts at byte 9 * i, and the groups follow the last layer. The
// array starts zeroed, so the rest of a short name's slot is zero.
std::array<uint8_t, kNativeLayerNameBytes> EncodeLayerNames(const LayerNames& names) {
  std::array<uint8_t, kNativeLayerNameBytes> out{};
  size_t at = 0;
  auto put = [&](const QString& name, int capacity) {
    const QByteArray b = ToCp932Cut(name, capacity);
    out[at] = static_cast<uint8_t>(b.size());
    std::copy(b.begin(), b.end(), out.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    // Moves on by the whole capacity, not by the name's length; DecodeLayerNames steps the same
    // way and relies on it.
    at += 1 + static_cast<size_t>(capacity);
  };
  for (const QString& n : names.layer) put(n, kLayerNameCapacity);
  for (const QString& n : names.group) put(n, kGroupNameCapacity);
  return out;
}

// Returns an empty list when every name fits its fixed slot, so that no name record is written. A
// single name that is too long, such as a layer name of nine ASCII letters, brings in all of them,
// since the reader tells names apart by position: layers first, then groups.
QStringList WholeLayerNames(const LayerNames& names) {
  bool cut = false;
  for (const QString& n : names.layer) cut = cut || ToCp932(n).size() > kLayerNameCapacity;
  for (const QString& n : names.group) cut = cut || ToCp932(n).size() > kGroupNameCapacity;
  if (!cut) return {};
  QStringList all;
  all.reserve(kGroups * kLayers + kGroups);
  for (const QString& n : names.layer) all.append(n);
  for (const QString& n : names.group) all.append(n);
  return all;
}

LayerNames WholeLayerNames(const QStringList& all) {
  LayerNames names;
  // value() gives an empty string past the end of the list, so a short list leaves the remaining
  // names empty.
  for (int i = 0; i < kGroups * kLayers; ++i) names.layer[i] = all.value(i);
  for (int g = 0; g < kGroups; ++g) names.group[g] = all.value(kGroups * kLayers + g);
  return names;
}

LayerNames DecodeLayerNames(const std::array<uint8_t, kNativeLayerNameBytes>& bytes) {
  LayerNames names;
  size_t at = 0;
  auto get = [&](int capacity) {
    // A length byte above the capacity is cut to it, so a damaged slot cannot run into the next:
    // 200 in a layer slot reads 8 bytes.
    const int n = std::min<int>(bytes[at], capacity);
    const QByteArray b(reinterpret_cast<const char*>(bytes.data()) + at + 1, n);
    at += 1 + static_cast<size_t>(capacity);
    return FromCp932(b);
  };
  for (QString& n : names.layer) n = get(kLayerNameCapacity);
  for (QString& n : names.group) n = get(kGroupNameCapacity);
  return names;
}

namespace {

// A file read through a RegularFileReader.
class FileSource final : public NativeByteSource {
 public:
  // Keeps a reference only, so the reader must outlive this source.
  explicit FileSource(RegularFileReader& file) : file_(file) {}
  uint64_t size() const override { return static_cast<uint64_t>(file_.size()); }
  size_t read(uint64_t offset, char* to, size_t n) override {
    const size_t got = file_.read(static_cast<int64_t>(offset), to, n);
    // Counts the bytes handed over, which tells a file that gave nothing from one whose contents
    // do not parse.
    delivered_ += got;
    return got;
  }
  uint64_t delivered() const { return delivered_; }

 private:
  RegularFileReader& file_;
  uint64_t delivered_ = 0;
};

// The sieve of a read under the options: a viewer's open leaves out the hidden layers.
NativeElementSieve SieveFor(const NativeReadOptions& options) { return NativeElementSieve(options.readMode != 0); }

// A read file's sections applied to `out` under the options; the elements are those `sieve` kept.
NativeFileRead ApplyNativeRead(NativeReadResult&& parsed, const NativeElementSieve& sieve, const QString& fileName,
                               Drawing& out, const NativeReadOptions& options) {
  NativeFileRead read;
  // The signature result is passed on even when the parse failed, along with its message.
  read.QzFileHan = parsed.signature;
  if (!parsed.archive) {
    read.result.message = parsed.error;
    return read;
  }
  NativeArchive& a = *parsed.archive;
  read.version = a.layout.version;

  // Up to here a failed read has left the drawing untouched. From here on it is overwritten, and a
  // broken picture entry can still end the read, so the drawing is usable only when the result is
  // ok.
  out.store.All_clear();
  if (options.takeComment) out.JwFile_Koment = a.comment;
  ApplyLayerBlock(a, out, options);

  std::copy_n(a.dimension.begin(), a.dimension.size(), read.records.dimension.bytes.begin());
  std::copy_n(a.command.begin(), a.command.size(), read.records.command.bytes.begin());
  std::copy_n(a.outlineText.begin(), a.outlineText.size(), read.records.outlineText.bytes.begin());
  // The panel modes are taken from older layouts alone; otherwise the record stays unset and
  // ApplyToSettings keeps the present modes.
  if (!a.layout.current() && a.layout.hasPanelState()) {
    PanelStateRec panel;
    std::copy_n(a.panelState.begin(), a.panelState.size(), panel.bytes.begin());
    read.records.panelState = panel;
  }
  FillTexturePaths textures = options.textures;
  // Only a current file replaces the paths from the options, and only then are they handed back
  // for the settings.
  if (a.layout.current()) {
    std::copy(a.textures.begin(), a.textures.end(), textures.begin());
    read.records.fillTextures = textures;
  }
  for (int g = 0; g < kGroups; ++g) {
    // Three paths per group, in group order: group 5 uses entries 15, 16 and 17.
    out.Betanuri[g].Filepath_d = textures[g * 3];
    out.Betanuri[g].filepath_e = textures[g * 3 + 1];
    out.Betanuri[g].filepath_f = textures[g * 3 + 2];
  }
  // The uncut names count only when the list is complete; otherwise the names come from the fixed
  // slots, where long ones are cut.
  out.names = a.wholeNames.size() == kGroups * kLayers + kGroups ? WholeLayerNames(a.wholeNames)
                                                                 : DecodeLayerNames(a.layerNames);

  // Checked and counted as they were read: the store takes the list over as it stands.
  out.store.Filedata_adopt(std::move(a.elements), sieve.intake());
  // Must come before ApplyPictures, which appends its own strings and indexes them behind the
  // file's; a later assignment would wipe them out.
  out.store.FStrList = a.strings;
  if (a.layout.hasPictures() && !ApplyPictures(a, out, options, fileName, read.result.message)) return read;
  if (a.layout.hasGrid()) {
    // Keeps the low byte of a 32-bit field: 257 becomes 1.
    out.grid.FGridview = static_cast<uint8_t>(a.grid.RGridview & 0xFF);
    out.grid.FGridType = a.grid.RGridType != 0;
    out.grid.Grd_x = a.grid.RGrd_x;
    out.grid.Grd_y = a.grid.RGrd_y;
    out.grid.Grd_kx = a.grid.RGrd_kx;
    out.grid.Grd_ky = a.grid.RGrd_ky;
    out.grid.Grd_Kakudo = a.grid.RGrd_Kakudo;
  }
  out.dxfOffset = {a.dxfOffsetX, a.dxfOffsetY};
  // Texts whose string the file lacks, and records refused above, are dropped with one message.
  out.store.Filedata_err_del();
  out.store.senmozikaku();
  read.result.ok = true;
  return read;
}

NativeFileRead CannotRead(const QString& fileName, const QString& reason) {
  NativeFileRead read;
  read.result.message = QStringLiteral("%1: ファイルを読めません（%2）").arg(QFileInfo(fileName).fileName(), reason);
  return read;
}

}  // namespace

NativeFileRead ReadNativeDrawing(const QByteArray& bytes, const QString& fileName, Drawing& out,
                                 const NativeReadOptions& options) {
  NativeElementSieve sieve = SieveFor(options);
  // The sieve does its work during this call, and the same one must go on to ApplyNativeRead,
  // because its counts belong to the elements it kept.
  NativeReadResult parsed = ReadNativeArchive(bytes, fileName, &sieve);
  return ApplyNativeRead(std::move(parsed), sieve, fileName, out, options);
}

NativeFileRead ReadNativeDrawingFile(const QString& fileName, Drawing& out, const NativeReadOptions& options) {
  RegularFileReader file;
  QString reason;
  // A file over the size limit is refused here, before anything is decoded.
  if (!file.open(fileName, kNativeMaxFileBytes, reason)) return CannotRead(fileName, reason);
  // Read piece by piece: the elements are decoded as the pieces arrive, and the file's bytes are
  // never held whole.
  // Each element is sifted and counted as it is decoded, so the store takes the list over as read.
  FileSource source(file);
  NativeElementSieve sieve = SieveFor(options);
  NativeReadResult parsed = ReadNativeArchive(source, fileName, kNativePieceBytes, &sieve);
  // If no byte arrived, the parser had nothing to judge, so a read failure is reported instead of
  // its own error.
  if (source.delivered() == 0) return CannotRead(fileName, QStringLiteral("読めません"));
  return ApplyNativeRead(std::move(parsed), sieve, fileName, out, options);
}

NativeEncodeResult EncodeNativeDrawing(const Drawing& d, const NativeProgramRecords& records, const QString& comment) {
  // The elements are written straight from the store, not copied into the archive.
  return EncodeNativeArchive(ArchiveOf(d, records, comment), d.store.Fdata);
}

DrawingFileResult Qz_Open(const QString& fileName, Drawing& out, bool jpgToBmp) {
  const NativeFileRead read = ReadNativeDrawingFile(fileName, out, NativeReadOptions::Main(jpgToBmp));
  // The settings change only after a successful read, so a failed open leaves them as they were.
  if (read.result.ok) read.records.ApplyToSettings();
  return read.result;
}

DrawingFileResult Qz_Open_view(const QString& fileName, Drawing& out) {
  // The records read along with the drawing are dropped, so viewing a file does not change the
  // program's settings.
  return ReadNativeDrawingFile(fileName, out, NativeReadOptions::View()).result;
}

DrawingFileResult Qz_save_bk(const QString& fileName, const Drawing& d) {
  DrawingFileResult result;
  const NativeEncodeResult encoded = EncodeNativeDrawing(d, NativeProgramRecords::FromSettings(), d.JwFile_Koment);
  // Encoding is complete before the file is touched, so a drawing that cannot be encoded leaves an
  // existing file as it is.
  if (!encoded.ok()) {
    result.message = QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), encoded.error);
    return result;
  }
  QString reason;
  if (!WriteFileAtomically(fileName, encoded.bytes, reason)) {
    result.message = QStringLiteral("%1: 保存できません（%2）").arg(fileName, reason);
    return result;
  }
  result.ok = true;
  return result;
}

DrawingFileResult Qz_save_open(const Drawing& src, Drawing& dst) {
  // The copy goes through the file form in memory, so it receives what a save and a reopen would
  // give. The comment written here is a fixed word that the read below is told not to take.
  const NativeEncodeResult encoded = EncodeNativeDrawing(src, NativeProgramRecords::FromSettings(), QStringLiteral("data"));
  if (!encoded.ok()) return DrawingFileResult{false, encoded.error};
  // The viewer's options apply, so elements on hidden layers do not reach the copy.
  NativeReadOptions options = NativeReadOptions::View();
  options.takeComment = false;
  return ReadNativeDrawing(encoded.bytes, QString(), dst, options).result;
}

}  // namespace kelvo
