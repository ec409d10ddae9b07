// The temporary formula table: the pick parser, the editor, the file and the drops.
#include <gtest/gtest.h>

#include "../formula/formula_fixture.h"
#include "analysis/memoformula.h"
#include "engine/nametables.h"
#include "platform/datafolder.h"
#include "file_size_limit.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUuid>
#include <algorithm>
#include <map>

using namespace analysis;

namespace {

// A fresh folder of the test data folder.
QString FreshFolder() {
    const QString path = QDir(testsupport::DataFolder())
                             .filePath(QStringLiteral("memo-") + QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(path);
    return path;
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The real notation over the hand chart (radix SU 40°, MO 10°, JU 200000").
struct MemoBench : formulatest::Bench {
    MemoFormulaTable table{NotationEvaluator(chart, state, services)};
    QStringList formulas() const {
        QStringList out;
        for (const auto& r : table.rows()) out << r.formula;
        return out;
    }
};

}  // namespace

TEST(ParseFormulaParts, RingsFactorsAndRejectedTexts) {
    struct Case { const char* text; bool ok; int ring, a, b, c; } cases[] = {
        {"SOr/MOr", true, 0, 3, 4, -1},
        {"SUr/MOr", true, 0, 3, 4, -1},
        {"sut/mot", true, 1, 3, 4, -1},        // either letter case
        {"SUv+MOv-JUv", true, 2, 3, 4, 9},
        {"SUd-MOd+JUd", true, 2, 3, 4, 9},     // "-" at 4 and "+" at 8 are both taken
        {"SUt+MOt", true, 1, 3, 4, 0},         // A+B is A+B-AR of A's ring
        {"SUt-MOt", true, 1, 0, 3, 4},         // A-B is AR+A-B
        {"ARc/SUv", true, 2, 0, 3, -1},        // "C" only after AR
        {"MCp/MCp", true, 3, 1, 1, -1},
        {"ASp/ASp", true, 4, 2, 2, -1},
        {"SUr/MOt", false, 0, 0, 0, 0},        // mixed rings
        {"SUt+MOr", false, 0, 0, 0, 0},        // mixed once AR takes A's ring
        {"SUc/MOc", false, 0, 0, 0, 0},
        {"SUp/MOp", false, 0, 0, 0, 0},        // "P" only after MC and AS
        {"MCp+MCp-MCp", false, 0, 0, 0, 0},    // and only in the midpoint form
        {"XXr/MOr", false, 0, 0, 0, 0},
        {"LAr/MOr", false, 0, 0, 0, 0},        // a local axis is not a factor
        {"SUr+MOr*JUr", false, 0, 0, 0, 0},
        {"SUr/MOr/", false, 0, 0, 0, 0},
        {"SUr", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto rf = ParseFormulaParts(QString::fromLatin1(c.text));
        ASSERT_EQ(rf.has_value(), c.ok) << c.text;
        if (!rf) continue;
        EXPECT_EQ(rf->ring, c.ring) << c.text;
        EXPECT_EQ(rf->factors, (std::array<int, 3>{c.a, c.b, c.c})) << c.text;
    }
}

TEST(MemoFormulaTable, AddRefusesZeroDuplicatesAndBadTexts) {
    MemoBench b;
    // mid(144000, 36000) = 90000 = 25:00
    auto r = b.table.Add(QStringLiteral("SOr/MOr"));
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.clearInput);
    ASSERT_EQ(b.table.rows().size(), 1u);
    EXPECT_EQ(b.table.rows()[0].value, 90000);
    EXPECT_EQ(MemoValueText(b.table.rows()[0].value), QStringLiteral("25:00"));
    EXPECT_EQ(MemoSortKey(b.table.rows()[0].value), QStringLiteral("0090000"));

    r = b.table.Add(QStringLiteral("SOr/MOr"));
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.clearInput);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("มีสมการนี้อยู่แล้ว ไม่สามารถเพิ่มข้อมูลได้!")});

    // The duplicate check is case-sensitive.
    EXPECT_TRUE(b.table.Add(QStringLiteral("sor/mor")).changed);

