// The drag payload: what a sender puts in comes out at the target, whole; data that
// is not a payload of this layout (another program's, an older layout, a cut or
// tampered one) reads as no payload, so no drop acts on it.
#include "fake_tool_context.h"
#include "shell/ui/controldrag.h"

#include "shell/ui/toolwindow.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace shellui;

namespace {

ControlRef DialPoint() {
    ControlRef ref{QStringLiteral("frmDialHarmonic"), QStringLiteral("imgStarFreestyle"), 4};
    ref.instance = 3;
    ref.kind = DragKind::FormulaText;
    ref.text = QStringLiteral("[SUr/MOr]+[10:30]");
    return ref;
}

TEST(ControlDrag, RoundTripKeepsSenderKindTextAndCells) {
    ControlRef place{QStringLiteral("frmAtlas"), QStringLiteral("lblPlace"), -1};
    place.instance = 1;
    place.kind = DragKind::PlaceText;
    place.text = QStringLiteral("LM 13N45 100E31 กรุงเทพมหานคร");
    place.cells = {QStringLiteral("13"), QStringLiteral("N"), QStringLiteral("45"), QStringLiteral("100"),
                   QStringLiteral("E"), QStringLiteral("31"), QStringLiteral("7")};
    ControlRef row{QStringLiteral("divAdudozu"), QStringLiteral("revAzideve"), 12};
    row.kind = DragKind::RowCells;
    row.cells = {QStringLiteral("SU/MO"), QString(), QStringLiteral("-0:12"), QStringLiteral("มี, \"คำ\"\nสอง")};
    const ControlRef plain{QStringLiteral("divAdudozu"), QStringLiteral("lblAxis"), -1};
    // A wheel glyph carries its set code (imgStarUraV is set 4).
    ControlRef glyph{QStringLiteral("divAdudozu"), QStringLiteral("imgStarUraV"), 2};
    glyph.set = 4;
    for (const ControlRef& sent : {DialPoint(), place, row, plain, glyph}) {
        SCOPED_TRACE(sent.control.toStdString());
        const std::unique_ptr<QMimeData> data(MakeControlDrag(sent));
        const std::optional<ControlRef> got = ReadControlDrag(data.get());
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, sent);
    }
}

// Bytes of a version-3 payload written field by field, so a test can break one.
struct Fields {
    quint32 version = 3;
    QString window = QStringLiteral("divAdudozu");
    qint32 instance = 0;
    QString control = QStringLiteral("imgStarR");
    qint32 index = 0;
    qint32 kind = 0;
    QString text;
    QStringList cells;
    qint32 set = 0;
    QByteArray Bytes() const {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << version << window << instance << control << index << kind << text << cells << set;
        return bytes;
    }
};

TEST(ControlDrag, ForeignOrMalformedDataIsNoPayload) {
    ASSERT_TRUE(DecodeControlDrag(Fields{}.Bytes()).has_value());   // the fixture itself reads

    QByteArray v1;   // the first layout: window, control, index
    {
        QDataStream out(&v1, QIODevice::WriteOnly);
        out << quint32(1) << QStringLiteral("divAdudozu") << QStringLiteral("imgStarR") << qint32(0);
    }
    QByteArray v2;   // the second layout: no glyph set after the cells
    {
        QDataStream out(&v2, QIODevice::WriteOnly);
        out << quint32(2) << QStringLiteral("divAdudozu") << qint32(0) << QStringLiteral("imgStarR") << qint32(0)
            << qint32(0) << QString() << QStringList();
    }
    const QByteArray whole = EncodeControlDrag(DialPoint());
    QByteArray trailing = Fields{}.Bytes();
    trailing.append('x');
    // Four bytes claiming four thousand million cells. (That the reader makes no room
    // for them before reading is for fuzz_droppayload's memory limit to catch.)
    QByteArray countless = Fields{}.Bytes();
    countless.chop(8);
    countless.append(QByteArray::fromHex("fffffff0"));
    auto with = [](auto change) {
        Fields f;
        change(f);
        return f.Bytes();
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"plain text", QByteArrayLiteral("LA 13N45 100E31 Bangkok")},
        {"layout 1", v1},
        {"layout 2", v2},
        {"a later layout", with([](Fields& f) { f.version = 4; })},
        {"cut short", whole.left(whole.size() - 3)},
        {"bytes after the end", trailing},
        {"more cells than bytes", countless},
        {"no control", with([](Fields& f) { f.control.clear(); })},
        {"index below -1", with([](Fields& f) { f.index = -2; })},
        {"set below -1", with([](Fields& f) { f.set = -2; })},
        {"negative instance", with([](Fields& f) { f.instance = -1; })},
        {"unknown kind", with([](Fields& f) { f.kind = 99; })},
        {"negative kind", with([](Fields& f) { f.kind = -1; })},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeControlDrag(c.bytes).has_value()) << c.what;

    // Our payload under another MIME type, or none at all, is none either.
    QMimeData other;
    other.setData(QStringLiteral("application/x-other"), whole);
    other.setText(QStringLiteral("SUr/MOr"));
    EXPECT_FALSE(ReadControlDrag(&other).has_value());
    EXPECT_FALSE(ReadControlDrag(nullptr).has_value());
}

