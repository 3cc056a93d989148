// TForm_Zai ("構造使用材料"): the concrete grade and kind, the unit weight of lightweight concrete
// and the bar grades of a reinforced-concrete calculation, kept set in one object of each
// material class that the owner reads.
#pragma once

#include "evaluators/rc_materials.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace kelvo {

// The choice of the form: codes are 1-based positions in its lists.
struct Rzai {
  uint8_t syutetu = 1;  // main-bar grade code
  uint8_t sttetu = 1;   // stirrup/hoop grade code
  uint8_t conckyo = 2;  // concrete grade code
  uint8_t concsyu = 1;  // concrete kind code
  float gemma = 0;      // unit weight of lightweight concrete
};

class TForm_Zai : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Zai(QWidget* parent = nullptr);
  ~TForm_Zai() override;

  QButtonGroup* RadioGroup1;  // "ｺﾝｸﾘｰﾄ強度"
  QButtonGroup* RadioGroup2;  // "ｺﾝｸﾘｰﾄ種類"
  QLineEdit* Edit1;           // unit weight of lightweight concrete
  QButtonGroup* RadioGroup3;  // "主筋鉄筋種類"
  QButtonGroup* RadioGroup4;  // "ｽﾀｰﾗｯﾌﾟ（ﾌｰﾌﾟ）鉄筋種類" (hidden)
  QPushButton* Button1;       // "登録"
  QPushButton* Button2;       // "終了"

  Rzai Myzai;                            // the registered choice
  std::unique_ptr<Ttekinkyoudo> MYtekin; // main-bar grade
  std::unique_ptr<Ttekin_dan> Mydanmen;  // bar size, set by the owner's calculation
  std::unique_ptr<Tconckyoudo> Myconc;   // concrete

  // "登録": reads the choice and sets the bar grade and the concrete objects.
  void Button1Click();
  // Shows `zai` in the controls (a code outside its list takes the initial choice); sets no object.
  void inp(const Rzai& zai);
  // Copies the registered choice into `zai` and closes the form.
  void out(Rzai& zai);
};

}  // namespace kelvo