    // A value of 0 is no row: the empty box, a typed "0:00", a formula worth 0
    // degrees; nothing is said and the box keeps its text.
    for (const char* zero : {"", "0:00", "SOr-SOr"}) {
        r = b.table.Add(QString::fromLatin1(zero));
        EXPECT_FALSE(r.changed) << zero;
        EXPECT_FALSE(r.clearInput) << zero;
        EXPECT_TRUE(r.messages.isEmpty()) << zero;
    }
    // "E" does not put one in place of a row either.
    r = b.table.Edit(QStringLiteral("sor/mor"), QStringLiteral("0:00"));
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(b.table.rows()[1].formula, QStringLiteral("sor/mor"));

    // A text that does not evaluate is refused with the evaluator's message.
    b.messages.clear();
    r = b.table.Add(QStringLiteral("XXr/MOr"));
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.clearInput);
    EXPECT_FALSE(r.messages.isEmpty());
    EXPECT_TRUE(b.messages.isEmpty()) << "the table reports; the evaluator shows nothing itself";
    EXPECT_EQ(b.formulas(), (QStringList{"SOr/MOr", "sor/mor"}));
}

TEST(MemoFormulaTable, EvaluatingLeavesTheMainFormulaStateAlone) {
    MemoBench b;
    b.state.FormulaFactors = {7, 7, 7, 7, 7};
    MemoFormulaTable table(NotationEvaluator(b.chart, b.state, b.services));
    ASSERT_TRUE(table.Add(QStringLiteral("SOt+MOt-JUt")).changed);
    EXPECT_EQ(b.state.FormulaFactors, (std::array<int16_t, 5>{7, 7, 7, 7, 7}));
}

TEST(MemoFormulaTable, SevenDigitKeysSortLikeTheValues) {
    const Angle values[] = {1295999, 5, 90000, 648000, 0, 36000};
    std::vector<Angle> byValue(std::begin(values), std::end(values));
    std::vector<Angle> byKey = byValue;
    std::sort(byValue.begin(), byValue.end(), std::greater<>());
    std::sort(byKey.begin(), byKey.end(), [](Angle x, Angle y) { return MemoSortKey(x) > MemoSortKey(y); });
    EXPECT_EQ(byKey, byValue);
    EXPECT_EQ(MemoSortKey(1295999), QStringLiteral("1295999"));
    EXPECT_EQ(MemoSortKey(0), QStringLiteral("0000000"));
}

TEST(MemoFormulaTable, EditActsOnTheClickedRow) {
    MemoBench b;
    for (const char* t : {"SOr/MOr", "SOr/JUr", "MOr/JUr"}) ASSERT_TRUE(b.table.Add(QString::fromLatin1(t)).changed);
    const auto pick = b.table.ClickRow(1);
    ASSERT_TRUE(pick.has_value());
    const QString clicked = pick->txtFormula;
    EXPECT_EQ(clicked, QStringLiteral("SOr/JUr"));

    // Unchanged text: nothing happens.
    auto r = b.table.Edit(clicked, clicked);
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.messages.isEmpty());
    // Another row's text: refused.
    r = b.table.Edit(clicked, QStringLiteral("MOr/JUr"));
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("มีสมการนี้อยู่แล้ว ไม่สามารถแก้ไขได้ !")});
    // A bad text: refused, the row stays.
    r = b.table.Edit(clicked, QStringLiteral("SOr/QQr"));
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(b.table.rows()[1].formula, clicked);
    // A row no longer there: nothing happens.
    EXPECT_FALSE(b.table.Edit(QStringLiteral("NOr/CUr"), QStringLiteral("SOr/NOr")).changed);

    // The edit replaces row 1 in place: SOr/CUr = mid(144000, 300000) = 222000 = 61:40.
    r = b.table.Edit(clicked, QStringLiteral("SOr/CUr"));
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.clearInput);
    EXPECT_EQ(b.formulas(), (QStringList{"SOr/MOr", "SOr/CUr", "MOr/JUr"}));
    EXPECT_EQ(b.table.rows()[1].value, 222000);
    EXPECT_EQ(MemoValueText(b.table.rows()[1].value), QStringLiteral("61:40"));
}

