// Builds native drawing files byte by byte for tests, straight from the format's section tables
// and independent of the program's writer, and the same small drawing as a Drawing.
#pragma once

#include "drawing/drawing.h"
#include "settings/shared_records.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kelvo::test {

class NativeBytes {
 public:
  NativeBytes& u8(uint8_t v);
  NativeBytes& u16(uint16_t v);
  NativeBytes& i16(int16_t v) { return u16(static_cast<uint16_t>(v)); }
  NativeBytes& u32(uint32_t v);
  NativeBytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  NativeBytes& f32(float v);
  NativeBytes& f64(double v);
  NativeBytes& zeros(int n);
  NativeBytes& raw(const QByteArray& b);
  NativeBytes& ansi(const QByteArray& text);   // 16-bit count with the NUL, text, NUL
  NativeBytes& wide(const QString& text);      // 16-bit count of bytes with the NUL character
  NativeBytes& longWide(const QString& text);  // the same with a 32-bit count
  const QByteArray& bytes() const { return b_; }
  qsizetype size() const { return b_.size(); }

 private:
  QByteArray b_;
};

// Where each section of a built file starts (and where the file ends).
struct NativeSections {
  qsizetype comment = 0, layerBlock = 0, settingsBlock = 0, elementBlock = 0, stringBlock = 0,
            pictureBlock = -1, gridBlock = -1, end = 0;
};

// The small test drawing's file in the layout of `version` (for example "4.10", "4.0", "3.17",
// "1.30", "1.0"), written from the section tables: one line, text, arc and point, two strings,
// the picture entries given, every style and pen value set by a formula.
QByteArray SmallNativeFile(const QByteArray& version, NativeSections* sections = nullptr,
                           const QStringList& pictures = {});

// The drawing a current-layout small file holds (with a solid triangle, which files leave out),
// and the program records it was written with.
void FillSmallDrawing(Drawing& d);
void FillSmallRecords(DimensionSettingsRec& dimension, CommandSettingsRec& command, OutlineTextSettingsRec& outline,
                      FillTexturePaths& textures);

// The formulas of the small drawing's values.
namespace small {
inline double Scale(int g) { return 1 + 5 * g; }
inline uint8_t ReadCheck(int i) { return static_cast<uint8_t>(i % 3); }
inline uint8_t LayerState(int i) { return static_cast<uint8_t>((i + 1) % 3); }
inline uint8_t WriteLayer(int g) { return static_cast<uint8_t>(15 - g); }
inline uint8_t GroupState(int g) { return static_cast<uint8_t>(g % 3); }
inline uint16_t Haba(int n) { return static_cast<uint16_t>(20 + n); }
inline uint16_t Takasa(int n) { return static_cast<uint16_t>(30 + n); }
inline int16_t Pitch(int n) { return static_cast<int16_t>(n - 30); }
inline uint32_t Col(int n) { return 0x010000u * n + 1; }
inline uint32_t Pcol(int n) { return 0x000100u * n + 2; }
inline uint32_t PBcol(int n) { return static_cast<uint32_t>(n) + 3; }
inline QString FontName(int n) { return n % 2 ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("Arial"); }
inline QString PrinterFontName(int n) { return n % 3 ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("Courier"); }
inline uint16_t Futosa(int n) { return static_cast<uint16_t>(400 + n); }
inline uint32_t PenColor(int n) { return 0x00100000u + n; }
inline uint8_t PenWidth(int n) { return static_cast<uint8_t>(n % 7); }
inline float Tenkei(int n) { return 0.25f * n; }
inline uint32_t PrDot(int n) { return 0x00200000u + n; }
inline uint32_t FillColour(int g, int k) { return 0x1000u * g + k; }
inline uint8_t FillKind(int g, int k) { return static_cast<uint8_t>(g + k); }
inline int32_t Senpitch(int i, int k) { return i == 0 && k == 0 ? 1 : i * 4 + k; }
inline double PrSenpitch(int i, int k) { return i == 0 && k == 0 ? 1.0 : i * 0.5 + k * 0.125; }
inline constexpr uint32_t kBackground = 0x00332211;
inline QString Texture(int i) { return i % 5 == 0 ? QStringLiteral("テクスチャ%1.png").arg(i) : QString(); }
inline QString LayerName(int i) { return i % 17 == 0 ? QStringLiteral("壁%1").arg(i) : QString(); }
inline QString GroupName(int g) { return QStringLiteral("グループ%1").arg(g); }
inline QString Comment() { return QStringLiteral("小さな図面 comment"); }
inline QStringList Strings() { return {QStringLiteral("日本語の文字"), QStringLiteral("second")}; }
}  // namespace small

}  // namespace kelvo::test
