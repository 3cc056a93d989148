// The bulk text editor: the tool bar and its menu, the output settings row, the side editor, the
// clipboard picture and the viewer, files, the calculation sheet, registered strings, width and
// case conversions, replace and undo, and the [memoset] keys of the dialog settings file.
#include "ui/panels/text/bulk_input_editor.h"

#include "canvas/cad_box.h"
#include "canvas/commands/calc_notices.h"
#include "evaluators/calculation_sheet.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "platform/text_file.h"
#include "platform/charset.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "text/string_replace.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/cmq_forms.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/drawing_view_pane.h"
#include "ui/panels/text/registered_strings.h"
#include "ui/panels/text/registered_strings_dialog.h"
#include "ui/panels/calculators/section_catalogue_dialog.h"
#include "ui/panels/text/string_replace_dialog.h"
#include "ui/panels/text/text_print_preview.h"
#include "ui/panels/text/text_input_edits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Edits free text in Memo1 and hands its lines to the host, which also supplies them at the next
// opening. The constructor fills the controls from the settings; StoreOutput writes them back for
// the output and close buttons, and Yes_NO tells the caller whether there is text to place. Clear,
// calculation and replace save the lines in Mae_list and set `kei_han`, which sends the next undo
// there instead of to Memo1's own history. The area left of Memo1 shows a second text, a drawing
// or a picture, tracked by `t_han`, `c_han` and `g_han`. Fonts and print margins are read at
// construction and written in the destructor.
constexpr int64_t kMaxTextFileBytes = 64 * 1024 * 1024;
const QString kMemoSet = QStringLiteral("memoset");
const QString kDefaultFont = QStringLiteral("ＭＳ ゴシック");
constexpr int kDefaultFontSize = 11;
// The settings store the index into this list, not the width, so reordering it would change what
// saved choices mean. ApplyTabWidth reads the number from the entry's text.
const char* const kTabWidths[] = {"8", "12", "16", "18", "20", "24", "28"};
const char* const kRowSpacings[] = {"3", "3.5", "4", "4.5", "5", "5.5", "6", "6.5",
                                    "7", "0", "-0.5", "-1", "-1.5", "-2", "-2.5", "-3"};
// The index is passed to the calculation as the digits choice and saved in the settings: entry 2,
// "0.00", is choice 2. New entries can't go in between.
const char* const kDigits[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"};
const QString kOpenFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ S-JIS or UTF-8-BOM付(txt) (*.txt);;ﾃｷｽﾄﾌｧｲﾙ UTF-8(txt) (*.txt)");
const QString kSaveFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ UTF-8 　BOM付(.txt) (*.txt)");
const QString kDrawingFilter = QStringLiteral("Kelvoファイル (*.kdv)");

// A font size the page setup offers; anything else is a hand edit and gives the default.
int FontSize(int v) { return v >= 5 && v <= 72 ? v : kDefaultFontSize; }

// The lines of a text: a final line break ends the last line rather than starting another.
QStringList TextLines(const QString& text) {
  // split() would give one empty line for an empty text; callers expect no line at all.
  if (text.isEmpty()) return {};
  QStringList lines = text.split(u'\n');
  // Removes one empty piece only: "a\nb\n" gives a, b, while "a\n\n" keeps its blank second line.
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The selection of a plain text editor with its paragraph separators as line feeds.
QString SelectionText(const QPlainTextEdit* edit) {
  QString s = edit->textCursor().selectedText();
  // Qt joins selected lines with U+2029, while the callers split at or insert line feeds. One
  // character replaces one, so the length still matches the document positions.
  s.replace(QChar::ParagraphSeparator, u'\n');
  return s;
}

}  // namespace

TFmemo1::TFmemo1(PanelHost& host, QWidget* parent) : QDialog(parent), host(host) {
  setWindowTitle(QString::fromUtf16(kBulkEditorCaption));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(1);
  const auto tool = [this, tools](const char16_t* caption, const char16_t* hint) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf16(caption));
    if (hint) b->setToolTip(QString::fromUtf16(hint));
    tools->addWidget(b);
    return b;
  };
  ToolButton6 = tool(u"新規", nullptr);
  ToolButton1 = tool(u"開く", u"ファイルを開く");
  ToolButton2 = tool(u"保存", nullptr);
  ToolButton16 = tool(u"印刷プレビュー", nullptr);
  ToolButton29 = tool(u"画面設定", nullptr);
  ToolButton7 = tool(u"閉じる", nullptr);
  ToolButton3 = tool(u"図面に出力", nullptr);
  ToolButton11 = tool(u"元に戻す", nullptr);
  ToolButton15 = tool(u"　計算　", nullptr);
  ToolButton18 = tool(u"登録文字", nullptr);
  ToolButton12 = tool(u"断面性能", nullptr);
  ToolButton10 = tool(u"  貼付  ", nullptr);
  ToolButton20 = tool(u"ｸﾘｯﾌﾟ画像表示", nullptr);
  ToolButton21 = tool(u"図面表示", nullptr);
  ToolButton24 = tool(u"図面", nullptr);
  ToolButton22 = tool(u"editer表示", nullptr);
  ToolButton4 = tool(u"変換", nullptr);
  tools->addStretch();
  outer->addLayout(tools);

  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  const auto label = [this, row](const char16_t* text) { row->addWidget(new QLabel(QString::fromUtf16(text), this)); };
  const auto valueBox = [this, row](bool negative, bool whole, int width) {
    auto* b = new TComboCalc(this);
    b->setMainasu(negative);
    b->setSeisu(whole);
    b->setFixedWidth(width);
    row->addWidget(b);
    return b;
  };
  label(u"行間隔");
  // The only value box that takes negative and fractional numbers, as its list entries such as
  // -0.5 need.
  ComboCalc2 = valueBox(true, false, 64);
  for (const char* s : kRowSpacings) ComboCalc2->addItem(QString::fromLatin1(s));
  label(u"出力間隔:X方向");
  ComboCalc1 = valueBox(false, true, 64);
  label(u"最大出行数");
  ComboCalc3 = valueBox(false, true, 64);
  label(u"表示TAB幅");
  ComboBox1 = new QComboBox(this);
  for (const char* s : kTabWidths) ComboBox1->addItem(QString::fromLatin1(s));
  row->addWidget(ComboBox1);
  label(u"計算精度");
  ComboBox2 = new QComboBox(this);
  for (const char* s : kDigits) ComboBox2->addItem(QString::fromLatin1(s));
  row->addWidget(ComboBox2);
  label(u"丸め");
  ComboBox4 = new QComboBox(this);
  ComboBox4->addItems({QStringLiteral("切り上げ"), QStringLiteral("切り捨て")});
  row->addWidget(ComboBox4);
  label(u"出力文字NO");
  ComboBox3 = new QComboBox(this);
  ComboBox3->view()->setMinimumWidth(250);
  row->addWidget(ComboBox3);
  label(u"基点");
  CombopiBox1 = new TCombopiBox(this);
  row->addWidget(CombopiBox1);
  row->addStretch();
  outer->addLayout(row);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Memo2 = new QPlainTextEdit(Splitter1);
  Memo2->setReadOnly(true);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2->hide();
  ScrollBox1 = new DrawingViewPane(&host.PanelCanvas(), Splitter1);
  ScrollBox1->hide();
  ScrollBox1->OnTextPicked = [this](const QString& text) {
    picked_ = text;
    StatusPanels[2]->setText(text);
  };
  Memo1 = new QPlainTextEdit(Splitter1);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: black; }"));
  for (QPlainTextEdit* m : {Memo1, Memo2}) m->document()->setDocumentMargin(4);
  Splitter1->addWidget(Memo2);
  Splitter1->addWidget(ScrollBox1);
  Splitter1->addWidget(Memo1);
  // Index 2 is Memo1, through the order of the addWidget calls above; SideWidth relies on the same
  // order.
  Splitter1->setStretchFactor(2, 1);
  outer->addWidget(Splitter1, 1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  const int widths[3] = {250, 50, 250};
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = new QLabel(StatusBar1);
    StatusPanels[i]->setMinimumWidth(widths[i]);
    StatusBar1->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  StatusPanels[2]->setText(QStringLiteral("「&」を含む行は印刷時に「&」の位置で改行します。"));
  outer->addWidget(StatusBar1);

  PopupMenu1 = new QMenu(this);
  const auto item = [this](const char16_t* text, auto f) {
    return PopupMenu1->addAction(QString::fromUtf16(text), this, f);
  };
  item(u"計算", [this] { Keisan(); });
  item(u"登録文字の挿入", [this] { TourokuMozi(); });
  item(u"断面性能を開く", [this] { OpenSectionCatalogue(this); });
  // The CMQ table form is reached from here alone; it keeps nothing between openings.
  item(u"応力の計算", [this] {
    TFcmq2 form(this);
    dialogs().modal(form);
  });
  item(u"クリップ画像の表示", [this] { ClipGazou(); });
  PopupMenu1->addSeparator();
  item(u"全て選択", [this] { Memo1->selectAll(); });
  item(u"コピー", [this] { Memo1->copy(); });
  item(u"貼り付け", [this] { Haritsuke(); });
  item(u"ステータスバーの文字を貼り付け", [this] { PasteStatusText(); });
  item(u"切り取り", [this] { Memo1->cut(); });
  item(u"元に戻す", [this] { Modosu(); });
  item(u"クリア", [this] { Shinki(); });
  PopupMenu1->addSeparator();
  item(u"全角→半角", [this] { ConvertSelection(ToHalfWidthForm); });
  item(u"半角→全角", [this] { ConvertSelection(ToFullWidthForm); });
  PopupMenu1->addSeparator();
  item(u"大文字→小文字", [this] { ConvertSelection([](const QString& s) { return CaseChanged(s, true); }); });
  item(u"小文字→大文字", [this] { ConvertSelection([](const QString& s) { return CaseChanged(s, false); }); });
  PopupMenu1->addSeparator();
  item(u"出力", [this] { Shutsuryoku(); });
  item(u"閉じる", [this] { Tojiru(); });
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });

  connect(ToolButton6, &QToolButton::clicked, this, &TFmemo1::Shinki);
  connect(ToolButton1, &QToolButton::clicked, this, [this] { FileOpen(false); });
  // clicked() comes from the left button only; the right button, which opens a file into the side
  // text, is caught in eventFilter.
  ToolButton1->installEventFilter(this);
  connect(ToolButton2, &QToolButton::clicked, this, &TFmemo1::FileSave);
  connect(ToolButton16, &QToolButton::clicked, this, &TFmemo1::PrintPreview);
  connect(ToolButton29, &QToolButton::clicked, this, &TFmemo1::ScreenSettings);
  connect(ToolButton7, &QToolButton::clicked, this, &TFmemo1::Tojiru);
  connect(ToolButton3, &QToolButton::clicked, this, &TFmemo1::Shutsuryoku);
  connect(ToolButton11, &QToolButton::clicked, this, &TFmemo1::Modosu);
  connect(ToolButton15, &QToolButton::clicked, this, &TFmemo1::Keisan);
  connect(ToolButton18, &QToolButton::clicked, this, &TFmemo1::TourokuMozi);
  connect(ToolButton12, &QToolButton::clicked, this, [this] { OpenSectionCatalogue(this); });
  connect(ToolButton10, &QToolButton::clicked, this, &TFmemo1::Haritsuke);
  connect(ToolButton20, &QToolButton::clicked, this, &TFmemo1::ClipGazou);
  connect(ToolButton21, &QToolButton::clicked, this, &TFmemo1::ZumenHyouzi);
  connect(ToolButton24, &QToolButton::clicked, this, &TFmemo1::Zumen);
  connect(ToolButton22, &QToolButton::clicked, this, &TFmemo1::EditerHyouzi);
  connect(ToolButton4, &QToolButton::clicked, this, &TFmemo1::Henkan);
  // The rounding box shares the tab width's handler, so a change of either resets the column
  // spacing to the tab width.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ApplyTabWidth(); });
  connect(ComboBox4, qOverload<int>(&QComboBox::activated), this, [this] { ApplyTabWidth(); });
  // activated() is sent for a user's choice only, so filling the boxes further down writes nothing
  // to the settings. Styles count from 1 and the list from 0: the first entry stores 1.
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    settings().textOutput.OutputTextStyle = i + 1;
    Memo1->setFocus();
  });
  connect(CombopiBox1, qOverload<int>(&QComboBox::activated), this,
          [](int i) { settings().drawingOptions.BulkBasePoint = TextKitenOfBoxIndex(i); });
  connect(CombopiBox1, &TCombopiBox::QubuClick, this, [this](QObject*) {
    // An answer outside 0 to 8 leaves the box as it is.
    const KitenChoice c = RunKitenPicker(this, CombopiBox1->currentIndex(), false);
    if (c.KitenNo >= 0 && c.KitenNo <= 8) CombopiBox1->setCurrentIndex(c.KitenNo);
    // setCurrentIndex() doesn't send activated(), so the setting has to be written here as well.
    // It holds the converted number, not the box index.
    settings().drawingOptions.BulkBasePoint = TextKitenOfBoxIndex(CombopiBox1->currentIndex());
    Memo1->setFocus();
  });
  Memo1->installEventFilter(this);
  // Keys arrive at the editor itself but mouse and wheel events at its viewport, so the filter has
  // to sit on both.
  Memo1->viewport()->installEventFilter(this);

  // Opening: the output styles of the canvas, the remembered lines and settings.
  TcadBox& canvas = host.PanelCanvas();
  // Style numbers run from 1 to 60, so element i of the array becomes list entry i - 1. Sizes are
  // stored in tenths: 35 is listed as 3.5.
  for (int i = 1; i <= 60; ++i) {
    const Rmoziretu2& st = canvas.FMyMoziRetu()[static_cast<size_t>(i)];
    ComboBox3->addItem(Format(QStringLiteral("%-4d  W=%-3.1f  H=%-3.1f  間隔=%-3.1fmm%s"),
                              {int64_t{i}, st.Haba / 10.0, st.takasa / 10.0, st.Pitch / 10.0, QString()}));
  }
  ComboBox3->setCurrentIndex(std::clamp<int>(canvas.FMozi_No, 1, 60) - 1);
  if (!host.BulkTextLines().isEmpty()) Memo1->setPlainText(host.BulkTextLines().join(u'\n'));
  const TextOutputSettingsRec& out = settings().textOutput;
  for (auto [box, text] : {std::pair{ComboCalc2, FormatG(out.RowSpacing)}, std::pair{ComboCalc1, FormatG(out.ColumnSpacing)},
                           std::pair{ComboCalc3, QString::number(out.MaxRows)}}) {
    box->setEditText(text);
    box->Atai_Set();
  }
  // Stored choices beyond the end of a list fall back to its last entry, so 9 gives index 6 here.
  ComboBox1->setCurrentIndex(std::min<int>(out.TabWidthChoice, 6));
  ComboBox2->setCurrentIndex(std::min<int>(out.DigitsChoice, 7));
  // This comes after the canvas's own style was selected above, so the saved style decides what
  // the box shows.
  ComboBox3->setCurrentIndex(std::clamp(out.OutputTextStyle, 1, 60) - 1);
  ComboBox4->setCurrentIndex(std::min<int>(out.RoundingChoice, 1));
  // Reads the width from ComboBox1's text, so it has to follow the restored index.
  ApplyTabWidth();
  const uint8_t base = settings().drawingOptions.BulkBasePoint;
  // A stored number above 8 has no entry, and the box keeps its initial one.
  if (base <= 8) CombopiBox1->setCurrentIndex(BoxIndexOfTextKiten(base));
  ShowOverwriteState();
  ReadMemoSet();
  Memo1->setFocus();
}

