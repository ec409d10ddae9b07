// Arbitrary text typed into the Thailand map's name box and coordinate boxes (split
// at tabs: the name box, then Long, EW, LongN, LongS, Lat, NS, LatN, LatS, zone,
// DST): the quick entry, the splitting of decimal degrees and the OK button's place.
// Nothing may crash; split values stay within their boxes' units; a place taken is
// one the chart can read (whole degrees in range, minutes 0 to 59.99).
#include "store/thaimap.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {
void CheckParts(const store::DegreeParts& p) {
    if (p.min < -59 || p.min > 59 || p.sec < -59 || p.sec > 59) std::abort();
}
void CheckPick(const store::LatLongResult& r) {
    if (!r.pick) {
        if (r.message.isEmpty()) std::abort();
        return;
    }
    const auto& f = r.pick->fields;
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    const int lat = f[engine::Lat].toInt(&ok1), lon = f[engine::Long].toInt(&ok2);
    const double latN = f[engine::LatN].toDouble(&ok3), lonN = f[engine::LongN].toDouble(&ok4);
    if (!ok1 || !ok2 || !ok3 || !ok4 || lat < 0 || lat > 90 || lon < 0 || lon > 180 || latN < 0 || latN >= 60 ||
        lonN < 0 || lonN >= 60 || r.pick->placeText.count(QLatin1Char(':')) != 2)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList f = text.split(QLatin1Char('\t'));
    const QString name = f.value(0);

    if (const auto parts = store::SplitDegreeBox(name)) CheckParts(*parts);

    store::CoordinateBoxes boxes;
    const auto entry = store::ReadQuickEntry(name, QStringLiteral("100E30, 13N45"));
    if (entry.form == store::QuickEntryForm::Coordinates) {
        CheckParts(entry.lat);
        CheckParts(entry.lon);
        if (entry.lat.deg < 0 || entry.lon.deg < 0 || entry.lat.min < 0 || entry.lon.sec < 0) std::abort();
        store::FillBoxes(boxes, entry);
        CheckPick(store::LatLongPlace(boxes, QString()));
    }

    if (f.size() > 1) {
        QString* fields[] = {&boxes.Long, &boxes.EW, &boxes.LongN, &boxes.LongS, &boxes.Lat,
                             &boxes.NS,   &boxes.LatN, &boxes.LatS, &boxes.TimeZone, &boxes.DST};
        for (int i = 0; i < 10 && i + 1 < f.size(); ++i) *fields[i] = f[i + 1];
        CheckPick(store::LatLongPlace(boxes, name));
        store::BoxesFromPlaceFields({name, boxes.Lat, boxes.NS, boxes.LatN, boxes.Long, boxes.EW, boxes.LongN,
                                     boxes.TimeZone, boxes.DST});
    }
    return 0;
}
