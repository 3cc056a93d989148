// The direct input form "直接入力" of the fittings panel's registered lists, with width and case
// conversions, and the fitting section form "建具" that shows its input page and produces nothing.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class QToolButton;

namespace kelvo {

// Only the 26 Latin letters change case; every other character (also full-width letters) stays.
QString LatinToLower(const QString& text);
QString LatinToUpper(const QString& text);

class TFinput1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFinput1(QWidget* parent = nullptr);

  QString Finpmozi;  // the text to edit: set before showing, replaced on OK, kept on cancel

  QComboBox* ComboBox1 = nullptr;      // the edit box
  QToolButton* SpeedButton1 = nullptr;  // "半角→全角"
  QToolButton* SpeedButton2 = nullptr;  // "全角→半角"
  QToolButton* SpeedButton3 = nullptr;  // "大文字→小文字"
  QToolButton* SpeedButton4 = nullptr;  // "小文字→大文字"
  QPushButton* Button1 = nullptr;       // "OK"
  QPushButton* Button2 = nullptr;       // "ｷｬﾝｾﾙ"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Convert(QString (*how)(const QString&));
};

}  // namespace kelvo