TFmemo1::~TFmemo1() {
  ScrollBox1->ClearViewer();
  // Reads the font from Memo1, which is still alive here because Qt deletes child widgets only in
  // the base destructor.
  WriteMemoSet();
}

QStringList TFmemo1::Lines() const { return TextLines(Memo1->toPlainText()); }

// Replaces the text through a cursor, since setPlainText() would clear the undo history. The edit
// block makes removal and insertion one undo step, and an empty list simply leaves an empty
// document.
void TFmemo1::SetLines(const QStringList& lines) {
  QTextCursor c(Memo1->document());
  c.beginEditBlock();
  c.select(QTextCursor::Document);
  c.insertText(lines.join(u'\n'));
  c.endEditBlock();
}

// Without a program folder the built-in font and the print values already in `print` are used.
// Otherwise each key has its own default, so a file that lacks some of them still gives a complete
// set.
void TFmemo1::ReadMemoSet() {
  QString name = kDefaultFont;
  int size = kDefaultFontSize;
  print.Pf_name = kDefaultFont;
  const QString folder = host.ProgramFolder();
  if (!folder.isEmpty()) {
    const MemIniFile ini(DialogSettingsFileName(folder));
    name = ini.ReadString(kMemoSet, QStringLiteral("gF_Name"), kDefaultFont);
    // A size outside 5 to 72 isn't clamped but replaced by the default: 200 gives 11.
    size = FontSize(ini.ReadInteger(kMemoSet, QStringLiteral("gF_size"), kDefaultFontSize));
    print.Pf_name = ini.ReadString(kMemoSet, QStringLiteral("pF_Name"), kDefaultFont);
    print.Pf_size = FontSize(ini.ReadInteger(kMemoSet, QStringLiteral("pF_size"), kDefaultFontSize));
    print.pgyokan = ini.ReadFloat(kMemoSet, QStringLiteral("pgyokan"), 4.0);
    print.hidari_aki = ini.ReadFloat(kMemoSet, QStringLiteral("hidari_aki"), 5.0);
    print.zyobu_aki = ini.ReadFloat(kMemoSet, QStringLiteral("zyobu_aki"), 5.0);
    print.kabu_aki = ini.ReadFloat(kMemoSet, QStringLiteral("kabu_aki"), 5.0);
    PrintMarginRight = ini.ReadFloat(kMemoSet, QStringLiteral("migi_aki"), 0.0);
  }
  QFont font(name.isEmpty() ? kDefaultFont : name);
  font.setPointSize(size);
  Memo1->setFont(font);
  Memo2->setFont(font);
}