TEST(MemoFormulaTable, DeleteDropsTheClickedTextAndRefreshesTheRest) {
    MemoBench b;
    ASSERT_TRUE(b.table.Add(QStringLiteral("SOr/MOr")).changed);
    // A drop does not check for duplicates: the text can stand twice.
    ASSERT_TRUE(b.table.DropOptionFormulas({"MOr/JUr", "", "MOr/JUr"}).changed);
    ASSERT_TRUE(b.table.Add(QStringLiteral("SOr/JUr")).changed);
    b.table.SetAllChecked(true);

    // The chart moves on: SU now 100000, so SOr/JUr = mid(100000, 200000) = 150000.
    b.chart.ChartPositions[0][engine::SU] = 100000;
    const auto r = b.table.Delete(b.table.ClickRow(1)->txtFormula);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(b.formulas(), (QStringList{"SOr/MOr", "SOr/JUr"}));
    EXPECT_EQ(b.table.rows()[0].value, 68000);  // mid(100000, 36000)
    EXPECT_EQ(b.table.rows()[1].value, 150000);
    for (const auto& row : b.table.rows()) EXPECT_FALSE(row.checked) << row.formula.toStdString();
}

TEST(MemoFormulaTable, ClickGivesTheRingPickOrTheTextPick) {
    MemoBench b;
    ASSERT_TRUE(b.table.Add(QStringLiteral("SOt+MOt-JUt")).changed);
    ASSERT_TRUE(b.table.Add(QStringLiteral("SOt/LAt")).changed);

    auto pick = b.table.ClickRow(0);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->Ring, 1);
    EXPECT_EQ((std::array<int, 3>{pick->A, pick->B, pick->C}), (std::array<int, 3>{3, 4, 9}));

    pick = b.table.ClickRow(1);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->Ring, kFormulaTextPick);
    EXPECT_EQ(pick->txtFormula, QStringLiteral("SOt/LAt"));
    // mid(360000 transit SU, 200000 transit LA) = 280000 = 77:46:40
    EXPECT_EQ(pick->valueText, QStringLiteral("77:46"));
    EXPECT_EQ(pick->sortKey, QStringLiteral("0280000"));

    EXPECT_FALSE(b.table.ClickRow(2).has_value());
    EXPECT_FALSE(b.table.ClickRow(-1).has_value());
}

