// The external transform's run: runner command, exchange file, child program with its wait box,
// and the answer committed.
#include "ui/panels/files/external_run.h"

#include "canvas/cad_box.h"
#include "canvas/commands/external_answer.h"
#include "files/external_batch.h"
#include "files/external_exchange.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/panels/files/external_steps.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {

namespace {

const QString kRunnerSetting = QStringLiteral("[ExternalRunner] program");

void Tell(const QString& text, MsgKind kind = MsgKind::Warning) { dialogs().message(text, kind, MsgButtons::Ok); }

bool RefusedChar(QChar c) {
  static const QString refused = QStringLiteral("&|<>^%\"");
  return c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c);
}

}  // namespace

void AddExternalAnswer(TcadBox& box, const std::vector<RGdata>& records) {
  for (const RGdata& g : records) {
    switch (g.Dtyp) {
      case 0: box.SenGaibuAdd(g.x1, g.y1, g.x2, g.y2, g.col, g.typ, 1); break;
      case 1: box.EnGaibuAdd(g.x1, g.y1, g.r, g.henpei, g.kaisikaku, g.syurokaku, g.katamuki, g.col, g.typ, 1); break;
      case 2: box.TenGaibuAdd(g.x1, g.y1, g.col, 1, 1); break;
      case 3: box.MoziGaibuAdd(g.x1, g.y1, g.katamuki, g.str, g.MoziNo, 0); break;
      case 4: box.MoziGaibuAdd(g.x1, g.y1, g.katamuki, g.str, g.MoziNo, 32); break;
      default: break;
    }
  }
  if (!records.empty()) box.RebuildDisplaySet();
}

bool ResolveRunner(const ExternalRunnerRec& runner, QString& program, QStringList& arguments, QString& reason) {
  const QString name = Trim(runner.program);
  if (name.isEmpty()) {
    reason = QStringLiteral("外部変形を実行するプログラムが設定されていません。\n設定ファイルの ") + kRunnerSetting +
             QStringLiteral(" に実行プログラムを設定してください。");
    return false;
  }
  program = name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
  if (!ExecutableProgram(program)) {
    reason = QStringLiteral("外部変形を実行するプログラムが見つからないか、実行できません。\n") + name +
             QStringLiteral("\n(設定ファイルの ") + kRunnerSetting + QStringLiteral(")");
    return false;
  }
  program = QFileInfo(program).absoluteFilePath();
  // Fixed arguments are split like a command line (double quotes group), never run by a shell.
  arguments = QProcess::splitCommand(runner.arguments);
  return true;
}

bool SplitOptionTokens(const QString& optionstr, QStringList& tokens, QString& refused) {
  tokens.clear();
  for (const QString& t : optionstr.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    for (QChar c : t) {
      if (RefusedChar(c)) {
        refused = t;
        tokens.clear();
        return false;
      }
    }
    tokens << t;
  }
  return true;
}