// Writes only when the program folder is known and writable; otherwise the settings last as long
// as the dialog.
void TFmemo1::WriteMemoSet() const {
  const QString folder = host.ProgramFolder();
  if (folder.isEmpty() || !host.ProgramFolderWritable()) return;
  MemIniFile ini(DialogSettingsFileName(folder));
  // A file that exists but cannot be read is left as it is rather than replaced by these keys.
  if (ini.LoadFailed()) return;
  ini.WriteString(kMemoSet, QStringLiteral("gF_Name"), Memo1->font().family());
  // The font was set with setPointSize(), so this is a real size; a font set in pixels would
  // report -1.
  ini.WriteInteger(kMemoSet, QStringLiteral("gF_size"), Memo1->font().pointSize());
  ini.WriteString(kMemoSet, QStringLiteral("pF_Name"), print.Pf_name);
  ini.WriteInteger(kMemoSet, QStringLiteral("pF_size"), print.Pf_size);
  ini.WriteFloat(kMemoSet, QStringLiteral("pgyokan"), print.pgyokan);
  ini.WriteFloat(kMemoSet, QStringLiteral("hidari_aki"), print.hidari_aki);
  ini.WriteFloat(kMemoSet, QStringLiteral("zyobu_aki"), print.zyobu_aki);
  ini.WriteFloat(kMemoSet, QStringLiteral("kabu_aki"), print.kabu_aki);
  ini.WriteFloat(kMemoSet, QStringLiteral("migi_aki"), PrintMarginRight);
  ini.UpdateFile();
}