TEST(MemoFormulaTable, SaveWritesCrLfLinesUnderABareNameInTheFolder) {
    MemoBench b;
    const QString folder = FreshFolder();
    // An empty table writes nothing.
    auto s = b.table.Save(QString(), folder);
    EXPECT_FALSE(s.written);
    EXPECT_TRUE(s.message.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(kUserFormulaFile)));

    for (const char* t : {"SOr/MOr", "SOt+MOt-JUt", "MOr/JUr"}) ASSERT_TRUE(b.table.Add(QString::fromLatin1(t)).changed);
    const QByteArray expected("SOr/MOr\r\nSOt+MOt-JUt\r\nMOr/JUr\r\n");
    // The program's own files beside the formulas must come through every save as they were.
    const QStringList own = {QStringLiteral("zirizazurud.db"), QStringLiteral("rezevoz.db"), QStringLiteral("Velmar.ini"),
                             QStringLiteral("UserRecentData.txt"), QStringLiteral("FormulaSpacial.txt")};
    for (const QString& f : own) {
        QFile guard(QDir(folder).filePath(f));
        ASSERT_TRUE(guard.open(QIODevice::WriteOnly));
        guard.write("guard");
    }

    struct Case { QString input; QString file; } cases[] = {
        {QString(), kUserFormulaFile},
        {QStringLiteral("SOr/MOr"), kUserFormulaFile},            // no ".txt": the default name
        {QStringLiteral("mine.txt"), QStringLiteral("mine.txt")},
        {QStringLiteral("MINE.TXT"), QStringLiteral("MINE.TXT")},             // the ending in any case
        {QStringLiteral("ชุดสอง.txt"), QStringLiteral("ชุดสอง.txt")},
        // Only a bare name ending in ".txt" is taken; anything else writes the default
        // file, never a file the text reaches through a folder part.
        {QStringLiteral("../outside/away.txt"), kUserFormulaFile},
        {QStringLiteral("C:\\Users\\x\\win.txt"), kUserFormulaFile},
        {QStringLiteral("x.txt/zirizazurud.db"), kUserFormulaFile},
        {QStringLiteral("x.txt\\Velmar.ini"), kUserFormulaFile},
        {QStringLiteral("a.txt/rezevoz.db"), kUserFormulaFile},
        {QStringLiteral("notes.txt.bak"), kUserFormulaFile},
        {QStringLiteral(".txt"), kUserFormulaFile},
        {QStringLiteral("x.txt "), kUserFormulaFile},
    };
    for (const auto& c : cases) {
        s = b.table.Save(c.input, folder);
        const QString path = QDir(folder).filePath(c.file);
        EXPECT_TRUE(s.written) << c.input.toStdString();
        EXPECT_EQ(s.path, path) << c.input.toStdString();
        EXPECT_EQ(FileBytes(path), expected) << c.input.toStdString();
        EXPECT_TRUE(s.message.startsWith(QStringLiteral("บันทึกสมการลงไฟล์ เสร็จสิ้น !\n")));
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("../outside/away.txt"))));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("away.txt"))));
    for (const QString& f : own) EXPECT_EQ(FileBytes(QDir(folder).filePath(f)), QByteArray("guard")) << f.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), own.size() + 4) << "UserFormula.txt, MINE.TXT, ชุดสอง.txt, mine.txt";

    // The program's own text files in the save's folder are refused with the reason,
    // not turned into another file: nothing is written. Another spelling is the
    // same file only where the file system folds case.
    QStringList refusedNames = {QStringLiteral("UserRecentData.txt"), QStringLiteral("FormulaSpacial.txt")};
    if (testsupport::FoldsCase(folder)) refusedNames << QStringLiteral("formulaspacial.TXT");
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
    for (const QString& name : refusedNames) {
        s = b.table.Save(name, folder);
        EXPECT_FALSE(s.written) << name.toStdString();
        EXPECT_EQ(s.path, QDir(folder).filePath(name));
        EXPECT_EQ(s.message, QStringLiteral("บันทึกสมการลงไฟล์ไม่สำเร็จ !\r\n") + platform::kProgramFileRefusal +
                                 QStringLiteral("\r\nไฟล์: ") + QDir(folder).filePath(name));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), filesBefore);
    for (const QString& f : own) EXPECT_EQ(FileBytes(QDir(folder).filePath(f)), QByteArray("guard")) << f.toStdString();

    // A failed write says so, never "done".
    s = b.table.Save(QStringLiteral("x.txt"), QDir(folder).filePath(QStringLiteral("no/such/folder")));
    EXPECT_FALSE(s.written);
    EXPECT_FALSE(s.message.contains(QStringLiteral("เสร็จสิ้น")));
    EXPECT_FALSE(s.message.isEmpty());
}

// In the data folder a name that is a link to one of the program's own files, or
// reaches one through more links, is refused like the file's own name: nothing is
// written, the save says why and the program's file stays; so when the default
// name itself leads to one. A link to a file of the user's elsewhere is written
// where it points.
TEST(MemoFormulaTable, ALinkToOneOfTheProgramsFilesIsRefusedLikeItsName) {
    MemoBench b;
    const QDir data(platform::DataFolder());
    QMap<QString, QByteArray> before;
    QStringList made;
    for (const QString& own : platform::ProgramFilePaths()) {
        if (!QFile::exists(own)) {
            QFile f(own);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("guard");
            made << own;
        }
        before[own] = FileBytes(own);
    }
    const QString elsewhere = QDir(FreshFolder()).filePath(QStringLiteral("theirs.txt"));
    const auto link = [&](const QString& target, const char* name) {
        const QString at = data.filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::link(target, at)) << name;
        return at;
    };
    const QStringList links = {link(data.filePath(QStringLiteral("zirizazurud.db")), "link.txt"),
                               link(data.filePath(QStringLiteral("link.txt")), "chain.txt"),
                               link(QStringLiteral("../") + data.dirName() + QStringLiteral("/Velmar.ini"), "up.txt"),
                               link(elsewhere, "other.txt")};
    ASSERT_TRUE(b.table.Add(QStringLiteral("SOr/MOr")).changed);
    const QByteArray expected("SOr/MOr\r\n");
    const QString fallback = data.filePath(kUserFormulaFile);
    for (const char* name : {"link.txt", "chain.txt", "up.txt"}) {
        const auto s = b.table.Save(QLatin1String(name), data.path());
        EXPECT_FALSE(s.written) << name;
        EXPECT_TRUE(s.message.contains(QStringLiteral("\r\n") + platform::kProgramFileRefusal + QStringLiteral("\r\n")))
            << name << ": " << s.message.toStdString();
        EXPECT_FALSE(QFile::exists(fallback)) << name;
    }
    const auto mine = b.table.Save(QStringLiteral("other.txt"), data.path());
    EXPECT_TRUE(mine.written) << mine.message.toStdString();
    EXPECT_EQ(FileBytes(elsewhere), expected);
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("other.txt"))).isSymLink());

    // The default name is itself a link to the settings: nothing is written.
    QFile::remove(fallback);
    link(data.filePath(QStringLiteral("Velmar.ini")), "UserFormula.txt");
    ASSERT_TRUE(QFileInfo(fallback).isSymLink());
    const auto refused = b.table.Save(QStringLiteral("link.txt"), data.path());
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.message, QStringLiteral("บันทึกสมการลงไฟล์ไม่สำเร็จ !\r\n") + platform::kProgramFileRefusal +
                                   QStringLiteral("\r\nไฟล์: ") + data.filePath(QStringLiteral("link.txt")));

    for (const QString& own : platform::ProgramFilePaths()) EXPECT_EQ(FileBytes(own), before[own]) << own.toStdString();
    for (const QString& l : links + QStringList{fallback}) QFile::remove(l);
    for (const QString& own : made) QFile::remove(own);
}

