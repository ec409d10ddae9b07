// Builds the world atlas table source from GeoNames' cities file.
//   velmar_makeatlas <cities15000.txt> <countryInfo.txt> <output AtlasAll.tsv>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "store/geonames.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: velmar_makeatlas <cities file> <country file> <output>\n");
        return 2;
    }
    QFile cities(args.at(1)), countries(args.at(2));
    if (!cities.open(QIODevice::ReadOnly) || !countries.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velmar_makeatlas: cannot read %s or %s\n", qPrintable(args.at(1)), qPrintable(args.at(2)));
        return 1;
    }
    const store::WorldAtlas atlas = store::ConvertGeoNamesCities(
        cities.readAll(), store::ReadGeoNamesCountries(countries.readAll()), store::WorldAtlasReferenceMoment());
    QDir().mkpath(QFileInfo(args.at(3)).absolutePath());
    QSaveFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly) || out.write(store::WorldAtlasSource(atlas.places)) < 0 || !out.commit()) {
        std::fprintf(stderr, "velmar_makeatlas: cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    if (!atlas.unknownZones.isEmpty())
        std::printf("velmar_makeatlas: zones unknown here: %s\n", qPrintable(atlas.unknownZones.join(QLatin1Char(' '))));
    std::printf("velmar_makeatlas: %lld places, %d rows skipped\n", qint64(atlas.places.size()), atlas.skipped);
    return 0;
}