void TFmemo1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (placed_) return;
  placed_ = true;
  // The parent may be a widget inside the main window, so its top-level window supplies the
  // geometry. This happens at the first show only, and later shows keep the user's placement.
  if (const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) setGeometry(main->geometry());
  Memo1->setFocus();
}

// Shared by the output and close buttons, which differ in the row limit used when its box holds no
// valid number. Besides the settings it replaces the host's remembered lines and sets Yes_NO.
void TFmemo1::StoreOutput(int32_t maxRowsDefault) {
  TextOutputSettingsRec& out = settings().textOutput;
  // A box whose text isn't a number gives 20 for the column spacing and 5 for the row spacing.
  out.ColumnSpacing = StrToFloatDef(ComboCalc1->currentText(), 20.0);
  out.RowSpacing = StrToFloatDef(ComboCalc2->currentText(), 5.0);
  host.PanelCanvas().FMozi_No = static_cast<uint8_t>(ComboBox3->currentIndex() + 1);
  int64_t rows = 0;
  // The range is checked on the 64-bit value before narrowing: 5000000000 parses as a number but
  // takes the default instead of being cut to another value.
  out.MaxRows = TryStrToInt(ComboCalc3->currentText(), rows) && rows >= INT32_MIN && rows <= INT32_MAX
                    ? static_cast<int32_t>(rows)
                    : maxRowsDefault;
  out.TabWidthChoice = static_cast<uint8_t>(ComboBox1->currentIndex());
  out.DigitsChoice = static_cast<uint8_t>(ComboBox2->currentIndex());
  out.RoundingChoice = static_cast<uint8_t>(ComboBox4->currentIndex());
  out.OutputTextStyle = ComboBox3->currentIndex() + 1;
  QStringList& lines = host.BulkTextLines();
  // Cleared before the test for an empty document, so an emptied editor also empties what the host
  // remembers, and Yes_NO stays false.
  lines.clear();
  Yes_NO = false;
  if (Memo1->document()->isEmpty()) return;
  // With a selection only that part is handed over: " a ", a blank line and "b" become a, b.
  // Without one, the lines keep their spaces and blank lines keep their place.
  if (Memo1->textCursor().hasSelection()) {
    // A selection hands over its non-empty lines, trimmed.
    for (const QString& piece : SelectionText(Memo1).split(u'\n')) {
      const QString t = Trim(piece);
      if (!t.isEmpty()) lines.append(t);
    }
  } else {
    lines = Lines();
  }
  Yes_NO = true;
}

void TFmemo1::Shutsuryoku() {
  StoreOutput(500);
  accept();
}

void TFmemo1::PrintPreview() {
  // Splits the text directly instead of calling Lines(), so a final line break reaches the preview
  // as an empty last line.
  TPreview1::Run(this, Memo1->toPlainText().split(u'\n'), print);
}

