// The save step of a list export as the user meets it: the dialog's setup, a
// cancel, the names it takes, the replace question, a failed write, the question
// after a good one and what its Yes opens. The dialog and the message boxes are
// answered through their hooks; the files are real.
#include "listings/resultexport.h"
#include "platform/datafolder.h"
#include "platform/failuretext.h"
#include "platform/leftovers.h"
#include "store/secondfile.h"
#include "store/database.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace shellui;

namespace {

// A file that cannot be opened reads as empty, so a match with non-empty bytes also proves that
// the file is there.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SaveExportDialog with its three outside contacts replaced by hooks: the file dialog answers
// with `chosen`, the message boxes with `answer`, and the opener only records. A test sets these
// two before run() and reads the recorded lists after it. The lists grow over several runs, so a
// test that loops clears those it counts.
class SaveExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetSaveFileHook([this](const SaveFileRequest& r) {
            request = r;
            return chosen;
        });
        SetIconMessageHook([this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
            icons << icon;
            asked << text;
            offered << buttons;
            // A box that does not offer the wanted button gets OK. A test can therefore leave
            // `answer` at Yes and still pass through a plain notice, which offers OK alone.
            return buttons.testFlag(answer) ? answer : QMessageBox::Ok;
        });
        SetOpenHook([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        SetSaveFileHook({});
        SetMessageHook({});
        SetOpenHook({});
    }

    QString in(const QString& name) const { return dir.filePath(name); }

    // The program's own writer with a two-row list; records the paths it was given.
    ExportWriter writer() {
        return [this](const QString& path) {
            // Noted before the write, so a failed write still leaves its path here, and an empty
            // `given` proves that the writer was never called.
            given << path;
            return listings::WriteResultExportFile(path, QStringLiteral("นาย ก"), {QStringLiteral("Planet")},
                                                   {{QStringLiteral("SU")}, {QStringLiteral("MO")}});
        };
    }
    // The writer puts out its two rows whatever `rows` says; the argument only tells the dialog
    // what to say about the list.
    ExportEnd run(ExportRows rows = ExportRows::Listed) {
        return SaveExportDialog(nullptr, QStringLiteral("Export Text File"), writer(), rows);
    }

    QTemporaryDir dir;
    QString chosen;
    // Empty until the dialog has been asked for, which tells a cancelled dialog from one that
    // never came up.
    std::optional<SaveFileRequest> request;
    QStringList given;
    QStringList asked;
    QList<QMessageBox::StandardButtons> offered;
    QList<QMessageBox::Icon> icons;
    QList<QUrl> opened;
    // No unless a test says otherwise, so nothing is replaced or opened by default.
    QMessageBox::StandardButton answer = QMessageBox::No;
};

// The file writer() should leave: title, blank line, heading, one line for each row and a closing
// blank line, all with CRLF. The Thai title is stored with one byte for each character, not as
// UTF-8, so น (U+0E19) is the single byte b9.
const QByteArray kWritten = "\xb9\xd2\xc2 \xa1\r\n\r\nPlanet\r\nSU\r\nMO\r\n\r\n";

// Compared as a whole with the text asked, so the double spaces around the path and the CRLF
// breaks count as well.
QString DoneQuestion(const QString& path) {
    return QStringLiteral("บันทึกไฟล์  ") + path +
           QStringLiteral("  เสร็จสิ้น\r\n\r\nถ้าต้องการเปิดไฟล์นี้ กดปุ่ม Yes\r\nถ้าไม่ต้องการ กดปุ่ม No");
}

}  // namespace

TEST_F(SaveExport, CancelWritesNothingAndSaysNothing) {
    // A name of blanks alone is taken as a cancel, just like the empty name a closed dialog gives.
    for (const QString& c : {QString(), QStringLiteral("  ")}) {
        chosen = c;
        EXPECT_EQ(run(), ExportEnd::Cancelled);
    }
    // Shows that the dialog did come up, so the cancel was its answer and not an earlier return.
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(given.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveExport, DoneQuestionIsAskedAndOnlyYesOpensTheFile) {
    for (const QMessageBox::StandardButton press : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(press == QMessageBox::Yes ? "Yes" : "No");
        asked.clear();
        offered.clear();
        icons.clear();
        opened.clear();
        answer = press;
        chosen = in(QStringLiteral("list.csv"));
        EXPECT_EQ(run(), ExportEnd::Written);

        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->title, QStringLiteral("Export Text File"));
        EXPECT_EQ(request->filters, (QStringList{QStringLiteral("Comma delimited (*.csv)"),
                                                 QStringLiteral("Text file (*.txt)")}));
        EXPECT_EQ(request->defaultSuffix, QStringLiteral("csv"));
        // The proposed name carries no extension: fourteen digits starting with 20 follow the
        // prefix and end the name. The extension is left to the default suffix.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Velmar20\\d{12}$")).match(request->proposedName).hasMatch())
            << request->proposedName.toStdString();
        EXPECT_FALSE(request->folder.isEmpty());

        EXPECT_EQ(ReadAll(chosen), kWritten);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], DoneQuestion(chosen));
        EXPECT_EQ(offered[0], QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(icons[0], QMessageBox::Information) << "a good write is no warning";
        if (press == QMessageBox::Yes)
            EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(chosen)});
        else
            EXPECT_TRUE(opened.isEmpty());
        // Left in place, the file would bring up the replace question in the second pass, and two
        // questions would be counted instead of one.
        QFile::remove(chosen);
    }
}

// The last extension decides, in any case of letters: list.TXT passes and keeps its spelling,
// while list.csv.bak is refused for its bak. A name without an extension gets .csv added, and
// every later step, the writer and the question included, uses the longer name.
TEST_F(SaveExport, TakesOnlyCsvAndTxtNamesAndGivesABareNameCsv) {
    struct Case {
        const char* chosen;
        const char* written;   // nullptr: refused
    } cases[] = {
        {"list.csv", "list.csv"},
        {"list.TXT", "list.TXT"},
        {"list.Csv", "list.Csv"},
        {"Velmar20260314101502", "Velmar20260314101502.csv"},
        {"list.doc", nullptr},
        {"list.csv.bak", nullptr},
        {"list.txt.exe", nullptr},
    };
    answer = QMessageBox::No;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        asked.clear();
        given.clear();
        chosen = in(QString::fromLatin1(c.chosen));
        const ExportEnd end = run();
        if (!c.written) {
            EXPECT_EQ(end, ExportEnd::Refused);
            // The refusal comes before the writer is called, so there is no half-made file to
            // clear away.
            EXPECT_TRUE(given.isEmpty());
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].startsWith(QStringLiteral("บันทึกได้เฉพาะไฟล์ .csv หรือ .txt")))
                << asked[0].toStdString();
            EXPECT_FALSE(QFile::exists(chosen));
            continue;
        }
        const QString path = in(QString::fromLatin1(c.written));
        EXPECT_EQ(end, ExportEnd::Written);
        EXPECT_EQ(given, QStringList{path});
        EXPECT_EQ(ReadAll(path), kWritten);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], DoneQuestion(path));
    }
    // Only the name with the added .csv may exist, not an empty file under the bare one.
    EXPECT_FALSE(QFile::exists(in(QStringLiteral("Velmar20260314101502"))));
}

TEST_F(SaveExport, AnExistingFileIsReplacedOnlyAfterYes) {
    chosen = in(QStringLiteral("old.csv"));
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Closing the block closes the file, so the old content is on disk before the first run
        // looks at it.
        f.write("old");
    }
    // A bare name meets the existing .csv file too.
    for (const QString& pick : {chosen, in(QStringLiteral("old"))}) {
        asked.clear();
        chosen = pick;
        answer = QMessageBox::No;
        EXPECT_EQ(run(), ExportEnd::NotReplaced);
        // `given` is not cleared between the passes, so this covers the runs so far.
        EXPECT_TRUE(given.isEmpty());
        ASSERT_EQ(asked.size(), 1);
        // The question names old.csv in both passes. For the bare name "old" this means the
        // extension is added first and the check for an existing file is made on the result.
        EXPECT_EQ(asked[0], QStringLiteral("ไฟล์ ") + in(QStringLiteral("old.csv")) +
                                QStringLiteral("\r\nมีอยู่แล้ว  ต้องการเขียนทับหรือไม่ ?"));
        // `offered` keeps the entries of earlier passes, so the newest one is looked at.
        EXPECT_EQ(offered.last(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(ReadAll(in(QStringLiteral("old.csv"))), QByteArray("old"));
    }

    asked.clear();
    answer = QMessageBox::Yes;
    // `chosen` still holds the bare name from the last pass, and Yes now answers both questions of
    // this run.
    EXPECT_EQ(run(), ExportEnd::Written);
    EXPECT_EQ(ReadAll(in(QStringLiteral("old.csv"))), kWritten);
    ASSERT_EQ(asked.size(), 2);   // the replace question, then the done question
    EXPECT_EQ(asked[1], DoneQuestion(in(QStringLiteral("old.csv"))));
}

TEST_F(SaveExport, AFailedWriteIsReportedAndNothingIsAsked) {
    // The name itself is acceptable and no such file exists, so the run gets as far as the writer,
    // which cannot create a file in a folder that is missing.
    chosen = dir.filePath(QStringLiteral("missing/list.csv"));   // a folder that is not there
    answer = QMessageBox::Yes;
    EXPECT_EQ(run(), ExportEnd::Failed);
    EXPECT_EQ(given, QStringList{chosen});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Error! "))) << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains(QStringLiteral("เสร็จสิ้น")));
    // With `answer` at Yes, the hook would have pressed Yes had it been offered; the error box
    // offers OK alone, so nothing is opened.
    EXPECT_EQ(offered[0], QMessageBox::Ok);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(chosen));
}

// A name holding a NUL is refused before anything else: no replace question about
// the file of the cut name, no write, no "done".
TEST_F(SaveExport, ANameHoldingNulIsRefused) {
    // The name a system call would see, since a C string ends at its first NUL. The file exists
    // beforehand, so a check or a write made on the cut name would show as a question or as
    // changed content.
    const QString cut = in(QStringLiteral("list.csv"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The whole name ends in .csv and would pass the extension check, so the NUL has to be looked
    // for separately.
    chosen = cut + QChar(u'\0') + QStringLiteral(".csv");
    answer = QMessageBox::Yes;
    EXPECT_EQ(run(), ExportEnd::Refused);
    EXPECT_TRUE(given.isEmpty());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Error! ชื่อไฟล์มีอักขระ NUL ซึ่งใช้ในชื่อไฟล์ไม่ได้")});
    EXPECT_EQ(ReadAll(cut), QByteArray("old"));
}

// The program's own files in the data folder are never an export's target: not by
// their names in any case, not through a link (however chained), and the user is
// not even asked whether to replace them.
TEST_F(SaveExport, TheProgramsOwnFilesAreRefusedByNameAndThroughALink) {
    const QDir data(platform::DataFolder());
    const QString database = data.filePath(QLatin1String(store::kUserDbFile));
    const QString formulas = data.filePath(QStringLiteral("FormulaSpacial.txt"));
    const QString recent = data.filePath(QStringLiteral("UserRecentData.txt"));
    // Each file gets a known content that is compared after all the attempts, so a write that
    // reached one of them by any route would show.
    for (const QString& own : {database, formulas, recent}) {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("own");
    }
    // The first argument is what the link points to. k.csv leads to the database, chain.txt leads
    // there through k.csv, and "data" is a link to the folder, so in data/FormulaSpacial.txt only
    // the directory part is a link. The link names end in .csv or .txt because another ending
    // would be refused for its extension first, with a different message.
    ASSERT_TRUE(QFile::link(database, in(QStringLiteral("k.csv"))));
    ASSERT_TRUE(QFile::link(in(QStringLiteral("k.csv")), in(QStringLiteral("chain.txt"))));
    ASSERT_TRUE(QFile::link(data.path(), in(QStringLiteral("data"))));
    // Another spelling of an own name is that file only where the file system folds
    // case; where it does not, it is a file of the user's and is written.
    const QString otherCase = data.filePath(QStringLiteral("userrecentdata.TXT"));
    const bool folds = testsupport::FoldsCase(data.path());
    QStringList names = {formulas, in(QStringLiteral("k.csv")), in(QStringLiteral("chain.txt")),
                         in(QStringLiteral("data/FormulaSpacial.txt"))};
    if (folds) names << otherCase;
    answer = QMessageBox::Yes;
    if (!folds) {
        // This write goes into the data folder and succeeds, which shows that the refusal goes by
        // the file and not by its folder.
        chosen = otherCase;
        EXPECT_EQ(run(), ExportEnd::Written);
        EXPECT_EQ(ReadAll(otherCase), kWritten);
        QFile::remove(otherCase);
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        asked.clear();
        given.clear();
        chosen = name;
        EXPECT_EQ(run(), ExportEnd::Refused);
        EXPECT_TRUE(given.isEmpty());
        // Exactly one message, the refusal. With `answer` at Yes, a replace question would have
        // been accepted, and it would appear in this list.
        EXPECT_EQ(asked, QStringList{QStringLiteral("Error! ") + platform::kProgramFileRefusal});
    }
    for (const QString& own : {database, formulas, recent}) EXPECT_EQ(ReadAll(own), QByteArray("own"));
    EXPECT_TRUE(QFileInfo(in(QStringLiteral("k.csv"))).isSymLink()) << "the user's link stays as it was";

    // The one writer refuses them as well, whoever calls it.
    const listings::ExportOutcome direct = listings::WriteResultExportFile(in(QStringLiteral("k.csv")), QStringLiteral("x"), {QStringLiteral("h")}, {});
    EXPECT_FALSE(direct.ok);
    // The last line names the link as the caller gave it, not the database it leads to.
    EXPECT_EQ(direct.message, listings::kExportFailedText + QStringLiteral("\r\n") + platform::kProgramFileRefusal +
                                  QStringLiteral("\r\n") + platform::FileLine(in(QStringLiteral("k.csv"))));
    EXPECT_EQ(ReadAll(database), QByteArray("own"));

    // A link to a file of the user's elsewhere is written where it points, the link kept.
    const QString elsewhere = in(QStringLiteral("theirs.csv"));
    // theirs.csv does not exist yet, so the link points to nothing and the write has to create its
    // target. For the same reason no replace question comes up: with `answer` at No, the run would
    // otherwise end as NotReplaced.
    ASSERT_TRUE(QFile::link(elsewhere, in(QStringLiteral("mine.csv"))));
    chosen = in(QStringLiteral("mine.csv"));
    answer = QMessageBox::No;
    EXPECT_EQ(run(), ExportEnd::Written);
    EXPECT_EQ(ReadAll(elsewhere), kWritten);
    EXPECT_TRUE(QFileInfo(chosen).isSymLink());
    // The data folder lies outside the test's temporary directory, so these files do not vanish
    // with it.
    for (const QString& own : {database, formulas, recent}) QFile::remove(own);
}

TEST_F(SaveExport, AListWithoutRowLinesSaysSoAndOffersNoOpening) {
    chosen = in(QStringLiteral("empty.txt"));
    answer = QMessageBox::Yes;
    // ExportRows::None changes only what is said afterwards. The notice offers OK alone, so the
    // Yes set above has no button to press and the file stays unopened.
    EXPECT_EQ(run(ExportRows::None), ExportEnd::Written);
    EXPECT_TRUE(QFile::exists(chosen));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("บันทึกไฟล์  ") + chosen +
                            QStringLiteral("  แล้ว\r\n\r\nรายการนี้ไม่มีแถวข้อมูล ไฟล์มีเพียงหัวข้อ"));
    EXPECT_EQ(offered[0], QMessageBox::Ok);
    EXPECT_TRUE(opened.isEmpty());
}

// The real dialog: a name typed without an extension under the text filter is saved
// as .txt, under the CSV filter as .csv.
TEST_F(SaveExport, ABareNameTakesTheChosenFiltersExtension) {
    // Without the hook the real file dialog opens; the message boxes are still answered by theirs.
    SetSaveFileHook({});
    answer = QMessageBox::No;
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text filter" : "csv filter");
        given.clear();
        // run() blocks until the dialog closes, so the answer is queued beforehand and fires
        // inside the dialog's own event loop, where the dialog is the active modal widget.
        QTimer::singleShot(0, [this, text] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->setDirectory(dir.path());
            auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!types || !name) {
                // Closes the dialog first; otherwise run() would wait for an answer forever and
                // the failure would never be reported.
                d->reject();
                FAIL() << "no widget-based dialog";
            }
            // The CSV filter comes first in the list and the text filter second, so one step down
            // selects text. The other pass leaves the filter untouched and so relies on the dialog
            // starting at CSV.
            if (text) QTest::keyClick(types, Qt::Key_Down);
            name->setText(QStringLiteral("list"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(run(), ExportEnd::Written);
        // The two passes write different names, so the second one meets no existing file. A
        // replace question answered with No would end the run without a write.
        EXPECT_EQ(given, QStringList{in(text ? QStringLiteral("list.txt") : QStringLiteral("list.csv"))});
    }
}

TEST(OpenExportFile, OpensOnlyCsvAndTxtFiles) {
    QList<QUrl> opened;
    // This test runs without the fixture and sets its own hook, which refers to the local list; it
    // is removed at the end, before that list goes away.
    SetOpenHook([&](const QUrl& url) {
        opened << url;
        return true;
    });
    struct Case {
        const char* path;
        bool opens;
    } cases[] = {
        {"/tmp/a.csv", true},  {"/tmp/a.TXT", true},    {"/tmp/a.doc", false}, {"/tmp/a.csv.exe", false},
        {"/tmp/a", false},     {"/tmp/csv", false},     {"/tmp/a.sh", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(OpenExportFile(path), c.opens) << c.path;
        // A refused path must not reach the opener at all, besides giving false.
        EXPECT_EQ(opened, c.opens ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{}) << c.path;
    }
    SetOpenHook({});
}

// A name the write would refuse is refused before the replace question, with its
// cause: a pipe or a socket is no file, a loop of links is a loop. A device is
// written in place, so a link to /dev/null is asked about and then written.
TEST_F(SaveExport, AnOddNameIsRefusedBeforeTheQuestionWithItsCause) {
    const QString pipe = in(QStringLiteral("pipe.csv"));
    // Opening a pipe for writing normally waits until somebody reads from it, so an export that
    // tried to write here could hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString loop = in(QStringLiteral("loop.csv"));
    // A link may be made before its target exists, so the two can point at each other: loop.csv to
    // loop2.csv and back.
    ASSERT_TRUE(QFile::link(in(QStringLiteral("loop2.csv")), loop));
    ASSERT_TRUE(QFile::link(loop, in(QStringLiteral("loop2.csv"))));
    const QString null = in(QStringLiteral("null.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), null));
    struct Case {
        QString name;
        ExportEnd end;
        QString said;   // the first thing said
    } cases[] = {
        {pipe, ExportEnd::Refused, QStringLiteral("Error! ") + platform::kNotAFileText},
        {loop, ExportEnd::Refused,
         QStringLiteral("Error! ") + platform::ReasonText(QString::fromLocal8Bit(std::strerror(ELOOP)))},
        {null, ExportEnd::Written, store::ReplaceFileQuestion(QDir::toNativeSeparators(null))},
    };
    // Yes for all three: the null link needs it to be written, and for the other two it would let
    // a wrongly asked question lead on to a write.
    answer = QMessageBox::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        asked.clear();
        given.clear();
        chosen = c.name;
        EXPECT_EQ(run(), c.end);
        ASSERT_FALSE(asked.isEmpty());
        // Only the first message is compared, because the written case goes on to the done
        // question.
        EXPECT_EQ(asked.first(), c.said);
        EXPECT_EQ(given.isEmpty(), c.end == ExportEnd::Refused);
    }
    // The link must survive the write; a finished file moved over its name would have turned it
    // into a regular file.
    EXPECT_TRUE(QFileInfo(null).isSymLink());
    struct stat st {};
    // lstat looks at the name itself without following links, so this shows that the pipe is still
    // there and no regular file has taken its place.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
