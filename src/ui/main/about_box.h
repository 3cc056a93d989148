// The version dialog "バージョン情報": version, word width, processor count and a calendar.
#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QTabWidget;

namespace kelvo {

class TcadBox;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // `canvas`: whose statistics a double-click on the version panel shows; `today` for the calendar.
  TAboutBox(TcadBox* canvas, const QDate& today = QDate::currentDate(), QWidget* parent = nullptr);

  // "本年は令和%2d年です" for `year`.
  static QString EraLabel(int year);
  // What this build is: "64bit" or "32bit". The status line says the same.
  static QString WordWidthText();

  QTabWidget* Tabs = nullptr;
  QLabel* Version = nullptr;
  QLabel* WordWidth = nullptr;   // "64bit" / "32bit"
  QLabel* Processors = nullptr;  // the processor count
  QLabel* EraText = nullptr;     // the calendar tab's label

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TcadBox* canvas_;
  QWidget* panel_ = nullptr;
};

}  // namespace kelvo
