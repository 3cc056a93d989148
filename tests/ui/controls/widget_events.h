// Driving widgets in tests with synthetic key and mouse events, as the window system would.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kelvo::test {

// Builds Qt events on the stack and passes them to a widget with sendEvent, which delivers them
// before returning, so a test can check the effect on its next line. The typing helpers and Click
// are made of the single press and release calls, in the order a user would cause them.
inline void KeyDown(QWidget* w, int key, const QString& text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(w, &e);
}

inline void KeyUp(QWidget* w, int key, const QString& text = QString(),
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(w, &e);
}

inline void KeyClick(QWidget* w, int key, const QString& text = QString(),
                     Qt::KeyboardModifiers mods = Qt::NoModifier) {
  KeyDown(w, key, text, mods);
  KeyUp(w, key, text, mods);
}

// Types each character as a key press and release carrying its text.
inline void TypeText(QWidget* w, const QString& s) {
  for (QChar c : s) {
    // Qt's letter key codes are those of the capitals, so "a" is sent as Key_A while the event
    // text keeps the small letter.
    const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    KeyClick(w, key, QString(c));
  }
}

inline void Enter(QWidget* w) { KeyClick(w, Qt::Key_Return, QStringLiteral("\r")); }

// Replaces the text of an editable combo box by typing `text`, then presses Enter.
inline void TypeAndEnter(QComboBox* box, const QString& text) {
  box->setFocus();
  box->lineEdit()->selectAll();
  // Deletes the selection made just before; without it, del() would remove one character at most.
  // lineEdit() is null unless the box is editable.
  box->lineEdit()->del();
  TypeText(box, text);
  Enter(box);
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::MouseButtons buttons = Qt::NoButton) {
  // Qt reports the buttons held after the event: a press includes its own button, a release does
  // not.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
  const QPointF local(pos);
  QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

inline void MouseMove(QWidget* w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton) {
  const QPointF local(pos);
  // No button causes a move, so a drag has to pass the held ones in `buttons`.
  QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonPress, pos, button);
  Mouse(w, QEvent::MouseButtonRelease, pos, button);
}

}  // namespace kelvo::test
