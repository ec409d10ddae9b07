#pragma once
// The window tests' known chart: the radix of 19 January 2000, 12:00 at the place
// the window has (the fixture's default, Bangkok, zone 7): AS 28.08, MC 291.67,
// SU 298.42, SA 40.33 (swetest); the transit ten years on, 19 January 2010, 12:00.
#include "shell/ui/divadudozu.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>

namespace testsupport {

// The radix alone, typed into the panel as a user would.
inline void EnterKnownRadix(shellui::divAdudozu& main) {
    main.txtTime[0]->setText(QStringLiteral("12:00:00"));
    main.dtPicker[0]->setValue(QDate(2000, 1, 19));
    main.entry().RingDateChanged(0);
}

// The radix and the transit; the grids and table pages then refresh from the event
// loop, once per step.
inline void EnterKnownChart(shellui::divAdudozu& main) {
    EnterKnownRadix(main);
    main.txtTime[1]->setText(QStringLiteral("12:00:00"));
    main.dtPicker[1]->setValue(QDate(2010, 1, 19));
    main.entry().RingDateChanged(1);
    QCoreApplication::processEvents();
}

}  // namespace testsupport
