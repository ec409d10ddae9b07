#include "meanings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace store {

namespace {
constexpr std::array<const char*, 22> kCodes = {"AR", "MC", "AS", "SU", "MO", "NO", "ME", "VE", "MA", "JU", "SA",
                                                 "UR", "NE", "PL", "CU", "HA", "ZE", "KR", "AP", "AD", "VU", "PO"};
constexpr int kAR = 1;
constexpr int kMC = 2;
constexpr int kPL = 14;
constexpr int kPO = 22;

// The families in file order; a key's family follows from its codes alone.
enum Family { Factors, Midpoints, Reflections, Pictures, Doubled, FamilyCount, NoFamily = FamilyCount };
constexpr std::array<const char*, FamilyCount> kFamilyFiles = {"factors.tsv", "midpoints.tsv", "reflections.tsv",
                                                               "pictures.tsv", "doubled.tsv"};
constexpr const char* kHeader = "cid\tkey\tthai\tenglish";

bool IsFactor(int c) { return c >= kAR && c <= kPO; }
// AR to PL: the factors the lists use while the hypothetical planets are off.
bool IsMainFactor(int c) { return c >= kAR && c <= kPL; }

Family FamilyOfCodes(const MeaningCodes& k) {
    const int a = k.code1, b = k.code2, c = k.code3;
    if (!IsFactor(a)) return NoFamily;
    if (b == 0) return c == 0 ? Factors : NoFamily;          // general meaning (X, 0, 0)
    if (!IsFactor(b)) return NoFamily;
    if (c == 0) return a == b ? Factors : Midpoints;          // own row (X, X, 0), midpoint
    if (!IsFactor(c)) return NoFamily;
    if (a == kAR && b == kAR) return c >= kMC ? Reflections : NoFamily;
    if (a == b) return a >= kMC && a <= kPL && IsMainFactor(c) && c != a ? Doubled : NoFamily;
    return IsMainFactor(a) && IsMainFactor(b) && IsMainFactor(c) && c != a && c != b ? Pictures : NoFamily;
}

// One key whatever the order of its pair: the lookups read A/B and B/A alike.
MeaningCodes Canonical(const MeaningCodes& k) {
    if (k.code2 == 0) return k;
    return {std::min(k.code1, k.code2), std::max(k.code1, k.code2), k.code3};
}

quint32 Packed(const MeaningCodes& k) { return quint32(k.code1) << 16 | quint32(k.code2) << 8 | quint32(k.code3); }

int CodeOf(QStringView two) {
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (two == QLatin1String(kCodes[i])) return int(i) + 1;
    return 0;
}

bool IsThaiConsonant(char16_t c) { return c >= 0x0E01 && c <= 0x0E2E; }
// The vowel and tone marks written above or below their consonant.
bool IsThaiMark(char16_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
// เ แ โ ใ ไ: written before their consonant.
bool IsLeadingVowel(char16_t c) { return c >= 0x0E40 && c <= 0x0E44; }
bool IsThaiLetter(char16_t c) { return c >= 0x0E01 && c <= 0x0E5B; }

QString ControlProblem(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\t') return QStringLiteral("a tab in the text");
        if (c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029)
            return QStringLiteral("a line break in the text");
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return QStringLiteral("a control character in the text");
    }
    return {};
}

QString Hex(char16_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }

QByteArray Escape(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else out += c;
    }
    return out.toUtf8();
}

QByteArray TableSource(const QList<MeaningRow>& rows, bool english) {
    QList<const MeaningRow*> order;
    for (const MeaningRow& r : rows) order << &r;
    std::stable_sort(order.begin(), order.end(), [](const MeaningRow* a, const MeaningRow* b) { return a->cid < b->cid; });
    QByteArray out = english ? "cid\tcode1\tcode2\tcode3\tMean\ttype\n" : "cid\tcode1\tcode2\tcode3\tMean\tType\n";
    for (const MeaningRow* r : order) {
        out += QByteArray::number(r->cid) + '\t' + QByteArray::number(r->codes.code1) + '\t' +
               QByteArray::number(r->codes.code2) + '\t' + QByteArray::number(r->codes.code3) + '\t' +
               Escape(english ? r->english : r->thai) + '\t' + QByteArray::number(r->type) + '\n';
    }
    return out;
}

