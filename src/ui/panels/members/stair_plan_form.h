// TFwsen2, the stair plan form: stair type and six sizes (tread, riser, width, landing, gap,
// floor height) handed to the member figures.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QButtonGroup;
class QPushButton;

namespace kelvo {

struct RkoteiSun;
class TSaEdit;

class TFwsen2 : public QDialog {
  Q_OBJECT

 public:
  explicit TFwsen2(RkoteiSun& sunpo, QWidget* parent = nullptr);

  int32_t Kaidantyp = 20;    // the kind code 20..22
  bool Sentaku_Han = false;  // OK was pressed

  // Tread, riser, stair width, landing width, floor height (m), gap (SaEdit1..SaEdit4,
  // SaEdit5, SaEdit6).
  std::array<TSaEdit*, 6> SaEdits{};
  QButtonGroup* RadioGroup1;  // "階段ﾀｲﾌﾟ"
  QPushButton* Button1;       // "OK"
  QPushButton* Button2;       // "ｷｬﾝｾﾙ"

  void RadioGroup1Click(int index);
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  RkoteiSun& sunpo_;
};

}  // namespace kelvo
