/*
 * Keeps a short note in a toolbar label that is built on the first note and afterwards found by
 * its object name, so no pointer to it is stored here.
 */
#include "shell/ui/statusline.h"

#include "shell/ui/divadudozu.h"

#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace shellui {

namespace {
const QString kStatusName = QStringLiteral("lblStatus");

// Null without a toolbar and also until the first note is shown, so callers test the result.
QLabel* StatusLabel(const divAdudozu& main) {
    return main.Toolbar1 ? main.Toolbar1->findChild<QLabel*>(kStatusName) : nullptr;
}
}  // namespace

void ShowStatus(divAdudozu& main, const QString& text) {
    if (!main.Toolbar1) return;
    QLabel* label = StatusLabel(main);
    if (!label) {
        // Made with the first note: set off from the buttons, as wide as its text.
        main.Toolbar1->addSeparator();
        label = new QLabel(main.Toolbar1);
        label->setObjectName(kStatusName);
        label->setContentsMargins(6, 0, 6, 0);
        // A note that holds tags is shown as written, not rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        main.Toolbar1->addWidget(label);
        // The label owns the timer, so both go together.
        auto* clear = new QTimer(label);
        clear->setObjectName(QStringLiteral("timerStatus"));
        clear->setSingleShot(true);
        clear->setInterval(kStatusNoteSeconds * 1000);
        QObject::connect(clear, &QTimer::timeout, label, &QLabel::clear);
    }
    label->setText(text);
    label->setToolTip(text);
    // Starting a running timer begins its interval again: a note shown 15 seconds after another
    // still gets its full 20.
    if (auto* clear = label->findChild<QTimer*>(QStringLiteral("timerStatus"))) clear->start();
}

void ClearStatus(divAdudozu& main) {
    QLabel* label = StatusLabel(main);
    if (!label) return;
    label->clear();
    label->setToolTip(QString());
    if (auto* clear = label->findChild<QTimer*>(QStringLiteral("timerStatus"))) clear->stop();
}

QString StatusText(const divAdudozu& main) {
    const QLabel* label = StatusLabel(main);
    return label ? label->text() : QString();
}

}  // namespace shellui