class Reader {
public:
    explicit Reader(MeaningSources& out) : out_(out) {}

    void refuse(const QString& file, int line, const QString& reason) { out_.refusals.append({file, line, reason}); }

    void readRelease(const QString& path) {
        const QString name = QLatin1String(kReleaseFile);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return refuse(name, 0, QStringLiteral("missing"));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString t = lines.at(i).trimmed();
            if (t.isEmpty()) continue;
            bool ok = false;
            const int n = t.toInt(&ok);
            if (!ok || n < 1 || t.startsWith(QLatin1Char('+')))
                return refuse(name, i + 1, QStringLiteral("the release is no whole number above 0: «%1»").arg(t));
            out_.release = n;
            return;
        }
        refuse(name, 0, QStringLiteral("empty"));
    }

    // False when the file could not be read at all (its keys are then not gaps).
    bool readFamily(const QString& path, const QString& file) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            refuse(file, 0, QStringLiteral("cannot be read"));
            return false;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(f.readAll());
        if (utf8.hasError()) {
            refuse(file, 0, QStringLiteral("not UTF-8"));
            return false;
        }
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        if (lines.isEmpty() || lines.first() != QLatin1String(kHeader))
            refuse(file, 1, QStringLiteral("the header is not cid, key, thai, english separated by tabs"));
        for (int i = 1; i < lines.size(); ++i) readRow(file, i + 1, lines.at(i));
        return true;
    }

    void readRow(const QString& file, int line, const QString& text) {
        if (text.isEmpty()) return;
        const QStringList fields = text.split(QLatin1Char('\t'));
        bool sound = true;
        // The cid and key of a row with a wrong number of fields still count, so that
        // its fault is not also reported as a gap.
        if (fields.size() > 4) {
            refuse(file, line, QStringLiteral("a tab in a text (%1 fields, 4 wanted)").arg(fields.size()));
            sound = false;
        } else if (fields.size() < 3) {
            refuse(file, line, QStringLiteral("%1 fields, 4 wanted").arg(fields.size()));
            sound = false;
        }

        MeaningRow row;
        row.file = file;
        row.line = line;
        row.key = fields.value(1);
        row.thai = fields.value(2);
        row.english = fields.value(3);

        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (!digits.match(fields.at(0)).hasMatch()) {
            refuse(file, line, QStringLiteral("the cid is no whole number: «%1»").arg(fields.at(0)));
            sound = false;
        } else {
            row.cid = fields.at(0).toInt();
            if (row.cid < 1 || row.cid > 32767) {
                refuse(file, line, QStringLiteral("the cid %1 is outside 1..32767").arg(row.cid));
                sound = false;
            } else if (IsMeaningCidBarred(row.cid)) {
                refuse(file, line, QStringLiteral("the cid %1 is left out by the formula scan: no Type 1 row may take it")
                                       .arg(row.cid));
                sound = false;
            } else if (const auto seen = cids_.constFind(row.cid); seen != cids_.cend()) {
                refuse(file, line, QStringLiteral("the cid %1 twice (first at %2)").arg(row.cid).arg(*seen));
                sound = false;
            } else {
                cids_.insert(row.cid, QStringLiteral("%1:%2").arg(file).arg(line));
            }
        }

        if (!ParseMeaningKey(row.key, row.codes)) {
            refuse(file, line, QStringLiteral("not a key: «%1»").arg(row.key));
            sound = false;
        } else {
            const Family family = FamilyOfCodes(row.codes);
            if (family == NoFamily) {
                refuse(file, line, QStringLiteral("the key %1 is outside the scope").arg(row.key));
                sound = false;
            } else if (file != QLatin1String(kFamilyFiles[size_t(family)])) {
                refuse(file, line, QStringLiteral("the key %1 belongs in %2").arg(row.key, QLatin1String(kFamilyFiles[size_t(family)])));
                sound = false;
            } else if (const auto seen = keys_.constFind(Packed(Canonical(row.codes))); seen != keys_.cend()) {
                refuse(file, line, QStringLiteral("the key %1 twice (first at %2)").arg(row.key, *seen));
                sound = false;
            } else {
                keys_.insert(Packed(Canonical(row.codes)), QStringLiteral("%1:%2").arg(file).arg(line));
            }
        }

        if (fields.size() < 3 || fields.size() > 4) return;
        if (const QString why = ThaiTextProblem(row.thai); !why.isEmpty()) {
            refuse(file, line, QStringLiteral("Thai: ") + why);
            sound = false;
        }
        if (const QString why = EnglishTextProblem(row.english); !why.isEmpty()) {
            refuse(file, line, QStringLiteral("English: ") + why);
            sound = false;
        }
        if (sound) out_.rows.append(row);
    }

    // Every key of the scope of a family that was read must have its row.
    void findGaps(const QList<bool>& read) {
        QList<MeaningCodes> scope;
        for (int a = kAR; a <= kPO; ++a) {
            scope.append({a, 0, 0});
            for (int b = a; b <= kPO; ++b)
                for (int c = 0; c <= kPO; ++c) scope.append({a, b, c});
        }
        for (const MeaningCodes& k : scope) {
            const Family family = FamilyOfCodes(k);
            if (family == NoFamily || !read.at(family) || keys_.contains(Packed(k))) continue;
            refuse(QLatin1String(kFamilyFiles[size_t(family)]), 0, QStringLiteral("gap: no row for %1").arg(MeaningKey(k)));
        }
    }

    // A run of kSharedRun characters in two texts is a template's trace.
    void findSharedRuns() {
        struct Owner { qsizetype row; bool english; };
        QHash<QStringView, Owner> seen;
        const QList<MeaningRow>& rows = out_.rows;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            for (const bool english : {false, true}) {
                const QString& t = english ? rows.at(r).english : rows.at(r).thai;
                for (qsizetype s = 0; s + kSharedRun <= t.size(); ++s) {
                    const QStringView run = QStringView(t).mid(s, kSharedRun);
                    const auto it = seen.constFind(run);
                    if (it == seen.cend()) {
                        seen.insert(run, {r, english});
                        continue;
                    }
                    if (it->row == r && it->english == english) continue;
                    const MeaningRow& other = rows.at(it->row);
                    refuse(rows.at(r).file, rows.at(r).line,
                           QStringLiteral("%1 text shares a run of %2 characters with %3:%4: «%5»")
                               .arg(english ? QStringLiteral("the English") : QStringLiteral("the Thai"))
                               .arg(kSharedRun)
                               .arg(other.file)
                               .arg(other.line)
                               .arg(run.toString()));
                    break;
                }
            }
        }
    }

