#include "thaijoin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QRegularExpression>

#include "store/geonames.h"

#include <algorithm>
#include <cmath>

namespace thaidata {

namespace {

const QString kMueang = QStringLiteral("เมือง");

QString NameKey(const QString& english) {
    QString key;
    for (QChar c : english.toLower())
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            key += c;
    return key;
}

Ring ReadRing(const QJsonArray& points) {
    Ring ring;
    for (const auto& p : points) {
        const QJsonArray xy = p.toArray();
        ring.append(QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()));
    }
    return ring;
}

// Seats first: a province's capital for its Mueang district, then district seats,
// then lesser places; a larger place wins a tie.
int SeatRank(const QString& featureCode, bool mueang) {
    if (featureCode == QLatin1String("PPLA") || featureCode == QLatin1String("PPLC"))
        return mueang ? 0 : 2;
    if (featureCode == QLatin1String("PPLA2"))
        return 1;
    if (featureCode == QLatin1String("PPLA3"))
        return 3;
    return 4;
}

double SegmentDistance(QPointF p, QPointF a, QPointF b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

// The outlines are drawn at 1:10m: a seat near a border, on the coast or on a
// small island may fall a little outside its province's outline.
constexpr double kSeatTolerance = 0.1;

QString Coord(double v) { return QString::number(v, 'f', 5); }

}  // namespace

QString ThaiText(QString text) {
    text.replace(QStringLiteral("\u0E4D\u0E32"), QStringLiteral("\u0E33"));
    return text;
}

QList<NameRow> ReadNames(const QByteArray& tsv, QStringList* problems) {
    QList<NameRow> rows;
    int lineNo = 0;
    for (const QByteArray& line : tsv.split('\n')) {
        ++lineNo;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (f.size() != 6) {
            problems->append(QStringLiteral("names line %1: %2 fields").arg(lineNo).arg(f.size()));
            continue;
        }
        rows.append({f[0].trimmed(), ThaiText(f[1].trimmed()), f[2].trimmed(), f[3].trimmed(),
                     ThaiText(f[4].trimmed()), f[5].trimmed()});
    }
    return rows;
}

QList<City> ReadCities(const QByteArray& geonamesTsv, const QString& country) {
    QList<City> cities;
    for (const QByteArray& line : geonamesTsv.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 15 || QString::fromUtf8(f[8]) != country || f[6] != "P")
            continue;
        City c;
        c.id = f[0].toLongLong();
        c.name = QString::fromUtf8(f[1]);
        c.asciiName = QString::fromUtf8(f[2]);
        for (const QString& a : QString::fromUtf8(f[3]).split(QLatin1Char(','), Qt::SkipEmptyParts))
            c.alternates.append(ThaiText(a.trimmed()));
        c.lat = f[4].toDouble();
        c.lon = f[5].toDouble();
        c.featureCode = QString::fromUtf8(f[7]);
        c.admin1 = QString::fromUtf8(f[10]);
        c.population = f[14].toLongLong();
        cities.append(c);
    }
    return cities;
}

QList<Outline> ReadOutlines(const QByteArray& geojson) {
    QList<Outline> outlines;
    const QJsonArray features = QJsonDocument::fromJson(geojson).object().value(QLatin1String("features")).toArray();
    for (const auto& fv : features) {
        const QJsonObject f = fv.toObject();
        const QJsonObject p = f.value(QLatin1String("properties")).toObject();
        Outline o;
        o.hasc = p.value(QLatin1String("code_hasc")).toString();
        o.name = p.value(QLatin1String("name")).toString();
        const QString gn = p.value(QLatin1String("gn_a1_code")).toString();   // "TH.40"
        o.gnAdmin1 = gn.mid(gn.indexOf(QLatin1Char('.')) + 1);
        const QJsonObject g = f.value(QLatin1String("geometry")).toObject();
        const QJsonArray coords = g.value(QLatin1String("coordinates")).toArray();
        if (g.value(QLatin1String("type")).toString() == QLatin1String("Polygon")) {
            for (const auto& r : coords)
                o.rings.append(ReadRing(r.toArray()));
        } else {
            for (const auto& poly : coords)
                for (const auto& r : poly.toArray())
                    o.rings.append(ReadRing(r.toArray()));
        }
        if (!o.name.isEmpty())
            outlines.append(o);
    }
    return outlines;
}

