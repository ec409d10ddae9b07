/*
 * Sets how many rows the window's combo boxes drop down, finding them by object name, so the boxes
 * must already exist and be named when it runs.
 */
#include "shell/ui/comboheights.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace shellui {
namespace {

struct DropHeight {
    const char* name;
    int count;  // members name(0) .. name(count - 1); 0 for a single list
    int rows;
};

void SetDropHeights(QWidget& window, std::initializer_list<DropHeight> heights) {
    for (const DropHeight& h : heights) {
        const QString name = QString::fromLatin1(h.name);
        // A count of 0 still gives one pass, under the bare name: cboSolarArc is looked up as it
        // stands, while cboPlace with 2 gives cboPlace(0) and cboPlace(1).
        for (int i = 0; i < std::max(h.count, 1); ++i) {
            const QString member = h.count == 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(i);
            for (QComboBox* box : window.findChildren<QComboBox*>(member)) box->setMaxVisibleItems(h.rows);
        }
    }
}

}  // namespace

void SetSearchComboHeights(QWidget& window) {
    SetDropHeights(window, {{"cboStar", 4, 35}, {"cboMidPoint", 4, 25}, {"cboMidPointS", 4, 25}});
}

void SetPlaceComboHeights(QWidget& window) { SetDropHeights(window, {{"cboPlace", 2, 30}, {"cboSolarArc", 0, 26}}); }

}  // namespace shellui
