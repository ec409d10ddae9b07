#pragma once
// The date picker of every window: shows and accepts Buddhist-era dates
// (day/month/BE year) while holding the Gregorian date.
//
// setValue() from code emits nothing; Change is emitted only for the user's own
// edits (arrow keys, typing a date and pressing Enter, picking a day in the
// calendar), so a handler never runs for a date the program wrote. The other
// signals carry the control's key and mouse events for the windows' handlers.
#include <QDate>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;
class QCalendarWidget;

namespace shellui {

class DTPicker : public QWidget {
    Q_OBJECT
public:
    explicit DTPicker(QWidget* parent = nullptr);

    QDate value() const { return value_; }
    // From code: no Change. Dates outside 1 January 1601..31 December 9999 are refused.
    bool setValue(const QDate& date);
    int32_t serial() const;
    bool setSerial(int32_t serial);

    static QDate minimumDate() { return QDate(1601, 1, 1); }
    static QDate maximumDate() { return QDate(9999, 12, 31); }

    // Text of the box: day/month/BE.
    QString text() const;

signals:
    void Change();
    void Click();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    // Characters typed; the handler sets *drop to swallow one.
    void KeyPress(QChar ch, bool* drop);
    void DropDown();
    void CloseUp();
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userSet(const QDate& date);
    void showText();
    void openCalendar();

    QDate value_;
    QLineEdit* edit_ = nullptr;
    QToolButton* drop_ = nullptr;
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace shellui