bool ReadFixes(const QByteArray& text, Fixes* fixes, QStringList* problems) {
    bool ok = true;
    int lineNo = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++lineNo;
        QString line = QString::fromUtf8(raw);
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        if (line.trimmed().isEmpty())
            continue;
        QStringList f = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        for (QString& s : f)
            s = ThaiText(s.trimmed());
        const QString kind = f.value(0);
        if (kind == QLatin1String("province") && f.size() == 3) {
            fixes->provinceCode.insert(f[1], f[2]);
        } else if (kind == QLatin1String("district") && f.size() == 4) {
            fixes->districtCode.insert(f[1] + QLatin1Char('|') + f[2], f[3]);
        } else if (kind == QLatin1String("outline") && f.size() == 3) {
            fixes->outlineCode.insert(f[1], f[2]);
        } else if (kind == QLatin1String("seat") && f.size() == 3 && f[2].toLongLong() > 0) {
            fixes->seat.insert(f[1], f[2].toLongLong());
        } else if (kind == QLatin1String("seatat") && f.size() == 4) {
            bool latOk = false, lonOk = false;
            const double lat = f[2].toDouble(&latOk), lon = f[3].toDouble(&lonOk);
            if (!latOk || !lonOk) {
                problems->append(QStringLiteral("fix file line %1: no coordinates").arg(lineNo));
                ok = false;
                continue;
            }
            fixes->seatAt.insert(f[1], QPointF(lon, lat));
        } else {
            problems->append(QStringLiteral("fix file line %1 not understood").arg(lineNo));
            ok = false;
        }
    }
    return ok;
}

QSet<QString> ReadIsoCodes(const QByteArray& isoCodesJson, const QString& countryPrefix) {
    QSet<QString> codes;
    const QJsonObject root = QJsonDocument::fromJson(isoCodesJson).object();
    for (auto it = root.begin(); it != root.end(); ++it)
        for (const auto& e : it.value().toArray()) {
            const QJsonObject o = e.toObject();
            const QString code = o.value(QLatin1String("code")).toString();
            if (code.startsWith(countryPrefix) && o.value(QLatin1String("type")).toString() != QLatin1String("Special administrative city"))
                codes.insert(code);
        }
    return codes;
}

QHash<QString, QList<Ring>> ReadTopoCountries(const QByteArray& topojson, const QStringList& ids) {
    const QJsonObject root = QJsonDocument::fromJson(topojson).object();
    const QJsonObject tr = root.value(QLatin1String("transform")).toObject();
    const QJsonArray scale = tr.value(QLatin1String("scale")).toArray();
    const QJsonArray translate = tr.value(QLatin1String("translate")).toArray();
    // Arcs are delta-encoded in quantised units.
    QList<Ring> arcs;
    for (const auto& av : root.value(QLatin1String("arcs")).toArray()) {
        Ring arc;
        double x = 0, y = 0;
        for (const auto& pv : av.toArray()) {
            const QJsonArray p = pv.toArray();
            x += p.at(0).toDouble();
            y += p.at(1).toDouble();
            arc.append(QPointF(x * scale.at(0).toDouble() + translate.at(0).toDouble(),
                               y * scale.at(1).toDouble() + translate.at(1).toDouble()));
        }
        arcs.append(arc);
    }
    auto ringOf = [&](const QJsonArray& arcIndices) {
        Ring ring;
        for (const auto& iv : arcIndices) {
            const int i = iv.toInt();
            const int index = i >= 0 ? i : ~i;
            if (index >= arcs.size())
                continue;
            Ring arc = arcs.at(index);
            if (i < 0)
                std::reverse(arc.begin(), arc.end());
            if (!ring.isEmpty() && !arc.isEmpty())
                arc.removeFirst();   // shared with the previous arc's last point
            ring.append(arc);
        }
        return ring;
    };
    QHash<QString, QList<Ring>> out;
    const QJsonArray geometries = root.value(QLatin1String("objects")).toObject()
                                      .value(QLatin1String("countries")).toObject()
                                      .value(QLatin1String("geometries")).toArray();
    for (const auto& gv : geometries) {
        const QJsonObject g = gv.toObject();
        const QString id = g.value(QLatin1String("id")).toString();
        if (!ids.contains(id))
            continue;
        const QJsonArray a = g.value(QLatin1String("arcs")).toArray();
        QList<Ring> rings;
        if (g.value(QLatin1String("type")).toString() == QLatin1String("Polygon")) {
            for (const auto& r : a)
                rings.append(ringOf(r.toArray()));
        } else {
            for (const auto& poly : a)
                for (const auto& r : poly.toArray())
                    rings.append(ringOf(r.toArray()));
        }
        out.insert(id, rings);
    }
    return out;
}