private:
    MeaningSources& out_;
    QHash<int, QString> cids_;        // cid -> where it was first read
    QHash<quint32, QString> keys_;    // canonical key -> where it was first read
};
}  // namespace

bool ParseMeaningKey(const QString& key, MeaningCodes& out) {
    static const QRegularExpression shape(QStringLiteral("^([A-Z]{2})(?:/([A-Z]{2})|\\+([A-Z]{2})-([A-Z]{2}))?$"));
    const QRegularExpressionMatch m = shape.match(key);
    if (!m.hasMatch()) return false;
    MeaningCodes k;
    k.code1 = CodeOf(m.capturedView(1));
    if (m.hasCaptured(2)) {
        k.code2 = CodeOf(m.capturedView(2));
        if (!k.code2) return false;
    } else if (m.hasCaptured(3)) {
        k.code2 = CodeOf(m.capturedView(3));
        k.code3 = CodeOf(m.capturedView(4));
        if (!k.code2 || !k.code3) return false;
    }
    if (!k.code1) return false;
    out = k;
    return true;
}

QString MeaningKey(const MeaningCodes& k) {
    const auto code = [](int c) { return IsFactor(c) ? QLatin1String(kCodes[size_t(c - 1)]) : QLatin1String("??"); };
    if (k.code2 == 0) return code(k.code1);
    if (k.code3 == 0) return code(k.code1) + QLatin1Char('/') + code(k.code2);
    return code(k.code1) + QLatin1Char('+') + code(k.code2) + QLatin1Char('-') + code(k.code3);
}

