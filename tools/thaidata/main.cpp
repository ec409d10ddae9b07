// velmar_thaidata: joins the listed Thai names to their seats and outlines and
// writes data/thaiplaces/. Run by `tools/velmar.sh thaidata`; nothing is written
// unless every check holds.
#include "thaijoin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

QByteArray ReadAll(const QString& path, bool* ok) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "thaidata: cannot read " << path << "\n";
        *ok = false;
        return {};
    }
    return f.readAll();
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 8) {
        QTextStream(stderr) << "usage: velmar_thaidata names.tsv cities1000.txt tha.json countries-10m.json "
                               "iso_3166-2.json fixes.tsv outdir\n";
        return 2;
    }
    bool ok = true;
    const QByteArray names = ReadAll(a[1], &ok), cities = ReadAll(a[2], &ok), outlines = ReadAll(a[3], &ok),
                     world = ReadAll(a[4], &ok), iso = ReadAll(a[5], &ok), fixText = ReadAll(a[6], &ok);
    if (!ok)
        return 1;

    QStringList problems;
    thaidata::Fixes fixes;
    thaidata::ReadFixes(fixText, &fixes, &problems);
    const auto joined = thaidata::Join(thaidata::ReadNames(names, &problems), thaidata::ReadCities(cities, "TH"),
                                       thaidata::ReadOutlines(outlines), fixes);
    problems += thaidata::Check(joined, thaidata::ReadIsoCodes(iso, "TH-"), 77, 928);
    if (!problems.isEmpty()) {
        QTextStream err(stderr);
        for (const QString& p : problems)
            err << "thaidata: " << p << "\n";
        err << "thaidata: " << problems.size() << " problems, nothing written\n";
        return 1;
    }
    // Myanmar, Laos, Cambodia, Malaysia, Vietnam.
    const auto neighbours = thaidata::ReadTopoCountries(world, {"104", "418", "116", "458", "704"});
    const QDir out(a[7]);
    if (!out.mkpath("reference") || !WriteWhole(out.filePath("provinces.tsv"), thaidata::ProvincesTsv(joined))
        || !WriteWhole(out.filePath("districts.tsv"), thaidata::DistrictsTsv(joined))
        || !WriteWhole(out.filePath("reference/Atlas.tsv"), thaidata::AtlasTsv(joined))
        || !WriteWhole(out.filePath("outlines.tsv"), thaidata::OutlinesTsv(joined.provinces, neighbours))) {
        QTextStream(stderr) << "thaidata: cannot write into " << a[7] << "\n";
        return 1;
    }
    QTextStream(stdout) << "thaidata: " << joined.provinces.size() << " provinces, " << joined.districts.size()
                        << " districts written to " << a[7] << "\n";
    return 0;
}