// A failed write says so in the program's one frame: what failed, the reason in
// Thai with the system's words after it, and the file. A name holding a NUL writes
// nothing, not even under the name cut at the NUL.
TEST(MemoFormulaTable, AFailedSaveSaysWhy) {
    MemoBench b;
    const QString folder = FreshFolder();
    ASSERT_TRUE(b.table.Add(QStringLiteral("SOr/MOr")).changed);
    const QString what = QStringLiteral("บันทึกสมการลงไฟล์ไม่สำเร็จ !\r\n");
    const QString cut = QStringLiteral("my") + QChar(u'\0') + QStringLiteral("x.txt");
    auto s = b.table.Save(cut, folder);
    EXPECT_FALSE(s.written);
    EXPECT_EQ(s.message, what + QStringLiteral("ชื่อไฟล์มีอักขระ NUL ซึ่งใช้ในชื่อไฟล์ไม่ได้\r\nไฟล์: ") +
                             QDir(folder).filePath(cut));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A disk that takes no more (the file size limit gives the system's own refusal).
    {
        testsupport::FileSizeLimit limit(2);
        ASSERT_TRUE(limit.set());
        s = b.table.Save(QStringLiteral("full.txt"), folder);
    }
    EXPECT_FALSE(s.written);
    EXPECT_EQ(s.message, what + QStringLiteral("ไฟล์ใหญ่เกินกว่าที่ระบบยอมให้เขียน (File too large)\r\nไฟล์: ") +
                             QDir(folder).filePath(QStringLiteral("full.txt")));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The file holds one formula a line in code page 874: a text it could not give back
// as it is (a character without a byte, read from an unassigned byte or typed) is
// refused with a message, and a line break inside a text never splits a formula.
TEST(MemoFormulaTable, OnlyWhatTheFileCanHoldComesIn) {
    MemoBench b;
    const QString folder = FreshFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("odd.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SOr/MOr\r\n0\xa3\xff\r\nMOr/JUr\r\n");   // 0xFF has no character
    }
    const auto l = b.table.Load(path);
    EXPECT_EQ(b.formulas(), (QStringList{"SOr/MOr", "MOr/JUr"}));
    ASSERT_EQ(l.messages.size(), 1);
    EXPECT_TRUE(l.messages[0].startsWith(QStringLiteral("ใช้อักขระ \"\ufffd\" ไม่ได้"))) << l.messages[0].toStdString();

    auto r = b.table.Add(QStringLiteral("SOr/JUr\u00e9"));
    EXPECT_FALSE(r.changed);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].startsWith(QStringLiteral("ใช้อักขระ \"\u00e9\" ไม่ได้")));
    r = b.table.Edit(QStringLiteral("MOr/JUr"), QStringLiteral("\u00e9"));
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.messages.size(), 1);

    r = b.table.Add(QStringLiteral("SOr/\nJUr"));
    for (const auto& row : b.table.rows()) EXPECT_FALSE(row.formula.contains(u'\n')) << row.formula.toStdString();
    const auto s = b.table.Save(QString(), folder);
    ASSERT_TRUE(s.written);
    const QList<QByteArray> written = FileBytes(s.path).split('\n');
    EXPECT_EQ(written.size(), qsizetype(b.table.rows().size() + 1));   // one line a row, each ending CR LF
}