// A sender names its window by name and instance: a tool window by its registered
// name and number, any other window by its objectName with instance 0.
TEST(ControlDrag, SourceNamesTheWindowAndItsInstance) {
    ToolWindowRegistry registry;
    testsupport::FakeToolContext context;   // the registry makes its windows on a context
    registry.SetContext(context.context());
    ASSERT_TRUE(registry.Register({QStringLiteral("frmDialHarmonic"), 4, OnMinimise::Hide, [](const shellui::ToolContext& context) { return new ToolWindow(context); }}));
    ASSERT_NE(registry.Show(QStringLiteral("frmDialHarmonic"), 1), nullptr);
    ToolWindow* third = registry.Show(QStringLiteral("frmDialHarmonic"), 3);
    ASSERT_NE(third, nullptr);
    auto* inside = new QWidget(third);
    const ControlRef fromDial = SourceRef(inside, QStringLiteral("imgStarFreestyle"), 4);
    EXPECT_EQ(fromDial.window, QStringLiteral("frmDialHarmonic"));
    EXPECT_EQ(fromDial.instance, 3);
    EXPECT_EQ(fromDial.index, 4);

    QWidget main;
    main.setObjectName(QStringLiteral("divAdudozu"));
    const ControlRef fromMain = SourceRef(new QWidget(&main), QStringLiteral("lvwFormulaCat"));
    EXPECT_EQ(fromMain, (ControlRef{QStringLiteral("divAdudozu"), QStringLiteral("lvwFormulaCat"), -1}));
    registry.CloseAll();
}

}  // namespace

// Several list rows travel as one RowCells payload whose text is the row width; a
// payload without a width (the picture list's one row) reads as a single row.
TEST(ControlDrag, RowCellsSplitBackIntoTheirRows) {
    ControlRef sent{QStringLiteral("frmMidpointPersonal"), QStringLiteral("lblCount"), -1};
    const std::vector<std::vector<QString>> rows = {
        {QString(), QStringLiteral("SU/MO"), QStringLiteral("2")},
        {QString(), QStringLiteral("MA")},   // shorter: padded
        {},
    };
    shell::SetRowCells(sent, rows);
    EXPECT_EQ(sent.kind, DragKind::RowCells);
    EXPECT_EQ(sent.text, QStringLiteral("3"));
    const std::unique_ptr<QMimeData> data(MakeControlDrag(sent));
    const std::optional<ControlRef> got = ReadControlDrag(data.get());
    ASSERT_TRUE(got.has_value());
    const auto back = shell::RowCellsOf(*got);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], rows[0]);
    EXPECT_EQ(back[1], (std::vector<QString>{QString(), QStringLiteral("MA"), QString()}));
    EXPECT_EQ(back[2], std::vector<QString>(3));

    ControlRef one{QStringLiteral("divAdudozu"), QStringLiteral("revAzideve"), 2};
    one.kind = DragKind::RowCells;
    one.cells = {QStringLiteral("SU"), QStringLiteral("MO")};
    ASSERT_EQ(shell::RowCellsOf(one).size(), 1u);
    EXPECT_EQ(shell::RowCellsOf(one)[0].size(), 2u);

    ControlRef cut = sent;   // a part shorter than a row is no row
    cut.cells.removeLast();
    EXPECT_EQ(shell::RowCellsOf(cut).size(), 2u);
    cut.kind = DragKind::FormulaText;
    EXPECT_TRUE(shell::RowCellsOf(cut).empty());
}