void TFmemo1::ScreenSettings() {
  TextPrintSettings shown = print;  // the screen page leaves the print settings as they are
  TextScreenFont screen{Memo1->font().family(), Memo1->font().pointSize()};
  if (!TFgset1::Run(this, TFgset1::Page::Screen, shown, screen)) return;
  QFont font(screen.name);
  font.setPointSize(screen.size);
  // Both texts share one font. WriteMemoSet takes it from Memo1 when the dialog is destroyed, so
  // nothing is saved here.
  Memo1->setFont(font);
  Memo2->setFont(font);
}

void TFmemo1::Tojiru() {
  StoreOutput(150);
  // StoreOutput has just set this to true if there was text. Closing ends with accept() just like
  // output does, so Yes_NO is what tells the caller the two apart.
  Yes_NO = false;
  accept();
}

// The saved lines let the undo button bring the cleared text back. EditFileName stays, so the next
// save still offers the same name.
void TFmemo1::Shinki() {
  Mae_list = Lines();
  kei_han = true;
  SetLines({});
}

bool TFmemo1::ReadTextFile(const QString& path, QPlainTextEdit* target) {
  // The target is emptied before reading, so a failed read leaves it empty rather than showing the
  // previous file.
  target->clear();
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(path, kMaxTextFileBytes, bytes, reason)) {
    // An empty file is an empty text, not a failure.
    const QFileInfo info(path);
    if (info.isFile() && info.size() == 0) return true;
    ShowMessage(QStringLiteral("%1\r\n%2").arg(path, reason));
    return false;
  }
  // A byte-order mark decides; without one UTF-8 is tried first, then the Japanese code page.
  QString text = DecodeTextFile(bytes, true);
  // Pairs go first: "a\r\nb" becomes "a\nb", whereas replacing single carriage returns first would
  // turn the pair into two line breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  target->setPlainText(text);
  return true;
}

void TFmemo1::FileOpen(bool side) {
  const std::optional<QString> path =
      dialogs().fileName(false, QStringLiteral("ファイルを開く"), kOpenFilter, EditFileName);
  if (!path || path->isEmpty()) return;
  ReadTextFile(*path, side ? Memo2 : Memo1);
  EditFileName = *path;
  // Mae_list belongs to the text before this file, so undo must not bring it back.
  kei_han = false;
}

void TFmemo1::FileSave() {
  const QString preset = EditFileName.isEmpty() ? QStringLiteral("無題.txt") : EditFileName;
  const std::optional<QString> path = dialogs().fileName(true, QStringLiteral("保存"), kSaveFilter, preset);
  if (!path || path->isEmpty()) return;
  QString name = *path;
  // Only a name without a suffix is completed: "memo" becomes "memo.txt", while "memo.dat" stays.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".txt");
  EditFileName = name;
  // UTF-8 with its mark, so that no character is lost; the open reads it back by the mark.
  QString text = Memo1->toPlainText();
  text.replace(u'\n', QLatin1String("\r\n"));
  QString reason;
  if (!WriteFileAtomically(name, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), reason))
    ShowMessage(QStringLiteral("%1\r\n%2").arg(name, reason));
}

// Runs a change that replaces the text and brings the view back to the same top line. Lines don't
// wrap here, so the scroll bar counts lines and its value also serves as the block number. The
// caret moves to that line, so its old position and any selection are lost.
void TFmemo1::KeepView(const std::function<void()>& change) {
  const int first = Memo1->verticalScrollBar()->value();
  change();
  Memo1->verticalScrollBar()->setValue(first);
  QTextCursor c(Memo1->document()->findBlockByNumber(std::min(first, Memo1->document()->blockCount() - 1)));
  Memo1->setTextCursor(c);
  // Set again because setTextCursor() may scroll to bring the caret into view.
  Memo1->verticalScrollBar()->setValue(first);
}

// The first press after clear, calculation or replace restores Mae_list; later ones use the
// editor's history. That restore is itself an edit in the history: after a calculation from A to
// B, the first press gives A and the second gives B again.
void TFmemo1::Modosu() {
  KeepView([this] {
    if (kei_han) {
      SetLines(Mae_list);
      kei_han = false;
    } else {
      Memo1->undo();
    }
  });
}

// Evaluates the whole text, even when part of it is selected, and replaces it with the result
// lines. The lines are saved first, as one undo level.
void TFmemo1::Keisan() {
  const QStringList lines = Lines();
  Mae_list = lines;
  kei_han = true;
  bool ng = false;
  CalcNotices notices;
  KeepView([&] {
    Tprogcalc calc;
    calc.sectionLookup = RolledSectionLookup();
    // Uses what the boxes show now; the settings receive these choices only in StoreOutput.
    calc.calc(lines, ComboBox2->currentIndex(), ComboBox4->currentIndex());
    SetLines(calc.Fkekalist);
    ng = calc.FNG_Han;
    // The calculator ends with this lambda, so its notices are copied out and shown once the view
    // has been restored.
    notices = calc.Notices();
  });
  ShowCalcNotices(notices);
  if (ng) ShowMessage(QString::fromUtf16(kBulkCalcNgMessage));
  Memo1->setFocus();
}

