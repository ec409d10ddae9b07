#include "store/thaimapdrawing.h"

#include <QFile>
#include <QStringList>
#include <cmath>

#include "store/thaimap.h"

namespace store {

namespace {

constexpr int kBangkokPicture = 4;
constexpr int kBangkokProvince = 10;

QString ReadResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QPointF At(int picture, double longitude, double latitude) {
    return MapPointOf(picture, longitude, latitude).value_or(QPointF());
}

}  // namespace

ThaiMapSources ReadThaiMapSources(const QString& outlines, const QString& districts) {
    ThaiMapSources s;
    for (const QString& line : outlines.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.trimmed().split(u'\t');
        if (cells.size() < 4) continue;   // a ring needs three points
        ThaiMapSources::Outline o;
        o.code = cells[0];
        for (qsizetype i = 1; i < cells.size(); ++i) {
            const QStringList xy = cells[i].split(u',');
            const auto lon = xy.size() == 2 ? Number(xy[0]) : std::nullopt;
            const auto lat = xy.size() == 2 ? Number(xy[1]) : std::nullopt;
            if (lon && lat) o.ring.emplace_back(*lon, *lat);
        }
        if (o.ring.size() >= 3) s.outlines.push_back(std::move(o));
    }
    const QStringList rows = districts.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype r = 1; r < rows.size(); ++r) {   // row 0 names the columns
        const QStringList c = rows[r].trimmed().split(u'\t');
        if (c.size() < 6) continue;
        bool ok = false;
        ThaiMapSources::Seat seat;
        seat.code = c[0].toInt(&ok);
        const auto lat = Number(c[4]), lon = Number(c[5]);
        if (!ok || !lat || !lon) continue;
        seat.name = c[1];
        seat.province = c[3];
        seat.latitude = *lat;
        seat.longitude = *lon;
        s.districts.push_back(std::move(seat));
    }
    return s;
}

const ThaiMapSources& ShippedThaiMapSources() {
    static const ThaiMapSources sources =
        ReadThaiMapSources(ReadResource(QStringLiteral(":/velmar/data/thaiplaces/outlines.tsv")),
                           ReadResource(QStringLiteral(":/velmar/data/thaiplaces/districts.tsv")));
    return sources;
}

ThaiMapDrawing DrawThaiMap(int picture, const ThaiMapSources& sources) {
    ThaiMapDrawing d;
    if (picture < 0 || picture >= kThaiMapPictureCount) return d;
    const ThaiMapPicture& p = kThaiMapPictures[size_t(picture)];
    d.bounds = QRectF(0, 0, p.width, p.height);

    // Neighbours under the provinces, so that a shared border shows the province's line.
    for (int thai = 0; thai < 2; ++thai) {
        for (const auto& o : sources.outlines) {
            if (o.code.startsWith(QLatin1String("TH-")) != bool(thai)) continue;
            MapShape shape;
            shape.thai = thai;
            shape.points.reserve(o.ring.size());
            for (const QPointF& g : o.ring) shape.points.push_back(At(picture, g.x(), g.y()));
            d.shapes.push_back(std::move(shape));
        }
    }

    for (const auto& s : sources.districts) {
        const bool seat = s.code % 100 == 1;
        const bool bangkokDistrict = s.code / 100 == kBangkokProvince;
        if (!seat && !(picture == kBangkokPicture && bangkokDistrict)) continue;
        const QPointF at = At(picture, s.longitude, s.latitude);
        if (!d.bounds.contains(at)) continue;
        // Bangkok's own picture names its districts; the country pictures the city.
        const bool named = picture == kBangkokPicture && bangkokDistrict;
        d.seats.push_back({at, named ? s.name : s.province, seat});
    }

    // The graticule: the whole steps of arc-minutes that cross the picture.
    const int step = picture == kBangkokPicture ? 10 : 60;
    const auto minutesAt = [&](double x, double y, bool lon) {
        const double k = p.k;
        return lon ? (p.lonD + (x + p.a) / k) * 60.0 : (p.latD + (p.b - y) / k) * 60.0;
    };
    const double lonFirst = minutesAt(0, 0, true), lonLast = minutesAt(p.width, 0, true);
    for (int m = int(std::ceil(lonFirst / step)) * step; m <= lonLast; m += step) {
        const double x = At(picture, m / 60.0, 0).x();
        d.grid.push_back({QPointF(x, 0), QPointF(x, p.height), true, m});
    }
    const double latLow = minutesAt(0, p.height, false), latHigh = minutesAt(0, 0, false);
    for (int m = int(std::ceil(latLow / step)) * step; m <= latHigh; m += step) {
        const double y = At(picture, 0, m / 60.0).y();
        d.grid.push_back({QPointF(0, y), QPointF(p.width, y), false, m});
    }
    return d;
}

}  // namespace store