ExternalRunResult ExternalRun::Run(TcadBox& box, TGaibuhen& batch, const ExternalSteps& steps, const QString& FF_name,
                                   QWidget* owner) {
  // Everything is checked before anything is written or deleted.
  QString program, reason, refused;
  QStringList arguments, tokens;
  if (!ResolveRunner(settings().externalRunner, program, arguments, reason)) {
    Tell(reason);
    return ExternalRunResult::NotStarted;
  }
  if (!SplitOptionTokens(steps.optionstr, tokens, refused)) {
    Tell(QStringLiteral("オプション「") + refused +
         QStringLiteral("」には使えない文字（& | < > ^ % \" または制御文字）があります。\n外部変形は実行しません。"));
    return ExternalRunResult::NotStarted;
  }
  const QFileInfo batchFile(FF_name);
  const QString folder = batchFile.absolutePath();

  GaiwriteInput in;
  Tdrawinp& store = box.MyDraw1();
  in.elements = &store.Fdata.view();
  in.texts = &store.FStrList;
  in.picked = &store.FCopydata;
  in.pickedTexts = &store.FDDStrList;
  in.styles = &box.FMyMoziRetu();
  in.scales = box.FGrupe_Scale();
  in.zikukaku = 0;
  in.writeGroup = box.FWriteGrupe_No();
  in.writeLayer = box.FWriteReiya_No();
  in.penColour = box.FPencol;
  in.lineType = box.FPentyp;
  in.textStyle = box.FMozi_No;
  const Rpapa paper = box.Fpapa[std::min<size_t>(box.FPapa_No(), box.Fpapa.size() - 1)];
  in.box = {0, 0, paper.w, paper.h};
  in.origin = steps.Genten;
  in.pointNumbers = batch.SiteitenNo;
  in.points = steps.Siteitenza;
  in.pickKind = batch.FkarisenDasu;
  in.batchKind = batch.Fjwbat_han;
  {
    TGaiwrite writer(folder);
    if (!writer.G_Write(in, reason)) {
      Tell(reason, MsgKind::Error);
      return ExternalRunResult::NotStarted;
    }
  }

  ProcessRequest request;
  request.program = program;
  request.arguments = arguments;
  request.arguments << batchFile.absoluteFilePath() << tokens;
  request.workingFolder = folder;
  const int32_t limit = settings().externalRunner.timeLimitSeconds;
  request.timeLimitMs = limit * 1000;

  // The wait box keeps the user out of the drawing while the program runs, and offers cancel.
  QDialog wait(owner);
  wait.setWindowTitle(QStringLiteral("外部変形"));
  wait.setModal(true);
  auto* layout = new QVBoxLayout(&wait);
  layout->addWidget(new QLabel(QStringLiteral("外部変形を実行しています。\n") + batchFile.fileName(), &wait));
  auto* cancel = new QPushButton(QStringLiteral("中止"), &wait);
  layout->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, &child_, &ChildProcess::Cancel);
  // Closing the box (Esc, the title bar) cancels too.
  QObject::connect(&wait, &QDialog::rejected, &child_, &ChildProcess::Cancel);
  waitBox_ = &wait;
  wait.show();
  const ProcessResult r = child_.Run(request);
  waitBox_ = nullptr;
  wait.hide();

  switch (r.outcome) {
    case ProcessOutcome::Finished: break;  // any exit status: the answer decides
    case ProcessOutcome::FailedToStart:
      Tell(QStringLiteral("外部変形を起動できませんでした。図面は変更していません。\n") + r.error, MsgKind::Error);
      return ExternalRunResult::NotStarted;
    case ProcessOutcome::TimedOut:
      Tell(Format(QStringLiteral("外部変形が制限時間（%d秒）を過ぎたため終了させました。図面は変更していません。"),
                  {int64_t{limit}}));
      return ExternalRunResult::Ended;
    case ProcessOutcome::Cancelled:
      Tell(QStringLiteral("外部変形を中止しました。図面は変更していません。"), MsgKind::Information);
      return ExternalRunResult::Ended;
    case ProcessOutcome::Crashed:
      Tell(QStringLiteral("外部変形が異常終了しました。図面は変更していません。\n") + r.error, MsgKind::Error);
      return ExternalRunResult::Ended;
  }

  TGaiYomu reader(box.FWriteGrupe_No(), box.FWriteReiya_No(), box.FPentyp, box.FPencol, box.FPencol, box.FMozi_No,
                  box.FGrupe_Scale(), folder, steps.Genten);
  if (!reader.Loaded()) {
    Tell(reader.LoadError(), MsgKind::Error);
    return ExternalRunResult::Unanswered;
  }
  if (!reader.G_Yomu()) return ExternalRunResult::Unanswered;
  // The deletion asked for by "#ht" and the additions are one undo step.
  GaibuHani_kakutei(box, batch.FSakuzyo_han);
  AddExternalAnswer(box, reader.MyGdata);
  return ExternalRunResult::Applied;
}

}  // namespace kelvo