void TFmemo1::TourokuMozi() {
  const QString folder = host.ProgramFolder();
  // Without a known, writable program folder the dialog is told that it can't write.
  TFtexttou1 d(folder + RegisteredStringsFileName(), host.RegisteredStringsTab(),
               host.ProgramFolderWritable() && !folder.isEmpty(), this);
  d.setWindowTitle(QStringLiteral(
      "登録文字列選択　　ｴﾃﾞｨｯﾄ内でｸﾘｯｸすればｶｰｿﾙ(ｸﾘｯｸ)位置に新たに文字列を挿入できます。"));
  dialogs().modal(d);
  if (!d.FHan || d.FStrkeka.isEmpty()) return;
  QString text = d.FStrkeka;
  if (!text.contains(QLatin1String(".."))) {
    // Types 1 and 2 go into the line at the caret; other types end the line after themselves.
    Memo1->insertPlainText(d.FMtype == 1 || d.FMtype == 2 ? text : text + u'\n');
    return;
  }
  // "A..B" is two lines: every ".." and "&" ends one.
  text.replace(QLatin1String(".."), QLatin1String("&"));
  QString inserted;
  for (const QString& piece : text.split(u'&')) inserted += piece + u'\n';
  Memo1->insertPlainText(inserted);
}

void TFmemo1::Haritsuke() {
  if (const std::optional<QString> t = clipboard().text()) Memo1->insertPlainText(*t);
}

void TFmemo1::PasteStatusText() {
  // Only a text picked in the viewer: the hint the status bar starts with is no text to paste.
  if (!picked_.isEmpty()) Memo1->insertPlainText(picked_);
}

// Replaces the selection with f's result and selects the result again, so several conversions can
// follow one another. Without a selection nothing happens.
void TFmemo1::ConvertSelection(const std::function<QString(const QString&)>& f) {
  QTextCursor c = Memo1->textCursor();
  if (!c.hasSelection()) return;
  const int start = c.selectionStart();
  const QString replaced = f(SelectionText(Memo1));
  c.insertText(replaced);
  c.setPosition(start);
  // The new length counts, since a conversion may change it: 3 characters at position 10 that
  // become 4 are selected from 10 to 14.
  c.setPosition(start + static_cast<int>(replaced.size()), QTextCursor::KeepAnchor);
  Memo1->setTextCursor(c);
}

void TFmemo1::Henkan() {
  const StringReplaceAnswer a = AskStringReplace(parentWidget(), Mae_str, Ato_str);
  Mae_str = a.MaeStr;
  Ato_str = a.AtoStr;
  if (!a.Henkan_Suru) return;
  const QStringList lines = Lines();
  // The undo point is set even when the empty-string test below ends the command; the next undo
  // press then restores the same lines.
  kei_han = true;
  Mae_list = lines;
  if (Mae_str.isEmpty() || Ato_str.isEmpty() || lines.isEmpty()) return;
  SetLines(ReplacedLines(lines, Mae_str, Ato_str, a.rules));
}

// Gives one side widget its width, the other side widget none and Memo1 the rest. In a dialog 1000
// wide with a splitter of 996, the side gets 400 and Memo1 596.
void TFmemo1::SideWidth(QWidget* side) {
  const int w = std::max(width() / 2 - 100, 1);
  QList<int> sizes = Splitter1->sizes();
  // In a very narrow dialog this still leaves Memo1 at least 2 pixels instead of zero or a
  // negative size.
  const int total = std::max(Splitter1->width(), w + 2);
  for (int i = 0; i < 3; ++i) sizes[i] = Splitter1->widget(i) == side ? w : (i == 2 ? total - w : 0);
  Splitter1->setSizes(sizes);
}

// A toggle: the second press hides the side text again. The picture and viewer flags are dropped
// because all three share the area left of Memo1.
void TFmemo1::EditerHyouzi() {
  ScrollBox1->hide();
  c_han = g_han = false;
  t_han = !t_han;
  Memo2->setVisible(t_han);
  if (t_han) SideWidth(Memo2);
}

