// TDansei1 ("断面性能"): the section catalogue. A tree of sizes on the left; the chosen size's
// dimensions, unit weight and section properties as text lines in a read-only memo; a small grid
// for the free sizes computed by "計算"; and "クリップコピー", which copies chosen lines.
#pragma once

#include "evaluators/section_catalogue.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvo {

class TCtrlGrid;

// The dialog's client size.
inline constexpr int kSectionCatalogueWidth = 813, kSectionCatalogueHeight = 545;

class TDansei1 : public QDialog {
  Q_OBJECT

 public:
  explicit TDansei1(QWidget* parent = nullptr);
  ~TDansei1() override;

  int32_t gen_ichi = 0;  // size code of the node last selected, 0 before the first
  int32_t clip_han = 0;  // copy kind set by the family that filled the memo
  bool ze_view = false;  // the rolled H listing adds its third section modulus [Ze]

  QTreeWidget* TreeView1;      // the catalogue tree; a node's size code is its Qt::UserRole data
  QPlainTextEdit* Memo1;       // the listing
  QGroupBox* GroupBox1;        // "任意サイズ入力"
  TCtrlGrid* CtrlGrid1;        // titles (row 0) and the free-size input (row 1), five columns
  QPushButton* Button3;        // "計算"
  QPushButton* Button4;        // "クリア"
  QGroupBox* RadioGroup1;      // "クリップコピー出力"
  QButtonGroup* RadioItems1;   // its items 0 "断面性能", 1 "重量", 2 "全て"
  QPushButton* Button2;        // "クリップコピー"
  QPushButton* Button1;        // "閉じる"

  // The family that answered the last selection; nothing when none did.
  std::optional<CatalogueFamily> answeredBy;

  // The memo's lines (none when it is empty).
  QStringList MemoLines() const;
  // What selecting a node of size `code` does (the node let through): the radio captions set
  // back, the grid emptied, the input disabled, and the families asked in their order.
  void SelectCode(int code);
  // The tree item of size code `code`; nullptr when no leaf has it.
  QTreeWidgetItem* ItemOfCode(int code) const;

  // Family handlers: true when the code is theirs and the memo shows it.
  bool ShowHSection(int code);
  bool ShowLightH(int code);
  bool ShowSquarePipe(int code);
  bool ShowRectPipe(int code);
  bool ShowBCRBCP(int code);
  bool ShowRoundPipe(int code);
  bool ShowLipChannel(int code);
  bool ShowEqualAngle(int code);
  bool ShowUnequalAngle(int code);
  bool ShowChannel(int code);
  bool ShowIBeam(int code);
  bool ShowCTSection(int code);
  bool ShowFlatBar(int code);
  bool ShowRebar(int code);           // copy kind 1
  bool ShowRoundBar(int code);
  bool ShowAnchorBoltABR(int code);   // copy kind 2, choices "ABR490" and "ABR400"
  bool ShowAnchorBoltBM(int code);    // copy kind 3, choices "BM490" and "ABM400"
  bool ShowSteelPipePile(int code);
  bool ShowPhcPile(int code);
  // Free-size handlers, asked by "計算" (and the last two on selection too): true when
  // `gen_ichi` is theirs.
  bool CalcBuiltUpH();
  bool CalcBoxPipe();
  bool CalcRectangle();
  bool CalcCircle();
  bool CalcPhcPile();
  bool CalcSteelPipePile();

  // Whether the selection may move to a node of size code `code`: groups and the empty top nodes
  // (code 0) are refused.
  bool TreeView1Changing(int code) const;
  void TreeView1Change();
  void Button1Click();  // "閉じる"
  void Button2Click();  // "クリップコピー"
  void Button3Click();  // "計算"
  void Button4Click();  // "クリア"
  void FormDblClick();  // ze_view on, for the rest of the dialog's life

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  bool Ask(CatalogueFamily family, int code);
  void ShowLines(const QStringList& lines);
  // Names the first two copy choices, unless the first already reads `first`.
  void NameCopyChoices(const QString& first, const QString& second);
  // The free-size input: titles in row 0 and the input enabled.
  void OpenInput(const QStringList& titles);
  QString InputCell(int col) const;
};

// Opens the catalogue modally, owned by `owner`, with its top left at `at` or, without one, centred
// on `owner`'s main window, and frees it when it closes. Nothing passes either way.
void OpenSectionCatalogue(QWidget* owner, std::optional<QPoint> at = std::nullopt);

}  // namespace kelvo
