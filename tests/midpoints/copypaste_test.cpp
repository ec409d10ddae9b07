// Copy & Paste of the formula listing: the report pane's document, the result box
// and the clipboard. Factor names are "n<factor>"; factor codes are the name
// table's (0 AR, 1 MC, 2 AS, 3 SU, 4 MO, 5 NO, 6 ME, 8 MA).
#include "midpoints/copypaste.h"

#include <gtest/gtest.h>

using namespace midpoints;

namespace {

constexpr int8_t N = kFactorNone;

QString Name(int f) { return QStringLiteral("n%1").arg(f); }

FormulaRow Row(int type, std::array<int8_t, 3> f, bool checked, const QString& meaning = {},
               RowShape shape = RowShape::Pair) {
    FormulaRow r;
    r.type = int8_t(type);
    r.f = f;
    r.shape = shape;
    r.checked = checked;
    r.meaning = meaning;
    return r;
}

// The pane's document as text: bold runs in [b]..[/b], line breaks as "|".
QString Shown(const listings::Document& doc) {
    QString out;
    for (const listings::Block& b : doc.blocks)
        for (const listings::Span& s : b.spans) {
            if (s.kind == listings::Span::LineBreak)
                out += u'|';
            else
                out += s.bold ? QStringLiteral("[b]") + s.text + QStringLiteral("[/b]") : s.text;
        }
    return out;
}

}  // namespace

TEST(CopyAndPaste, CodeLinePerType) {
    struct Case {
        int type;
        std::array<int8_t, 3> f;
        const char* line;
    } cases[] = {
        {0, {3, 4, N}, "SU/MO"},
        {2, {3, 4, N}, "SU+MO-AR"},
        {4, {3, 4, N}, "AR+SU-MO"},
        {6, {3, 4, N}, "SU+SU-MO"},
        {8, {3, 4, N}, "SU+SU-MO"},
        {10, {3, 4, N}, "3SU-MO"},
        {12, {3, 4, N}, "AR.SU.MO"},
        {14, {3, 4, N}, "AR.SU.MO"},
        {16, {3, 4, N}, "AR.SU.MO"},
        {18, {3, 4, N}, "AR.SU.MO"},
        {20, {3, 8, N}, "AR.SU.MA"},
        {30, {3, 4, 8}, "SU+MO-MA"},  // the "/" row's own picture A+B-C
        {1, {3, 4, 8}, ""},           // three-factor types have no code line
        {19, {3, 4, N}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeLine(Row(c.type, c.f, true), c.type), QString::fromLatin1(c.line)) << "type " << c.type;
}

// An even type: the point's name, the meaning lines of rows with a meaning (a
// ticked row whose meaning was not found still gives its code line, an unticked
// row gives neither), then the code list as plain text after a line break.
TEST(CopyAndPaste, EvenTypeWritesMeaningsAndCodeList) {
    const std::vector<FormulaRow> rows{
        Row(0, {3, 4, N}, true, QStringLiteral("sun-moon\r\n")),  // first line as the tick stored it
        Row(0, {2, 8, N}, true),                                   // meaning not found
        Row(0, {1, 5, N}, false),
        Row(0, {6, 6, N}, true, QStringLiteral("mercury"), RowShape::Single),
    };
    const CopyPasteResult r = CopyAndPaste(rows, 0, 3, Name);
    EXPECT_EQ(Shown(r.pane), QStringLiteral("[b]n3[/b]"
                                            "[b]=n3/n4[/b] : sun-moon||"
                                            "[b]=n6/n6[/b] : mercury|"
                                            "|SU/MO|AS/MA|ME/ME||"));
    ASSERT_TRUE(r.result.has_value());
    EXPECT_EQ(*r.result, QStringLiteral("SU/MO\r\nAS/MA\r\nME/ME\r\n"));
    ASSERT_TRUE(r.clipboard.has_value());
    EXPECT_EQ(*r.clipboard, QStringLiteral("\r\nSU/MO\r\nAS/MA\r\nME/ME\r\n"));
}

// An odd type ends after the meanings: the result box keeps its text and the
// clipboard holds the last label carried. Type 13 stores its factors B, C, A: its
// A-B/C is read as A = B/C, so the label is the picture B+C-A its meaning belongs to.
TEST(CopyAndPaste, OddTypeEndsAfterTheMeanings) {
    const std::vector<FormulaRow> rows{
        Row(1, {3, 4, 8}, true, QStringLiteral("picture"), RowShape::Triple),
        Row(1, {5, 5, 5}, true, QStringLiteral("node"), RowShape::Single),
        Row(1, {2, 4, 8}, true, {}, RowShape::Triple),
    };
    const CopyPasteResult r = CopyAndPaste(rows, 1, std::nullopt, Name);
    EXPECT_EQ(Shown(r.pane), QStringLiteral("[b]=n3+n4-n8[/b] : picture|[b]=n5[/b] : node|"));
    EXPECT_FALSE(r.result.has_value());
    EXPECT_EQ(r.clipboard, std::optional<QString>(QStringLiteral("=n5")));

    const CopyPasteResult r13 =
        CopyAndPaste({Row(13, {4, 8, 3}, true, QStringLiteral("m"), RowShape::Triple)}, 13, std::nullopt, Name);
    EXPECT_EQ(Shown(r13.pane), QStringLiteral("[b]=n4+n8-n3[/b] : m|"));
}

TEST(CopyAndPaste, NoCheckedRows) {
    const std::vector<FormulaRow> rows{Row(4, {3, 4, N}, false), Row(4, {3, 8, N}, false)};
    // Even type: the point's name, then only line breaks; the result box is emptied.
    const CopyPasteResult even = CopyAndPaste(rows, 4, 2, Name);
    EXPECT_EQ(Shown(even.pane), QStringLiteral("[b]n2[/b]||"));
    EXPECT_EQ(even.result, std::optional<QString>(QString()));
    EXPECT_EQ(even.clipboard, std::optional<QString>(QStringLiteral("\r\n")));
    // Odd type without a point: nothing written, nothing carried.
    const CopyPasteResult odd = CopyAndPaste({Row(5, {3, 4, 8}, false)}, 5, std::nullopt, Name);
    EXPECT_TRUE(odd.pane.empty());
    EXPECT_FALSE(odd.result.has_value());
    EXPECT_FALSE(odd.clipboard.has_value());
    // Odd type with a point: its name is the last piece carried.
    EXPECT_EQ(CopyAndPaste({}, 5, 0, Name).clipboard, std::optional<QString>(QStringLiteral("n0")));
}
