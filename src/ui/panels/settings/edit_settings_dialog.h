// The edit settings dialog "設定": which lines the envelope, envelope erase, hidden-line erase and
// figure hatch take, the colours and the line type of hidden-line erase, and the both-ends rule.
#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace kelvo {

class TcadBox;
class TLineBox;
class TMSpeedButton;

class TFHensyu1 : public QDialog {
  Q_OBJECT

 public:
  // Reads the canvas's current choices; OK writes them back.
  explicit TFHensyu1(TcadBox& box, QWidget* parent = nullptr);

  // "包絡" and "包絡消去・裏線消･図形ﾊｯﾁ": button 0 "実線のみ", button 1 "全ての線".
  QButtonGroup* RadioGroup1 = nullptr;
  QButtonGroup* RadioGroup2 = nullptr;
  // The colour buttons of pens 1..10 (index n - 1), each a toggle.
  std::array<TMSpeedButton*, 10> MSpeedButton{};
  QPushButton* SpeedButton1 = nullptr;  // "全て選択"
  QPushButton* SpeedButton2 = nullptr;  // "全て解除"
  TLineBox* LineBox1 = nullptr;         // the hidden-line erase line type, rows 0..8
  QCheckBox* CheckBox1 = nullptr;       // "線両端がｴﾘｱ内に入る場合削除する"
  QPushButton* Button1 = nullptr;       // "OK"
  QPushButton* Button2 = nullptr;       // "ｷｬﾝｾﾙ"

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Ok();

  TcadBox& box_;
};

}  // namespace kelvo
