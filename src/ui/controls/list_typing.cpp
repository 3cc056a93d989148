// Typing into list boxes: the entry chosen by the whole typed text, the application-wide watch.
#include "ui/controls/list_typing.h"

#include "ui/controls/application_watch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kelvo {
namespace {

// The typed text of a box and the entry it showed before the typing began, kept on the box.
constexpr char kTyped[] = "kelvoListTyped";
constexpr char kBefore[] = "kelvoListBefore";

QString Folded(const QString& s) { return s.normalized(QString::NormalizationForm_KC).toCaseFolded(); }

// An entry as it is compared: folded, without the blanks some lists put in front of it.
QString Comparable(const QString& item) {
  QString f = Folded(item);
  qsizetype i = 0;
  while (i < f.size() && f.at(i).isSpace()) ++i;
  return f.mid(i);
}

bool IsEntry(const QStringList& items, const QString& typed) {
  const QString t = Folded(typed);
  for (const QString& item : items)
    if (Comparable(item) == t) return true;
  return false;
}

// The list box whose keys `o` receives: the box itself or its open list; null for anything else
// and for boxes with free text, whose typing their edit field keeps.
QComboBox* ListBoxOf(QObject* o, QAbstractItemView** openList) {
  *openList = nullptr;
  if (auto* box = qobject_cast<QComboBox*>(o)) return box->isEditable() ? nullptr : box;
  auto* view = qobject_cast<QAbstractItemView*>(o);
  if (!view) return nullptr;
  for (QObject* p = view->parent(); p; p = p->parent()) {
    if (auto* box = qobject_cast<QComboBox*>(p)) {
      if (box->isEditable() || box->view() != view) return nullptr;
      *openList = view;
      return box;
    }
  }
  return nullptr;
}

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items.append(box.itemText(i));
  return items;
}

int Current(const QComboBox& box, const QAbstractItemView* openList) {
  return openList ? openList->currentIndex().row() : box.currentIndex();
}

// Makes `row` the box's entry (or, with its list open, the list's current row), as a choice by the
// user: the box announces it as its own typing would.
void Choose(QComboBox& box, QAbstractItemView* openList, int row) {
  if (openList) {
    const QModelIndex at = box.model()->index(row, box.modelColumn(), box.rootModelIndex());
    openList->setCurrentIndex(at);
    if (at.isValid()) openList->scrollTo(at);
    return;
  }
  if (row == box.currentIndex()) return;
  box.setCurrentIndex(row);
  if (row < 0) return;
  emit box.activated(row);
  emit box.textActivated(box.itemText(row));
}

void Forget(QComboBox& box) { box.setProperty(kTyped, QVariant()); }

// `chunk` typed into the box (a character, or the text an input method gives at once).
void Type(QComboBox& box, QAbstractItemView* openList, const QString& chunk) {
  const QStringList items = Items(box);
  const QString typed = box.property(kTyped).toString();
  if (typed.isEmpty()) box.setProperty(kBefore, Current(box, openList));
  QString text = typed + chunk;
  int row = TypedEntry(items, text);
  if (row < 0 && !typed.isEmpty() && IsEntry(items, typed)) {
    text = chunk;
    row = TypedEntry(items, text);
  }
  box.setProperty(kTyped, text);
  Choose(box, openList, row >= 0 ? row : box.property(kBefore).toInt());
}

// Backspace: the last typed character taken back; false when nothing was typed.
bool TakeBack(QComboBox& box, QAbstractItemView* openList) {
  QString typed = box.property(kTyped).toString();
  if (typed.isEmpty()) return false;
  typed.chop(1);
  const int before = box.property(kBefore).toInt();
  const int row = typed.isEmpty() ? -1 : TypedEntry(Items(box), typed);
  if (typed.isEmpty()) Forget(box);
  else box.setProperty(kTyped, typed);
  Choose(box, openList, row >= 0 ? row : before);
  return true;
}

// The text a key press types, or an empty text for keys that type nothing here (a blank opens
// the list or switches a panel's mode; shortcuts with Ctrl, Alt or Meta).
QString TypedText(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString t = e.text();
  if (t.isEmpty()) return {};
  for (QChar c : t)
    if (!c.isPrint() || c.isSpace()) return {};
  return t;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

class ListTypingWatch : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::InputMethod && t != QEvent::FocusIn && t != QEvent::FocusOut &&
        t != QEvent::Show && t != QEvent::Hide && t != QEvent::MouseButtonPress)
      return false;
    QAbstractItemView* openList = nullptr;
    QComboBox* box = ListBoxOf(watched, &openList);
    if (!box) return false;
    switch (t) {
      case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (const QString typed = TypedText(*k); !typed.isEmpty()) {
          Type(*box, openList, typed);
          return true;
        }
        if (k->key() == Qt::Key_Backspace) return TakeBack(*box, openList);
        // Any other key (the arrows, Enter, Esc) chooses by itself: typing starts anew.
        if (!IsModifierKey(k->key())) Forget(*box);
        return false;
      }
      case QEvent::InputMethod: {
        const QString committed = static_cast<QInputMethodEvent*>(e)->commitString();
        if (committed.isEmpty()) return false;
        Type(*box, openList, committed);
        return true;
      }
      case QEvent::FocusIn:
        // Japanese entries are typed through an input method, which a list box does not ask for
        // by itself.
        if (!openList) box->setAttribute(Qt::WA_InputMethodEnabled, true);
        Forget(*box);
        return false;
      default:  // leaving the box, its list opening or closing, a click: typing starts anew
        Forget(*box);
        return false;
    }
  }
};

}  // namespace

int TypedEntry(const QStringList& items, const QString& typed) {
  if (typed.isEmpty()) return -1;
  const QString t = Folded(typed);
  int first = -1;
  for (int i = 0; i < items.size(); ++i) {
    const QString item = Comparable(items[i]);
    if (item == t) return i;
    if (first < 0 && item.startsWith(t)) first = i;
  }
  return first;
}

void WatchListTyping() { WatchApplicationOnce<ListTypingWatch>(); }

}  // namespace kelvo