void TFmemo1::ClipGazou() {
  Memo2->hide();
  t_han = false;
  // A second press closes the picture, and the press after that reads the clipboard anew.
  if (g_han) {
    ScrollBox1->hide();
    g_han = false;
    return;
  }
  ScrollBox1->LoadClipboardPicture();
  ScrollBox1->ShowPictureView();
  ScrollBox1->show();
  SideWidth(ScrollBox1);
  g_han = true;
  c_han = false;
}

// A toggle like the picture button, but closing it also clears the viewer's drawing. The flags of
// the other two views are dropped first, so only one view counts as open.
void TFmemo1::ZumenHyouzi() {
  Memo2->hide();
  t_han = false;
  g_han = false;
  if (c_han) {
    ScrollBox1->ClearViewer();
    ScrollBox1->hide();
    c_han = false;
    return;
  }
  ScrollBox1->ShowViewerView();
  ScrollBox1->show();
  SideWidth(ScrollBox1);
  // An empty path stands for the drawing of the canvas the dialog was opened on.
  ScrollBox1->ShowDrawing(QString());
  c_han = true;
}

void TFmemo1::Zumen() {
  const std::optional<QString> path =
      dialogs().fileName(false, QStringLiteral("図面を開く"), kDrawingFilter, drawingFolder_);
  if (!path || path->isEmpty()) return;
  // With the flag dropped, the next press of "図面表示" shows the canvas's drawing instead of closing
  // the viewer.
  c_han = false;
  drawingFolder_ = QFileInfo(*path).absolutePath();
  ScrollBox1->ShowViewerView();
  if (ScrollBox1->isVisible()) SideWidth(ScrollBox1);
  ScrollBox1->ShowDrawing(*path);
}

// Takes over a tab width: it also overwrites the column spacing with the width plus 2, so 8 gives
// 10, and replaces a value typed there.
void TFmemo1::ApplyTabWidth() {
  const int w = ComboBox1->currentText().toInt();
  ComboCalc1->setEditText(QString::number(w + 2));
  ComboCalc1->Atai_Set();
  // One unit of width counts as half an average character of the application font: width 8 with
  // 10-pixel characters gives stops 40 pixels apart. The floor of 1 keeps the distance positive.
  Memo1->setTabStopDistance(std::max(w * QFontMetrics(QApplication::font()).averageCharWidth() / 2, 1));
  Memo1->viewport()->update();
}

// Brings the editor mode, the caret width and the status text in line with `_uwagaki`, so each
// change of that flag has to be followed by a call.
void TFmemo1::ShowOverwriteState() {
  Memo1->setOverwriteMode(_uwagaki);
  Memo1->setCursorWidth(_uwagaki ? 8 : 1);
  StatusPanels[1]->setText(_uwagaki ? QStringLiteral("上書き") : QStringLiteral("挿入"));
}

bool TFmemo1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ToolButton1 && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // The press is consumed, so the button doesn't see it and only this file choice opens.
    FileOpen(true);
    return true;
  }
  if (watched == Memo1 && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert) {
    // Toggles on release, so a held key that repeats its press doesn't flip the mode each time;
    // the press itself is swallowed below.
    _uwagaki = !_uwagaki;
    ShowOverwriteState();
    return true;
  }
  if (watched == Memo1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert)
    return true;
  if (watched == Memo1->viewport()) {
    if (e->type() == QEvent::MouseButtonPress) {
      // A caret 2 pixels wide while the button is held; the release restores the width that fits
      // the typing mode.
      Memo1->setCursorWidth(2);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      ShowOverwriteState();
    } else if (e->type() == QEvent::Wheel && Memo1->hasFocus()) {
      // One notch, one line: the view and the caret move together, the caret keeping its column.
      const bool down = static_cast<QWheelEvent*>(e)->angleDelta().y() <= 0;
      QScrollBar* bar = Memo1->verticalScrollBar();
      // Moves one line whatever the size of the wheel step, instead of Qt's usual several lines.
      bar->setValue(bar->value() + (down ? 1 : -1));
      QTextCursor c = Memo1->textCursor();
      const int column = c.positionInBlock();
      const QTextBlock b = down ? c.block().next() : c.block().previous();
      // At the first or last line there is no neighbour, and the caret stays where it is.
      if (b.isValid()) {
        // A block's length includes its end mark: "abc" has length 4, so a caret coming from
        // column 10 lands at column 3, after the c.
        c.setPosition(b.position() + std::min(column, b.length() - 1));
        const int value = bar->value();
        Memo1->setTextCursor(c);
        // setTextCursor() may have scrolled to show the caret, which would add to the one-line
        // step.
        bar->setValue(value);
      }
      // Consumed, so that the editor doesn't scroll a second time. Without focus the event passes
      // on and scrolls in Qt's normal way, leaving the caret alone.
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
