// The bulk text editor (TFmemo1, "文字一括入力"): a modal window in which many lines of text are
// typed, loaded or calculated and then handed to the drawing as a table of texts. The editor never
// touches the drawing: on output it leaves its lines in the window's bulk text lines and closes;
// the special-text panel then writes them as a table.
#pragma once

#include "ui/panels/text/text_print_preview.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QToolButton;

namespace kelvo {

class DrawingViewPane;
class PanelHost;
class TComboCalc;
class TCombopiBox;

// The caption of the editor's window.
inline constexpr char16_t kBulkEditorCaption[] =
    u"文字一括入力 (左側の 読取専用エディターにテキストファイルを読込む場合はファイル開くを右クリックして下さい。)";
inline constexpr char16_t kBulkCalcNgMessage[] = u"判定にNGが有るか、０の結果が有ります。";

class TFmemo1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFmemo1(PanelHost& host, QWidget* parent = nullptr);
  ~TFmemo1() override;

  QString EditFileName;  // the text file last opened or saved; the panel keeps it between openings
  bool Yes_NO = false;   // closed by "図面に出力": the lines are to be placed

  QStringList Mae_list;  // the lines before the last "新規", "計算" or "変換"
  bool kei_han = false;  // Mae_list is what "元に戻す" brings back
  bool _uwagaki = false; // overwrite typing
  bool c_han = false;    // the viewer shows the current drawing
  bool t_han = false;    // the side editor is shown
  bool g_han = false;    // the clipboard picture is shown
  QString Mae_str, Ato_str;  // the last replacement's strings, offered again

  // Read and changed by the text print preview; kept in [memoset].
  TextPrintSettings print{4.0, 5.0, 5.0, 5.0, QString(), 11};
  double PrintMarginRight = 0.0;

  // Tool bar, left to right.
  QToolButton* ToolButton6;   // "新規"
  QToolButton* ToolButton1;   // "ファイルを開く" (right button: into the side editor)
  QToolButton* ToolButton2;   // "保存"
  QToolButton* ToolButton16;  // "印刷プレビュー"
  QToolButton* ToolButton29;  // "画面設定"
  QToolButton* ToolButton7;   // "閉じる"
  QToolButton* ToolButton3;   // "図面に出力"
  QToolButton* ToolButton11;  // "元に戻す"
  QToolButton* ToolButton15;  // "計算"
  QToolButton* ToolButton18;  // "登録文字"
  QToolButton* ToolButton12;  // "断面性能"
  QToolButton* ToolButton10;  // "貼付"
  QToolButton* ToolButton20;  // "ｸﾘｯﾌﾟ画像表示"
  QToolButton* ToolButton21;  // "図面表示"
  QToolButton* ToolButton24;  // "図面"
  QToolButton* ToolButton22;  // "editer表示"
  QToolButton* ToolButton4;   // "変換"
  // Settings row.
  TComboCalc* ComboCalc2;     // "行間隔"
  TComboCalc* ComboCalc1;     // "出力間隔:X方向"
  TComboCalc* ComboCalc3;     // "最大出行数"
  QComboBox* ComboBox1;       // "表示TAB幅"
  QComboBox* ComboBox2;       // "計算精度"
  QComboBox* ComboBox4;       // "丸め"
  QComboBox* ComboBox3;       // "出力文字NO"
  TCombopiBox* CombopiBox1;   // "基点"
  // Work area and status bar.
  QPlainTextEdit* Memo2;      // the read-only side editor
  DrawingViewPane* ScrollBox1;  // the clipboard picture or the viewer canvas
  QPlainTextEdit* Memo1;      // the editor
  QSplitter* Splitter1;
  QStatusBar* StatusBar1;
  QLabel* StatusPanels[3];    // -, "挿入"/"上書き", the hint and later the text picked in the viewer
  QMenu* PopupMenu1;          // the editor's menu

  // The editor's lines (a final line break ends the last line) and their replacement as one
  // step of the editor's own undo.
  QStringList Lines() const;
  void SetLines(const QStringList& lines);

  // The commands of the tool bar and the menu.
  void Shinki();                // "新規" / "クリア"
  void FileOpen(bool side);     // "ファイルを開く" into the editor or the side editor
  void FileSave();              // "保存"
  void PrintPreview();          // "印刷プレビュー": the lines as printed pages
  void ScreenSettings();        // "画面設定": the font of both editors
  void Tojiru();                // "閉じる"
  void Shutsuryoku();           // "図面に出力" / "出力"
  void Modosu();                // "元に戻す"
  void Keisan();                // "計算"
  void TourokuMozi();           // "登録文字" / "登録文字の挿入"
  void Haritsuke();             // "貼付" / "貼り付け"
  void PasteStatusText();       // "ステータスバーの文字を貼り付け"
  // The selection replaced by f(selection) and selected; nothing without a selection.
  void ConvertSelection(const std::function<QString(const QString&)>& f);
  void Henkan();                // "変換"
  void EditerHyouzi();          // "editer表示"
  void ClipGazou();             // "ｸﾘｯﾌﾟ画像表示" / "クリップ画像の表示"
  void ZumenHyouzi();           // "図面表示"
  void Zumen();                 // "図面"
  void ApplyTabWidth();         // "表示TAB幅" and "丸め" changed
  void ShowOverwriteState();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Stores the settings row and the lines in the window, as output and "閉じる" do.
  void StoreOutput(int32_t maxRowsDefault);
  void ReadMemoSet();
  void WriteMemoSet() const;
  void SideWidth(QWidget* side);
  void KeepView(const std::function<void()>& change);
  bool ReadTextFile(const QString& path, QPlainTextEdit* target);

  PanelHost& host;
  QString drawingFolder_;
  QString picked_;  // the text last picked in the viewer
  bool placed_ = false;
};

}  // namespace kelvo
