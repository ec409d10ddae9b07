// Checks the meaning sources and writes them as a source root of the reference
// database: <root>/reference/Formula.tsv, PlanetaryPicture.tsv, Special.tsv,
// SabianSymbols.tsv, <root>/earlier.tsv (the digests of texts earlier releases
// shipped, for the start-up upgrade) and <root>/release. Any refusal fails the build, each printed
// as file:line: reason.
//   velmar_makemeanings <meanings folder> <output root>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "store/meanings.h"

namespace {
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmar_makemeanings <meanings folder> <output root>\n");
        return 2;
    }
    const QDir in(args.at(1));
    const store::MeaningSources sources = store::ReadMeaningSources(in.path());
    if (!sources.ok()) {
        for (const store::MeaningRefusal& r : sources.refusals)
            std::fprintf(stderr, "%s\n", qPrintable(in.filePath(r.text())));
        std::fprintf(stderr, "velmar_makemeanings: %lld refusals in %s\n", qint64(sources.refusals.size()),
                     qPrintable(in.path()));
        return 1;
    }
    const QDir root(args.at(2));
    if (!QDir().mkpath(root.filePath(QStringLiteral("reference")))) {
        std::fprintf(stderr, "velmar_makemeanings: cannot create %s\n", qPrintable(root.path()));
        return 1;
    }
    const struct { QString path; QByteArray bytes; } files[] = {
        {root.filePath(QStringLiteral("reference/Formula.tsv")), store::FormulaTableSource(sources.rows)},
        {root.filePath(QStringLiteral("reference/PlanetaryPicture.tsv")), store::PictureTableSource(sources.rows)},
        {root.filePath(QStringLiteral("reference/Special.tsv")), store::SpecialTableSource(sources.rows)},
        {root.filePath(QStringLiteral("reference/SabianSymbols.tsv")), store::SabianTableSource(sources.rows)},
        {root.filePath(QLatin1String(store::kEarlierFile)), store::EarlierTableSource(sources.earlier)},
        {root.filePath(QLatin1String(store::kReleaseFile)), QByteArray::number(sources.release) + '\n'},
    };
    for (const auto& f : files) {
        if (!WriteWhole(f.path, f.bytes)) {
            std::fprintf(stderr, "velmar_makemeanings: cannot write %s\n", qPrintable(f.path));
            return 1;
        }
    }
    std::printf("velmar_makemeanings: %lld meanings, release %d\n", qint64(sources.rows.size()), sources.release);
    return 0;
}