TEST(MemoFormulaTable, LoadTakesTheFormulasTickedAndRoundTrips) {
    MemoBench b;
    const QString folder = FreshFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("set1.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SOr/MOr\r\n\r\nXXr/MOr\r\n   \r\nSOr-SOr\r\nMOr/JUr\r\n");
    }
    ASSERT_TRUE(b.table.Add(QStringLiteral("NOr/CUr")).changed);  // replaced by the load
    auto l = b.table.Load(path);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.fileName, QStringLiteral("set1.txt"));
    EXPECT_EQ(l.messages.size(), 1) << "one message for the one bad line";
    // A line worth 0 (SOr-SOr) is passed over like a bad one.
    EXPECT_EQ(b.formulas(), (QStringList{"SOr/MOr", "MOr/JUr"}));
    for (const auto& row : b.table.rows()) EXPECT_TRUE(row.checked);
    EXPECT_EQ(b.table.rows()[1].value, 118000);  // mid(36000, 200000)

    // Saving under the loaded name writes the same formulas back, CR LF each.
    const QString again = FreshFolder();
    const auto s = b.table.Save(l.fileName, again);
    ASSERT_TRUE(s.written);
    EXPECT_EQ(FileBytes(QDir(again).filePath(QStringLiteral("set1.txt"))),
              QByteArray("SOr/MOr\r\nMOr/JUr\r\n"));

    // A file without formulas gives no name; a missing file reports "Error! ".
    const QString blank = QDir(folder).filePath(QStringLiteral("blank.txt"));
    {
        QFile f(blank);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\r\n\r\n");
    }
    l = b.table.Load(blank);
    EXPECT_TRUE(l.ok);
    EXPECT_TRUE(l.fileName.isEmpty());
    EXPECT_TRUE(b.table.rows().empty());

    l = b.table.Load(QDir(folder).filePath(QStringLiteral("missing.txt")));
    EXPECT_FALSE(l.ok);
    ASSERT_EQ(l.messages.size(), 1);
    EXPECT_TRUE(l.messages[0].startsWith(QStringLiteral("Error! ")));
}

