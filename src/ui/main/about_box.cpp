// The version dialog.
#include "ui/main/about_box.h"

#include "canvas/cad_box.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

namespace kelvo {

QString TAboutBox::EraLabel(int year) { return QString::asprintf("本年は令和%2d年です", year - 2018); }

QString TAboutBox::WordWidthText() {
  return sizeof(void*) == 8 ? QStringLiteral("64bit") : QStringLiteral("32bit");
}

TAboutBox::TAboutBox(TcadBox* canvas, const QDate& today, QWidget* parent) : QDialog(parent), canvas_(canvas) {
  setWindowTitle(QStringLiteral("バージョン情報"));
  setObjectName(QStringLiteral("TAboutBox"));
  Tabs = new QTabWidget(this);
  Tabs->setDocumentMode(true);

  panel_ = new QFrame(Tabs);
  auto* p = new QVBoxLayout(panel_);
  p->addWidget(new QLabel(QStringLiteral("Kelvo"), panel_));
  const QString version = QCoreApplication::applicationVersion();
  Version = new QLabel(QStringLiteral("Version ") + (version.isEmpty() ? QStringLiteral("0.1") : version), panel_);
  WordWidth = new QLabel(WordWidthText(), panel_);
  Processors = new QLabel(QStringLiteral("CPU %1").arg(QThread::idealThreadCount()), panel_);
  for (QLabel* l : {Version, WordWidth, Processors}) p->addWidget(l);
  p->addStretch();
  // A double-click on the panel shows the drawing's memory and element statistics.
  panel_->installEventFilter(this);
  Tabs->addTab(panel_, QStringLiteral("バージョン"));

  auto* cal = new QWidget(Tabs);
  auto* c = new QVBoxLayout(cal);
  auto* calendar = new QCalendarWidget(cal);
  calendar->setSelectedDate(today);
  c->addWidget(calendar);
  EraText = new QLabel(EraLabel(today.year()), cal);
  c->addWidget(EraText);
  Tabs->addTab(cal, QStringLiteral("カレンダー"));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == QEvent::MouseButtonDblClick && canvas_) {
    canvas_->Data_kakunin();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelvo
