#pragma once
// The shipped meaning texts as their authors keep them: data/meanings/, one UTF-8
// file per family (factors.tsv, midpoints.tsv, reflections.tsv, pictures.tsv,
// doubled.tsv), a header line "cid key thai english", then one row per line with
// its four fields separated by tabs, and a file "release" holding the content
// release number. A key is the program's code text of the row: "SU/SU" a factor's
// own row, "SU" its general meaning, "SU/MO" a midpoint, "SU+MO-MA" a picture.
//
// Plain Qt Core, no database: the data build reads and checks the sources before
// the store library exists, and turns them into the table sources of Formula and
// PlanetaryPicture (the format of seed.h). Every fault is refused with its file,
// line and reason, so the build fails on it.
#include <QByteArray>
#include <QList>
#include <QString>

namespace store {

// The three codes of a row of Formula: 1..22 the factors AR..PO, 0 none.
struct MeaningCodes {
    int code1 = 0, code2 = 0, code3 = 0;
    bool operator==(const MeaningCodes&) const = default;
};

// The codes of a key ("SU", "SU/SU", "SU/MO", "SU+MO-MA"); false when the text is no
// key (an unknown factor code, another shape).
bool ParseMeaningKey(const QString& key, MeaningCodes& out);
// The key text of the codes, first code first ("SU/MO", "AR+AR-MO").
QString MeaningKey(const MeaningCodes& codes);
// The family file that holds the key ("pictures.tsv"), or empty when the key is
// outside the shipped scope (a picture with a hypothetical planet, a house code).
QString MeaningFamilyOf(const MeaningCodes& codes);
// The family files in their order.
QList<QString> MeaningFamilies();

// Type 1 rows the formula scan leaves out: no shipped Type 1 row may take them.
bool IsMeaningCidBarred(int cid);

struct MeaningRow {
    QString file;     // the family file, e.g. "pictures.tsv"
    int line = 0;     // 1-based line of the file
    int cid = 0;
    QString key;      // as written
    MeaningCodes codes;
    int type = 1;
    QString thai;
    QString english;
};

struct MeaningRefusal {
    QString file;     // a family file or "release"
    int line = 0;     // 0: the file as a whole (a gap, a missing file)
    QString reason;
    // "file:line: reason", or "file: reason" without a line.
    QString text() const;
};

struct MeaningSources {
    int release = 0;                  // the content release number
    QList<MeaningRow> rows;           // the rows read, by family, in line order
    QList<MeaningRefusal> refusals;   // in file and line order; empty when sound
    bool ok() const { return refusals.isEmpty(); }
};

// Reads and checks the release file and every family file of the folder. Refused:
// a file that is not a family, a missing family file, a wrong header, a line without
// four fields, a cid that is no whole number, outside 1..32767 or barred, a cid or
// key twice, a key outside the scope or in another family's file, a scope key with
// no row (a gap), an empty text, a control character (tab, line break) in a text,
// sara am written as nikhahit and sara aa, a Thai vowel or tone mark without its
// consonant, a Thai text without a Thai letter, an English text that is missing or
// holds Thai letters, two texts sharing a run of kSharedRun characters.
MeaningSources ReadMeaningSources(const QString& folder);
constexpr int kSharedRun = 40;

// The reason a Thai text is refused, empty when it is sound (the checks of one text).
QString ThaiTextProblem(const QString& text);
QString EnglishTextProblem(const QString& text);

// The table sources of the rows (seed.h's format), in cid order: Formula with the
// Thai texts, PlanetaryPicture with the English ones.
QByteArray FormulaTableSource(const QList<MeaningRow>& rows);
QByteArray PictureTableSource(const QList<MeaningRow>& rows);

// The name of the release file, in the sources and in a generated source root.
constexpr const char* kReleaseFile = "release";

}  // namespace store