TEST(MemoFormulaTable, DropsFromTheMainListAndTheOptions) {
    MemoBench b;
    const auto& names = engine::Names();
    struct Case { MainListRow row; const char* letter; const char* text; } cases[] = {
        {{engine::SU, engine::MO, -1}, "v", "SUv/MOv"},
        {{engine::SU, engine::MO, -1}, "t", "SUt/MOt"},
        {{engine::SU, engine::MO, engine::JU}, "r", "SUr+MOr-JUr"},
        {{engine::AR, engine::PO, -1}, "r", "ARr/POr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainListRowFormula(c.row, QString::fromLatin1(c.letter), names), QString::fromLatin1(c.text))
            << c.text;

    // Every checked row becomes a row; no duplicate check.
    auto r = b.table.DropMainListRows({{engine::SU, engine::MO, -1}, {engine::SU, engine::MO, -1}}, "t", names);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(b.formulas(), (QStringList{"SUt/MOt", "SUt/MOt"}));
    // mid(360000, 30000) = 195000
    EXPECT_EQ(b.table.rows()[0].value, 195000);

    // The option set: empty boxes skipped, a bad text reported and skipped, at most nine.
    QStringList nine{"SOr/MOr", "", "XXr/MOr", "", "", "", "", "", "MOr/JUr", "CUr/NOr"};
    b.table.Clear();
    r = b.table.DropOptionFormulas(nine);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.messages.size(), 1);
    EXPECT_EQ(b.formulas(), (QStringList{"SOr/MOr", "MOr/JUr"}));
}

TEST(DataListWidths, FollowTheMainListsRingColumns) {
    struct Case { int r, t, meaning; std::array<int, 3> rings; } cases[] = {
        {0, 0, 1990, {0, 0, 0}},
        {300, 0, 1675, {300, 0, 0}},
        {0, 250, 1725, {0, 0, 250}},
        {300, 250, 1075, {300, 300, 300}},
    };
    for (const auto& c : cases) {
        const auto w = DataListWidthsFor(c.r, c.t);
        EXPECT_EQ(w.meaning, c.meaning) << c.r << "," << c.t;
        EXPECT_EQ(w.rings, c.rings) << c.r << "," << c.t;
    }
}

namespace {
std::vector<std::array<Angle, 3>> Lines(const DataRowMarks& m) {
    std::vector<std::array<Angle, 3>> out;
    for (const auto& l : m.lines) out.push_back({l.index, l.from, l.to});
    return out;
}
}  // namespace

TEST(DataRowMarks, PictureMidpointAndSingleRows) {
    const auto chart = formulatest::HandChart();
    using engine::SU, engine::MO, engine::JU, engine::ME, engine::VE;

    // Radix picture SU+MO-JU: mid(144000, 36000) = 90000, 144000 + 36000 - 200000 = 1276000.
    auto m = MarksOfDataRow(chart, 0, SU, MO, JU);
    EXPECT_EQ(m.glyphCircles, (std::array<int, 4>{SU, MO, -1, JU}));
    EXPECT_EQ(m.pictureCircle, std::optional<Angle>(1276000));
    EXPECT_EQ(m.midpointCircle, std::optional<Angle>(90000));
    EXPECT_EQ(Lines(m), (std::vector<std::array<Angle, 3>>{{6, 144000, 36000}, {7, 144000, 90000},
                                                            {8, 36000, 90000}, {9, 200000, 90000},
                                                            {10, 1276000, 90000}}));
    EXPECT_TRUE(m.hiddenCircles.empty());
    EXPECT_TRUE(m.hiddenLines.empty());
    EXPECT_TRUE(m.handsBack);

    // Transit midpoint SU/MO: mid(360000, 30000) = 195000; the picture's marks go.
    m = MarksOfDataRow(chart, 1, SU, MO, -1);
    EXPECT_EQ(m.glyphCircles, (std::array<int, 4>{SU, MO, -1, -1}));
    EXPECT_FALSE(m.pictureCircle.has_value());
    EXPECT_EQ(m.midpointCircle, std::optional<Angle>(195000));
    EXPECT_EQ(Lines(m), (std::vector<std::array<Angle, 3>>{{6, 360000, 30000}, {7, 360000, 195000},
                                                            {8, 30000, 195000}}));
    EXPECT_EQ(m.hiddenCircles, (std::vector<int>{2, 3}));
    EXPECT_EQ(m.hiddenLines, (std::vector<int>{9, 10}));

    // 100.5 rounds to the even second.
    EXPECT_EQ(MarksOfDataRow(chart, 0, ME, VE, -1).midpointCircle, std::optional<Angle>(100));

    // A single factor: circle 0 only, and a double-click hands nothing back.
    m = MarksOfDataRow(chart, 2, SU, -1, -1);
    EXPECT_EQ(m.glyphCircles, (std::array<int, 4>{SU, -1, -1, -1}));
    EXPECT_FALSE(m.midpointCircle.has_value());
    EXPECT_TRUE(m.lines.empty());
    EXPECT_EQ(m.hiddenCircles, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m.hiddenLines.size(), 13u);
    EXPECT_FALSE(m.handsBack);
}

TEST(MemoFormulaTable, RefreshReEvaluatesInPlaceKeepingMarks) {
    // A stand-in evaluator whose answers the test changes: "bad" fails after the add.
    std::map<QString, FormulaValue> answers{{"A", {true, 100, {}}}, {"B", {true, 200, {}}}};
    MemoFormulaTable table([&](const QString& t) {
        const auto it = answers.find(t);
        return it == answers.end() ? FormulaValue{false, 0, QStringLiteral("bad ") + t} : it->second;
    });
    ASSERT_TRUE(table.Add("A").changed);
    ASSERT_TRUE(table.Add("B").changed);
    table.rows()[0].checked = true;
    table.rows()[1].hits = QStringLiteral("3");

    answers["A"] = {true, 0, {}};
    answers.erase("B");
    const auto r = table.Refresh();
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("bad B")});
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[0].value, 0);
    EXPECT_TRUE(table.rows()[0].checked);
    EXPECT_EQ(table.rows()[1].value, 200);
    EXPECT_EQ(table.rows()[1].hits, QStringLiteral("3"));
}