Joined Join(const QList<NameRow>& listed, const QList<City>& cities, const QList<Outline>& outlines,
            const Fixes& fixes) {
    QList<NameRow> names = listed;
    for (NameRow& n : names) {
        n.provinceTh = ThaiText(n.provinceTh);
        n.districtTh = ThaiText(n.districtTh);
    }
    Joined j;
    QHash<QString, int> provinceIndex;       // code -> index in j.provinces
    QHash<QString, QString> codeByNameKey;   // English name key -> code
    for (const NameRow& n : names) {
        const QString code = fixes.provinceCode.value(n.provinceCode, n.provinceCode);
        if (!provinceIndex.contains(code)) {
            provinceIndex.insert(code, j.provinces.size());
            j.provinces.append({code, n.provinceTh, n.provinceEn, {}, {}, {}});
            codeByNameKey.insert(NameKey(n.provinceEn), code);
        }
    }
    for (const Outline& o : outlines) {
        const QString code = fixes.outlineCode.value(o.hasc, codeByNameKey.value(NameKey(o.name)));
        if (!provinceIndex.contains(code)) {
            j.problems.append(QStringLiteral("outline %1 (%2) matches no province").arg(o.hasc, o.name));
            continue;
        }
        Province& p = j.provinces[provinceIndex.value(code)];
        if (!p.hasc.isEmpty())
            j.problems.append(QStringLiteral("province %1 has two outlines").arg(code));
        p.hasc = o.hasc;
        p.gnAdmin1 = o.gnAdmin1;
        p.rings = o.rings;
    }

    QHash<qint64, const City*> cityById;
    QHash<QString, QList<const City*>> citiesByAdmin1;
    for (const City& c : cities) {
        cityById.insert(c.id, &c);
        citiesByAdmin1[c.admin1].append(&c);
    }

    for (const NameRow& n : names) {
        District d;
        d.provinceCode = fixes.provinceCode.value(n.provinceCode, n.provinceCode);
        d.code = fixes.districtCode.value(n.provinceTh + QLatin1Char('|') + n.districtTh, n.districtCode);
        d.nameTh = n.districtTh;
        d.nameEn = n.districtEn;
        const Province& p = j.provinces.at(provinceIndex.value(d.provinceCode));

        const City* seat = nullptr;
        if (fixes.seatAt.contains(d.code)) {
            d.lon = fixes.seatAt.value(d.code).x();
            d.lat = fixes.seatAt.value(d.code).y();
            d.hasSeat = true;
        } else if (fixes.seat.contains(d.code)) {
            seat = cityById.value(fixes.seat.value(d.code));
            if (!seat)
                j.problems.append(QStringLiteral("seat of %1 fixed to a place not in the cities file").arg(d.code));
        } else if (!p.gnAdmin1.isEmpty()) {
            const bool mueang = n.districtTh.startsWith(kMueang);
            const QString town = mueang ? n.districtTh.mid(kMueang.size()) : n.districtTh;
            const QString townEn = mueang ? n.districtEn.section(QLatin1Char(' '), 1) : n.districtEn;
            const QStringList english = {QStringLiteral("Amphoe ") + n.districtEn,
                                         QStringLiteral("Khet ") + n.districtEn, townEn};
            int best = 100;
            for (const City* c : citiesByAdmin1.value(p.gnAdmin1)) {
                const bool byThai = c->alternates.contains(n.districtTh) || c->alternates.contains(town);
                const bool byEnglish = std::any_of(english.begin(), english.end(), [&](const QString& e) {
                    return c->alternates.contains(e) || c->name == e || c->asciiName == e;
                });
                if (!byThai && !byEnglish)
                    continue;
                // A Thai name is the surer match: GeoNames files some towns under
                // "Amphoe ..." of a neighbouring district, and English names repeat.
                const int rank = SeatRank(c->featureCode, mueang) + (byThai ? 0 : 10);
                if (rank < best || (rank == best && c->population > seat->population)) {
                    best = rank;
                    seat = c;
                }
            }
        }
        if (seat) {
            d.lat = seat->lat;
            d.lon = seat->lon;
            d.seatId = seat->id;
            d.hasSeat = true;
        }
        j.districts.append(d);
    }
    std::sort(j.provinces.begin(), j.provinces.end(),
              [](const Province& a, const Province& b) { return a.code < b.code; });
    std::sort(j.districts.begin(), j.districts.end(),
              [](const District& a, const District& b) { return a.code < b.code; });
    return j;
}

