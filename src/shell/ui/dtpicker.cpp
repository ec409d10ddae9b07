#include "shell/ui/dtpicker.h"

#include "engine/digits.h"
#include "platform/clock.h"
#include "shell/chartdate.h"
#include "shell/ui/keycodes.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace shellui {

DTPicker::DTPicker(QWidget* parent) : QWidget(parent), value_(platform::Today()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("text"));
    drop_ = new QToolButton(this);
    drop_->setObjectName(QStringLiteral("dropDown"));
    drop_->setArrowType(Qt::DownArrow);
    drop_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit_, 1);
    row->addWidget(drop_);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(drop_, &QToolButton::clicked, this, &DTPicker::openCalendar);
    showText();
}

bool DTPicker::setValue(const QDate& date) {
    if (!date.isValid() || date < minimumDate() || date > maximumDate()) return false;
    value_ = date;
    showText();
    return true;
}

int32_t DTPicker::serial() const { return shell::DaySerial(value_); }

bool DTPicker::setSerial(int32_t serial) { return setValue(shell::DateFromSerial(serial)); }

QString DTPicker::text() const { return shell::PlainDateText(value_); }

void DTPicker::showText() { edit_->setText(text()); }

void DTPicker::userSet(const QDate& date) {
    if (!setValue(date)) {
        showText();
        return;
    }
    emit Change();
}

void DTPicker::openCalendar() {
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        auto* box = new QVBoxLayout(popup_);
        box->setContentsMargins(0, 0, 0, 0);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setMinimumDate(minimumDate());
        calendar_->setMaximumDate(maximumDate());
        box->addWidget(calendar_);
        // The new date first, then the close: the close is what recomputes, and it
        // must see the date picked.
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            userSet(d);
            popup_->hide();
        });
        popup_->installEventFilter(this);
    }
    emit DropDown();
    calendar_->setSelectedDate(value_);
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
}

bool DTPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Hide) {
        emit CloseUp();
        return false;
    }
    if (watched != edit_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        emit GotFocus();
        break;
    case QEvent::FocusOut:
        showText();
        emit LostFocus();
        break;
    case QEvent::MouseButtonPress:
        emit Click();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Backtab move the focus on; the picker's key events never see
        // them (its key-down would hold the
        // recomputation until a key release that then lands on the next control).
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) break;
        emit KeyDown(key->key(), key->modifiers());
        // Ctrl+Z read as every KeyPress handler reads it (the Z key of a Thai-only
        // keyboard included).
        if (QChar ch; OldKeyChar(*key, ch) && ch.unicode() == 26) {
            bool drop = false;
            emit KeyPress(ch, &drop);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int step = key->key() == Qt::Key_Up ? 1 : -1;
            const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
            userSet(shift ? value_.addMonths(step) : value_.addDays(step));
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            userSet(value_.addYears(key->key() == Qt::Key_PageUp ? 1 : -1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            bool drop = false;
            emit KeyPress(QChar(13), &drop);
            int d = 0, m = 0, be = 0;
            if (shell::SplitDateText(edit_->text(), d, m, be)) {
                const QDate typed(be - shell::kEraOffset, m, d);
                if (typed != value_) userSet(typed);
                else showText();
            } else {
                showText();
            }
            return true;
        }
        default:
            break;
        }
        if (!key->text().isEmpty()) {
            bool drop = false;
            emit KeyPress(key->text().front(), &drop);
            if (drop) return true;
            // A Thai keyboard's digit goes in as the digit it is.
            if (const QChar digit = engine::AsciiDigit(key->text().front()); digit != key->text().front()) {
                edit_->insert(QString(digit));
                return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) break;
        // A typed text that names a whole date in range is the new value as soon as
        // the key is released, as the picker's own fields were: the window's key-up
        // handling then recomputes with it. The text itself is left as typed.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            int d = 0, m = 0, be = 0;
            if (shell::SplitDateText(edit_->text(), d, m, be)) {
                const QDate typed(be - shell::kEraOffset, m, d);
                if (typed.isValid() && typed != value_ && typed >= minimumDate() && typed <= maximumDate()) {
                    value_ = typed;
                    emit Change();
                }
            }
        }
        emit KeyUp(key->key(), key->modifiers());
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace shellui
