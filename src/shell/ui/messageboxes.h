#pragma once
// The Velmar message box, the warnings and reports every window gives through it, and
// the hook through which tests and unattended runs answer it instead of a person.
#include "shell/chartdate.h"

#include <QDate>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace shellui {

// One message box titled "Velmar". Returns the button pressed.
QMessageBox::StandardButton VelmarMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The warning every typed date box gives for a date that names no day (month 30,
// 31 April); the box keeps the date it had.
void SayImpossibleDate(QWidget* parent);

// The warning of a tool window's date box for a date outside first..last, with the
// range: the box keeps its date, and a silent refusal would pass for a date taken. A
// text that names no day leaves the date in silence, as an empty box does.
void SayDateRefused(QWidget* parent, shell::DateRefusal refusal, const QDate& first, const QDate& last);

// The first lines of a failed write's report.
inline const QString kSaveFailedText = QStringLiteral("บันทึกข้อมูลไม่สำเร็จ !");
inline const QString kDeleteFailedText = QStringLiteral("ลบข้อมูลไม่สำเร็จ !");
// A write to a database that failed: the first line and the database's reason
// (store::WriteFailureText), critical icon. Nothing is said to be done after it.
void ReportWriteFailure(QWidget* parent, const QString& firstLine = kSaveFailedText);

// Tests and unattended runs answer the message boxes here instead of a person:
// the hook gets the text and the buttons offered and returns the one to press.
using MessageHook = std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons)>;
void SetMessageHook(MessageHook hook);
// The same with the box's icon, for a test of what kind of message was shown;
// either setter replaces the other's hook.
using IconMessageHook =
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons)>;
void SetIconMessageHook(IconMessageHook hook);

}  // namespace shellui
