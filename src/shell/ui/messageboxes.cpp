/*
 * Puts up the program's message boxes, or lets one process-wide hook answer them. Both setters
 * fill the same stored hook, and the date warnings and the write report all go through
 * VelmarMessage, which asks that hook before it builds a box. With a hook set, none of them opens
 * a window or waits for a person.
 */
#include "shell/ui/messageboxes.h"

#include "shell/ui/dialogs.h"
#include "store/database.h"

namespace shellui {

namespace {
IconMessageHook& Hook() {
    static IconMessageHook hook;
    return hook;
}
}  // namespace

void SetMessageHook(MessageHook hook) {
    // An empty hook must clear the stored one: wrapped in the lambda below it would test as set,
    // and calling it would throw std::bad_function_call.
    if (!hook) {
        Hook() = {};
        return;
    }
    Hook() = [hook = std::move(hook)](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
        return hook(text, buttons);
    };
}

void SetIconMessageHook(IconMessageHook hook) { Hook() = std::move(hook); }

QMessageBox::StandardButton VelmarMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    // The hook is not told the parent or the default button, and its answer is returned unchecked
    // against the buttons offered.
    if (Hook()) return Hook()(icon, text, buttons);
    ModalDialog<QMessageBox> box(icon, QStringLiteral("Velmar"), text, buttons, parent);
    // With NoButton, Qt picks the default itself.
    if (defaultButton != QMessageBox::NoButton) box->setDefaultButton(defaultButton);
    const int answer = box.exec();
    // Gone with its parent: no button was pressed.
    return box ? QMessageBox::StandardButton(answer) : QMessageBox::NoButton;
}

void SayImpossibleDate(QWidget* parent) {
    VelmarMessage(parent, QMessageBox::Warning,
                  QStringLiteral("วันที่ไม่ถูกต้อง : พิมพ์ วัน/เดือน/ปี เดือน 1-12 และวันที่ที่มีในเดือนนั้น\r\n"
                                 "กรุณาพิมพ์ใหม่อีกครั้ง"));
}

void SayDateRefused(QWidget* parent, shell::DateRefusal refusal, const QDate& first, const QDate& last) {
    switch (refusal) {
    case shell::DateRefusal::None:
    case shell::DateRefusal::NoDay: return;
    case shell::DateRefusal::OutOfRange:
        VelmarMessage(parent, QMessageBox::Warning,
                      QStringLiteral("วันที่อยู่นอกช่วงที่ใช้ได้ : พิมพ์วันที่ตั้งแต่ %1 ถึง %2\r\nกรุณาพิมพ์ใหม่อีกครั้ง")
                          .arg(shell::PlainDateText(first), shell::PlainDateText(last)));
        return;
    }
}

void ReportWriteFailure(QWidget* parent, const QString& firstLine) {
    const QString reason = store::WriteFailureText();
    // Without a reason the first line stands alone, with no trailing line break.
    VelmarMessage(parent, QMessageBox::Critical, reason.isEmpty() ? firstLine : firstLine + QStringLiteral("\r\n") + reason);
}

}  // namespace shellui