bool InsideOrNear(const QList<Ring>& rings, QPointF point, double toleranceDegrees) {
    bool inside = false;
    double nearest = 1e9;
    for (const Ring& r : rings) {
        for (qsizetype i = 0, k = r.size() - 1; i < r.size(); k = i++) {
            const QPointF a = r.at(i), b = r.at(k);
            if ((a.y() > point.y()) != (b.y() > point.y())
                && point.x() < (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y()) + a.x())
                inside = !inside;
            nearest = std::min(nearest, SegmentDistance(point, a, b));
        }
    }
    return inside || nearest <= toleranceDegrees;
}

QStringList Check(const Joined& joined, const QSet<QString>& isoCodes, int provinceCount, int districtCount) {
    QStringList problems = joined.problems;
    if (joined.provinces.size() != provinceCount)
        problems.append(QStringLiteral("%1 provinces, expected %2").arg(joined.provinces.size()).arg(provinceCount));
    if (joined.districts.size() != districtCount)
        problems.append(QStringLiteral("%1 districts, expected %2").arg(joined.districts.size()).arg(districtCount));
    if (isoCodes.size() != provinceCount)
        problems.append(QStringLiteral("iso-codes lists %1 provinces, expected %2").arg(isoCodes.size()).arg(provinceCount));

    QHash<QString, const Province*> byCode;
    for (const Province& p : joined.provinces) {
        if (byCode.contains(p.code))
            problems.append(QStringLiteral("province code %1 twice").arg(p.code));
        byCode.insert(p.code, &p);
        if (!isoCodes.contains(QStringLiteral("TH-") + p.code))
            problems.append(QStringLiteral("province %1 (%2) not in iso-codes").arg(p.code, p.nameEn));
        if (p.rings.isEmpty())
            problems.append(QStringLiteral("province %1 (%2) has no outline").arg(p.code, p.nameEn));
    }
    QSet<QString> districtCodes;
    QHash<qint64, QString> seatOwner;
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    for (const District& d : joined.districts) {
        const QString what = QStringLiteral("district %1 %2 (%3)").arg(d.code, d.nameTh, d.nameEn);
        if (!fourDigits.match(d.code).hasMatch() || !d.code.startsWith(d.provinceCode))
            problems.append(what + QStringLiteral(": code does not belong to province ") + d.provinceCode);
        if (districtCodes.contains(d.code))
            problems.append(what + QStringLiteral(": code twice"));
        districtCodes.insert(d.code);
        if (d.nameTh.contains(QStringLiteral("\u0E4D\u0E32")))
            problems.append(what + QStringLiteral(": nikhahit and sara aa left"));
        if (d.seatId != 0) {
            if (seatOwner.contains(d.seatId))
                problems.append(what + QStringLiteral(": seat %1 is also the seat of %2").arg(d.seatId).arg(seatOwner.value(d.seatId)));
            seatOwner.insert(d.seatId, d.code);
        }
        if (!d.hasSeat) {
            problems.append(what + QStringLiteral(": no seat"));
            continue;
        }
        const Province* p = byCode.value(d.provinceCode);
        if (p && !p->rings.isEmpty() && !InsideOrNear(p->rings, QPointF(d.lon, d.lat), kSeatTolerance))
            problems.append(what + QStringLiteral(": seat %1,%2 outside its province").arg(d.lat).arg(d.lon));
    }
    return problems;
}

