// TFKozoz1, the RC frame diagram form "ラ－メン図作成": a beam between two columns or a column
// between two floors with its bars, anchorages, stirrups or hoops and labels, handed to the
// canvas's copy buffer for placing with one click.
#pragma once

#include "calc_objects/figures/rc_frame_diagram.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace kelvo {

class TcadBox;
class TComboCalc;
class TMColorBox;

class TFKozoz1 : public QDialog {
  Q_OBJECT

 public:
  // FormCreate: the canvas's command is cancelled and the copy-buffer placing state set with an
  // empty buffer; `iniFile` the dialog settings file, read and written only when `writable`.
  TFKozoz1(TcadBox& box, const QString& iniFile, bool writable, QWidget* parent = nullptr);

  double _Scale = 1;  // the write group's scale, taken at OK

  // Pages: 0 "出力設定", 1 "RC梁", 2 "RC柱".
  QTabWidget* PageControl1;

  // ---- "出力設定": colour and layer of each element class, text styles, anchorage factors.
  TMColorBox *GSyucol, *Gstcol, *Ghikiscol, *Ghikitcol, *Gcutcol, *GLocol;
  QComboBox *Gsyulay, *GstLay, *GHikislay, *GHikitlay, *Gcutlay, *GLolay, *Gmozilay;
  QComboBox* GfgoMNo;  // style of the member mark, "1".."10"
  QComboBox* GMno;     // style of every other text
  TComboCalc *GTeiL1, *GTeiL2, *Gteir, *Gyocyo1, *Gyocyo2;

  // ---- "RC梁"
  QComboBox* Gfgo;      // mark
  QComboBox* Gsyukin;   // main bar diameter number
  TComboCalc* Gkaburi;  // cover
  QComboBox* Gharakin;  // web bars
  QComboBox* Gteitype;  // anchorage type 0..6
  // Top row 1 (left, centre, right), top row 2, bottom row 1, bottom row 2: GLhon1, GChon1,
  // GRhon1, GLhon2 .. GRhon4.
  std::array<QComboBox*, 12> GCounts{};
  QComboBox* Gstkei;    // stirrup bar
  QComboBox* Gstpitch;  // stirrup pitch
  TComboCalc *GSei, *GSpn, *GHhaba, *GstModori;  // depth, clear span, column width, first stirrup
  QPushButton* SpeedButton1;  // "ＯＫ"
  QPushButton* SpeedButton2;  // "ｷｬﾝｾﾙ"

  // ---- "RC柱"
  QComboBox* Cfgo;
  QComboBox* Csyukin;
  QComboBox* Ckaburi;
  QCheckBox* sphoop;  // "ｽﾊﾟｲﾗﾙﾌ-ﾌﾟ"
  QComboBox *Cuhon, *Cukazu, *Cdhon, *Cdkazu;  // head bars and middle rows, foot bars and middle rows
  QComboBox* Choopkei;
  QComboBox* CHpitch;
  TComboCalc *Cspn, *CHmodori, *Csei;  // clear height, first hoop, column width
  QPushButton* SpeedButton4;  // "OK"
  QPushButton* SpeedButton5;  // "ｷｬﾝｾﾙ"

  // The page's values with their fallbacks, as the builders receive them.
  RcBeamInput BeamValues() const;
  RcColumnInput ColumnValues() const;
  RcFramePens Pens() const;
  RcFrameTexts Texts() const;
  // The builders: the page's diagram into `d`; false (with d.error) when it would be too large.
  bool BuildBeam(TRcFrameDiagram& d) const;
  bool BuildColumn(TRcFrameDiagram& d) const;
  // OK of the beam (true) or column page.
  void OkClick(bool beam);
  // The diagram into the copy buffer with layer mode `mode`, ready for one click.
  void HandToCanvas(const TRcFrameDiagram& d, uint8_t mode);
  void LoadKakouzu();
  void SaveKakouzu();

 private:
  void BuildOutputPage(QWidget* page);
  void BuildBeamPage(QWidget* page);
  void BuildColumnPage(QWidget* page);

  TcadBox& box_;
  QString iniFile_;
  bool writable_;
};

}  // namespace kelvo