QString MeaningFamilyOf(const MeaningCodes& codes) {
    const Family f = FamilyOfCodes(codes);
    return f == NoFamily ? QString() : QLatin1String(kFamilyFiles[size_t(f)]);
}

QList<QString> MeaningFamilies() {
    QList<QString> out;
    for (const char* f : kFamilyFiles) out << QLatin1String(f);
    return out;
}

bool IsMeaningCidBarred(int cid) { return cid == 2168 || cid == 4637 || cid == 4638 || cid == 4683; }

QString MeaningRefusal::text() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason)
                    : QStringLiteral("%1: %2").arg(file, reason);
}

QString ThaiTextProblem(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("empty text");
    if (const QString why = ControlProblem(text); !why.isEmpty()) return why;
    static const QRegularExpression decomposedSaraAm(QStringLiteral("\u0E4D[\u0E48-\u0E4B]?\u0E32"));
    if (const QRegularExpressionMatch m = decomposedSaraAm.match(text); m.hasMatch())
        return QStringLiteral("sara am written as U+0E4D U+0E32 at character %1").arg(m.capturedStart() + 1);
    bool thai = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        thai = thai || IsThaiConsonant(c);
        if (IsThaiMark(c) || c == 0x0E33) {
            // Marks stack on their consonant (consonant, vowel mark, tone mark).
            qsizetype k = i - 1;
            while (k >= 0 && IsThaiMark(text.at(k).unicode())) --k;
            if (k < 0 || !IsThaiConsonant(text.at(k).unicode()))
                return QStringLiteral("the mark %1 at character %2 stands without its consonant").arg(Hex(c)).arg(i + 1);
        } else if (IsLeadingVowel(c)) {
            if (i + 1 >= text.size() || !IsThaiConsonant(text.at(i + 1).unicode()))
                return QStringLiteral("the vowel %1 at character %2 stands without its consonant").arg(Hex(c)).arg(i + 1);
        }
    }
    if (!thai) return QStringLiteral("no Thai letter");
    return {};
}

QString EnglishTextProblem(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("missing");
    if (const QString why = ControlProblem(text); !why.isEmpty()) return why;
    for (const QChar c : text)
        if (IsThaiLetter(c.unicode())) return QStringLiteral("Thai letters in the English text");
    return {};
}

MeaningSources ReadMeaningSources(const QString& folder) {
    MeaningSources out;
    Reader reader(out);
    const QDir dir(folder);
    reader.readRelease(dir.filePath(QLatin1String(kReleaseFile)));
    const QList<QString> families = MeaningFamilies();
    for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        if (!families.contains(file))
            reader.refuse(file, 0, QStringLiteral("not a family of meanings (%1)").arg(families.join(QStringLiteral(", "))));
    QList<bool> read;
    for (const QString& file : families) {
        if (QFileInfo::exists(dir.filePath(file))) {
            read << reader.readFamily(dir.filePath(file), file);
        } else {
            read << false;
            reader.refuse(file, 0, QStringLiteral("missing"));
        }
    }
    reader.findGaps(read);
    reader.findSharedRuns();
    // In file and line order, whichever check found them.
    const auto rank = [&](const QString& file) {
        const qsizetype i = families.indexOf(file);
        return file == QLatin1String(kReleaseFile) ? -1 : i < 0 ? qsizetype(families.size()) : i;
    };
    std::stable_sort(out.refusals.begin(), out.refusals.end(), [&](const MeaningRefusal& a, const MeaningRefusal& b) {
        const qsizetype ra = rank(a.file), rb = rank(b.file);
        if (ra != rb) return ra < rb;
        return a.line < b.line;
    });
    return out;
}

QByteArray FormulaTableSource(const QList<MeaningRow>& rows) { return TableSource(rows, false); }
QByteArray PictureTableSource(const QList<MeaningRow>& rows) { return TableSource(rows, true); }

}  // namespace store
