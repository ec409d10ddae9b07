// Drops on the formula list lvwData: only the list windows' tagged labels carrying
// their rows list formulas; anything else leaves the list as it was. The payloads
// are made here as those windows make them (the windows themselves are tested with
// the drop in tests/midpoints/ui/lvwdata_drop_test.cpp).
#include "search/ui/formulasearchpage.h"
#include "shell/ui/controldrag.h"
#include "shell/windownames.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTreeView>

#include <memory>

namespace {

class FormulaListDrop : public testsupport::WindowFixture {
protected:
    searchui::FormulaSearchPage& page() { return *main().part<searchui::FormulaSearchPage>(); }

    // The list before a drop: one row of its own and its count.
    void fillList() {
        search::FormulaListRow r;
        r.cells[search::FlCid] = QStringLiteral("99");
        page().model->setRows({r});
        page().lblRecCount0->setText(QStringLiteral("1"));
    }
    bool dropOnList(QMimeData* data) {
        const std::unique_ptr<QMimeData> owned(data);
        QWidget* target = page().lvwData->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return true;
    }
    // The listed cids, then the count label, space-separated.
    QString listed() {
        QStringList out;
        for (const search::FormulaListRow& r : page().Rows()) out << r.cells[search::FlCid];
        out << page().lblRecCount0->text();
        return out.join(u' ');
    }
};

// A row of `width` cells with the given cells filled.
std::vector<QString> Cells(int width, std::initializer_list<std::pair<int, const char*>> set) {
    std::vector<QString> row(static_cast<size_t>(width));
    for (const auto& [i, text] : set) row[size_t(i)] = QString::fromLatin1(text);
    return row;
}

shell::ControlPayload Payload(QLatin1StringView window, const char* control, int index,
                              const std::vector<std::vector<QString>>& rows) {
    shell::ControlPayload p{window, QString::fromLatin1(control), index, 1};
    shell::SetRowCells(p, rows);
    return p;
}

}  // namespace

TEST_F(FormulaListDrop, OnlyTheTaggedLabelsWithRowsListFormulas) {
    using namespace shell::windows;
    // A personal row of SU alone (FACTYPE 0 in sub-item 10, codes in 5..7): cid 1.
    const std::vector<std::vector<QString>> personal{Cells(15, {{5, "3"}, {6, "3"}, {7, "-1"}, {10, "0"}})};
    // Same-as rows of SU+MO-AR (factors in 9..11); the first row is passed over: cid 6.
    const std::vector<QString> suMoAr = Cells(17, {{9, "3"}, {10, "4"}, {11, "0"}});
    const std::vector<std::vector<QString>> sameAs{suMoAr, suMoAr};
    shell::ControlPayload noCells = Payload(frmMidpointPersonal, "lblCount", -1, personal);
    noCells.kind = shell::DragKind::Control;

    struct Case {
        const char* what;
        shell::ControlPayload payload;
        QString expected;   // listed cids, then the count label
    };
    const QString unchanged = QStringLiteral("99 1");
    const Case cases[] = {
        {"personal count label", Payload(frmMidpointPersonal, "lblCount", -1, personal), QStringLiteral("1 1")},
        {"same-as orb label", Payload(frmMidpointAna, "lblChkOrb", 0, sameAs), QStringLiteral("6 1")},
        {"same-as first row only", Payload(frmMidpointAna, "lblChkOrb", 0, {suMoAr}), unchanged},
        {"an orb label without the tag", Payload(frmMidpointAna, "lblChkOrb", 1, sameAs), unchanged},
        {"the listing's own count label", Payload(frmMidpoint, "lblCount", -1, personal), unchanged},
        {"the same label on another window", Payload(frmMidpointAna, "lblCount", -1, personal), unchanged},
        {"no rows", Payload(frmMidpointPersonal, "lblCount", -1, {}), unchanged},
        {"no cells", noCells, unchanged},
    };
    for (const Case& c : cases) {
        fillList();
        ASSERT_TRUE(dropOnList(shellui::MakeControlDrag(c.payload))) << c.what;
        EXPECT_EQ(listed(), c.expected) << c.what;
    }

    // A drag of another program is not taken.
    fillList();
    auto* text = new QMimeData;
    text->setText(QStringLiteral("SU/MO"));
    EXPECT_FALSE(dropOnList(text));
    EXPECT_EQ(listed(), unchanged);

    // While a scan fills the list the drop waits, as the work buttons do.
    page().BeginScan([] {});
    fillList();
    ASSERT_TRUE(dropOnList(shellui::MakeControlDrag(cases[0].payload)));
    EXPECT_EQ(listed(), unchanged);
    page().EndScan();
    ASSERT_TRUE(dropOnList(shellui::MakeControlDrag(cases[0].payload)));
    EXPECT_EQ(listed(), QStringLiteral("1 1"));
}