QByteArray ProvincesTsv(const Joined& joined) {
    QByteArray out = "Code\tThai\tEnglish\tHASC\n";
    for (const Province& p : joined.provinces)
        out += QStringLiteral("%1\t%2\t%3\t%4\n").arg(p.code, p.nameTh, p.nameEn, p.hasc).toUtf8();
    return out;
}

QByteArray DistrictsTsv(const Joined& joined) {
    QHash<QString, QString> provinceTh;
    for (const Province& p : joined.provinces)
        provinceTh.insert(p.code, p.nameTh);
    QByteArray out = "Code\tThai\tEnglish\tProvince\tLat\tLong\tGeoNameId\n";
    for (const District& d : joined.districts)
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                   .arg(d.code, d.nameTh, d.nameEn, provinceTh.value(d.provinceCode), Coord(d.lat), Coord(d.lon))
                   .arg(d.seatId)
                   .toUtf8();
    return out;
}

QByteArray AtlasTsv(const Joined& joined) {
    QHash<QString, QString> provinceTh;
    for (const Province& p : joined.provinces)
        provinceTh.insert(p.code, p.nameTh);
    QByteArray out = "City\tCountry\tState\tLong\tEW\tLongN\tLat\tNS\tLatN\tTZ\tLA\tLM\n";
    for (const District& d : joined.districts) {
        const store::DegMin lon = store::ToDegMin(d.lon), lat = store::ToDegMin(d.lat);
        out += QStringLiteral("%1\tThailand\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t7\t0\t0\n")
                   .arg(d.nameTh, provinceTh.value(d.provinceCode))
                   .arg(lon.deg).arg(d.lon < 0 ? "W" : "E").arg(lon.min)
                   .arg(lat.deg).arg(d.lat < 0 ? "S" : "N").arg(lat.min)
                   .toUtf8();
    }
    return out;
}

QByteArray OutlinesTsv(const QList<Province>& provinces, const QHash<QString, QList<Ring>>& neighbours) {
    // One ring a line: the owner ("TH-10" or a neighbour's numeric ISO id), then
    // longitude,latitude pairs. Neighbours keep only the rings near Thailand.
    const QRectF nearThailand(95.0, 4.0, 12.0, 18.0);   // 95..107 E, 4..22 N
    QByteArray out;
    auto writeRing = [&](const QString& owner, const Ring& r) {
        out += owner.toUtf8();
        for (const QPointF& p : r)
            out += '\t' + QByteArray::number(p.x(), 'f', 4) + ',' + QByteArray::number(p.y(), 'f', 4);
        out += '\n';
    };
    for (const Province& p : provinces)
        for (const Ring& r : p.rings)
            writeRing(QStringLiteral("TH-") + p.code, r);
    QStringList ids = neighbours.keys();
    ids.sort();
    for (const QString& id : ids)
        for (const Ring& r : neighbours.value(id)) {
            QRectF box;
            for (const QPointF& pt : r)
                box |= QRectF(pt, QSizeF(1e-9, 1e-9));
            if (box.intersects(nearThailand))
                writeRing(id, r);
        }
    return out;
}

}  // namespace thaidata
