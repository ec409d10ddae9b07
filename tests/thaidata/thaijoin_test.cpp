// The Thai district join: a small fixture where each kind of broken join must be
// caught, and the committed files of data/thaiplaces/.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>

#include "test_support.h"
#include "thaijoin.h"

using namespace thaidata;

namespace {

Ring Square(double lon, double lat, double size) {
    return {QPointF(lon, lat), QPointF(lon + size, lat), QPointF(lon + size, lat + size),
            QPointF(lon, lat + size), QPointF(lon, lat)};
}

// Two provinces, each a one-degree square; the names as the listing gives them
// (one with nikhahit + sara aa), the seats as GeoNames files them.
struct Fixture {
    QList<NameRow> names = {
        {"10", "กรุงเทพมหานคร", "Bangkok", "1001", "พระนคร", "Phra Nakhon"},
        {"10", "กรุงเทพมหานคร", "Bangkok", "1002", "ดุสิต", "Dusit"},
        {"50", "เชียงใหม่", "Chiang Mai", "5001", "เมืองเชียงใหม่", "Mueang Chiang Mai"},
        {"50", "เชียงใหม่", "Chiang Mai", "5002", "จอมทอง", "Chom Thong"},
        {"50", "เชียงใหม่", "Chiang Mai", "5003", ThaiText("ลําพูน").replace("\u0E33", "\u0E4D\u0E32"), "Lam Phun"},
    };
    QList<City> cities = {
        {1, "Phra Nakhon", "Phra Nakhon", {"พระนคร"}, 13.75, 100.50, "PPLA2", "40", 50000},
        {2, "Dusit", "Dusit", {"Khet Dusit"}, 13.78, 100.52, "PPLA2", "40", 40000},
        // A village of the same Thai name as the capital, larger in the file.
        {3, "Ban Chiang Mai", "Ban Chiang Mai", {"เชียงใหม่"}, 18.20, 98.20, "PPL", "02", 900000},
        {4, "Chiang Mai", "Chiang Mai", {"เชียงใหม่"}, 18.79, 98.98, "PPLA", "02", 200000},
        // Files the next district's English name among its own names.
        {5, "Ban Hot", "Ban Hot", {"Amphoe Chom Thong"}, 18.10, 98.60, "PPLA2", "02", 30000},
        {6, "Chom Thong", "Chom Thong", {"จอมทอง"}, 18.42, 98.68, "PPLA2", "02", 20000},
        {7, "Lam Phun", "Lam Phun", {"ลำพูน"}, 18.55, 98.55, "PPLA2", "02", 10000},
    };
    QList<Outline> outlines = {
        {"TH.BM", "Bangkok Metropolis", "40", {Square(100.0, 13.0, 1.0)}},
        {"TH.CM", "Chiang Mai", "02", {Square(98.0, 18.0, 1.0)}},
    };
    Fixes fixes;
    QSet<QString> iso = {"TH-10", "TH-50"};

    Fixture() { fixes.outlineCode.insert("TH.BM", "10"); }
    QStringList Problems() const { return Check(Join(names, cities, outlines, fixes), iso, 2, 5); }
};

const District* Find(const Joined& j, const QString& code) {
    for (const District& d : j.districts)
        if (d.code == code)
            return &d;
    return nullptr;
}

}  // namespace

TEST(ThaiJoin, SoundFixtureJoinsEverySeat) {
    Fixture f;
    EXPECT_TRUE(f.Problems().isEmpty()) << f.Problems().join('\n').toStdString();
    const Joined j = Join(f.names, f.cities, f.outlines, f.fixes);
    struct Case { const char* code; qint64 seat; } cases[] = {
        {"1001", 1},   // by Thai name
        {"1002", 2},   // by "Khet <English>"
        {"5001", 4},   // Mueang: the capital, not the larger village
        {"5002", 6},   // the Thai name before another place's "Amphoe" alias
        {"5003", 7},   // nikhahit + sara aa read as sara am
    };
    for (const auto& c : cases) {
        const District* d = Find(j, c.code);
        ASSERT_NE(d, nullptr) << c.code;
        EXPECT_EQ(d->seatId, c.seat) << c.code;
    }
    EXPECT_EQ(Find(j, "5003")->nameTh, QString("ลำพูน"));
}

TEST(ThaiJoin, BrokenJoinFailsTheChecks) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> breakIt;
        const char* problem;   // a part of the expected problem text
    } cases[] = {
        {"duplicate code", [](Fixture& f) { f.names[4].districtCode = "5002"; }, "code twice"},
        {"code of another province", [](Fixture& f) { f.names[1].districtCode = "5009"; }, "does not belong"},
        {"empty code", [](Fixture& f) { f.names[1].districtCode = ""; }, "does not belong"},
        {"no seat", [](Fixture& f) { f.cities.removeAt(1); }, "no seat"},
        {"seat outside", [](Fixture& f) { f.cities[0].lat = 18.5; f.cities[0].lon = 98.5; }, "outside its province"},
        {"shared seat", [](Fixture& f) { f.cities[1].alternates.append("พระนคร"); f.cities[0].alternates.clear(); f.cities[0].name = "X"; }, "also the seat"},
        {"not in iso-codes", [](Fixture& f) { f.iso = {"TH-10", "TH-51"}; }, "not in iso-codes"},
        {"outline unmatched", [](Fixture& f) { f.fixes.outlineCode.clear(); }, "matches no province"},
        {"district missing", [](Fixture& f) { f.names.removeLast(); }, "4 districts, expected 5"},
    };
    for (auto& c : cases) {
        Fixture f;
        c.breakIt(f);
        const QString all = f.Problems().join('\n');
        EXPECT_TRUE(all.contains(c.problem)) << c.what << ": " << all.toStdString();
    }
}

TEST(ThaiJoin, FixFileAppliesAndRefusesWhatItCannotRead) {
    Fixes fixes;
    QStringList problems;
    const QByteArray text = "# comment\n"
                            "province\t97\t38\n"
                            "district\tบึงกาฬ\tเซกา\t3804\n"
                            "outline\tTH.BM\t10\t# Bangkok\n"
                            "seat\t1203\t1619198\n"
                            "seatat\t2307\t12.105\t102.350\n";
    EXPECT_TRUE(ReadFixes(text, &fixes, &problems));
    EXPECT_TRUE(problems.isEmpty());
    const QList<NameRow> names = {{"97", "บึงกาฬ", "Bueng Kan", "", "เซกา", "Seka"}};
    const QList<Outline> outlines = {{"TH.BK", "Bueng Kan", "81", {Square(103.0, 17.5, 1.0)}}};
    fixes.seatAt.insert("3804", QPointF(103.55, 17.97));
    const Joined j = Join(names, {}, outlines, fixes);
    ASSERT_EQ(j.districts.size(), 1);
    EXPECT_EQ(j.provinces.at(0).code, "38");
    EXPECT_EQ(j.districts.at(0).code, "3804");
    EXPECT_TRUE(j.districts.at(0).hasSeat);
    EXPECT_DOUBLE_EQ(j.districts.at(0).lat, 17.97);
    EXPECT_TRUE(Check(j, {"TH-38"}, 1, 1).isEmpty()) << Check(j, {"TH-38"}, 1, 1).join('\n').toStdString();

    for (const QByteArray bad : {QByteArray("seat\t1203\tnone\n"), QByteArray("seatat\t1\t2\n"),
                                 QByteArray("province\t97\n"), QByteArray("rename\ta\tb\n")}) {
        Fixes f;
        QStringList p;
        EXPECT_FALSE(ReadFixes(bad, &f, &p)) << bad.toStdString();
        EXPECT_EQ(p.size(), 1) << bad.toStdString();
    }
}

TEST(ThaiJoin, TopoJsonArcsDecodeWithTransformAndReversal) {
    // Two arcs in quantised deltas; the ring walks arc 0 forward and arc 1 backward.
    // scale 0.5, translate (100, 10): arc 0 (0,0)->(2,0)->(2,2) = 100,10 101,10 101,11;
    // arc 1 (0,0)->(0,2)->(2,0) = 100,10 100,11 101,11, reversed 101,11 100,11 100,10.
    const QByteArray topo = R"({"type":"Topology",
        "transform":{"scale":[0.5,0.5],"translate":[100,10]},
        "arcs":[[[0,0],[2,0],[0,2]],[[0,0],[0,2],[2,0]]],
        "objects":{"countries":{"type":"GeometryCollection","geometries":[
          {"type":"Polygon","id":"418","arcs":[[0,-2]]},
          {"type":"Polygon","id":"999","arcs":[[0]]}]}}})";
    const auto got = ReadTopoCountries(topo, {"418"});
    ASSERT_EQ(got.size(), 1);
    const Ring expect = {QPointF(100, 10), QPointF(101, 10), QPointF(101, 11), QPointF(100, 11), QPointF(100, 10)};
    ASSERT_EQ(got.value("418").size(), 1);
    EXPECT_EQ(got.value("418").at(0), expect);
}

TEST(ThaiJoin, InsideOrNearAnOutline) {
    const QList<Ring> rings = {Square(0, 0, 1), Square(5, 5, 1)};   // a province with an island
    struct Case { double lon, lat; bool expect; } cases[] = {
        {0.5, 0.5, true}, {5.5, 5.5, true}, {1.05, 0.5, true},   // inside, on the island, near the coast
        {1.2, 0.5, false}, {3, 3, false}, {-0.2, -0.2, false},
    };
    for (auto c : cases)
        EXPECT_EQ(InsideOrNear(rings, QPointF(c.lon, c.lat), 0.1), c.expect) << c.lon << "," << c.lat;
}

// The committed outputs: counts, codes and seats as the atlas will read them.
TEST(ThaiPlacesData, CommittedCountsCodesAndSeats) {
    auto rows = [](const QString& name) {
        QFile f(testsupport::SourcePath("data/thaiplaces/" + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QList<QStringList> out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty())
                out.append(QString::fromUtf8(line).split('\t'));
        return out;
    };
    const auto provinces = rows("provinces.tsv");
    const auto districts = rows("districts.tsv");
    const auto outlines = rows("outlines.tsv");
    ASSERT_EQ(provinces.size(), 1 + 77);
    ASSERT_EQ(districts.size(), 1 + 928);

    QHash<QString, QString> provinceByThai;
    for (qsizetype i = 1; i < provinces.size(); ++i)
        provinceByThai.insert(provinces[i][1], provinces[i][0]);
    EXPECT_EQ(provinceByThai.size(), 77);
    EXPECT_EQ(provinceByThai.value("บึงกาฬ"), "38");
    EXPECT_EQ(provinceByThai.value("กรุงเทพมหานคร"), "10");

    QHash<QString, QList<Ring>> rings;
    for (const QStringList& r : outlines) {
        Ring ring;
        for (qsizetype i = 1; i < r.size(); ++i)
            ring.append(QPointF(r[i].section(',', 0, 0).toDouble(), r[i].section(',', 1, 1).toDouble()));
        rings[r[0]].append(ring);
    }
    for (const char* neighbour : {"104", "418", "116", "458"})
        EXPECT_TRUE(rings.contains(neighbour)) << neighbour;

    QSet<QString> codes;
    for (qsizetype i = 1; i < districts.size(); ++i) {
        const QStringList& d = districts[i];
        ASSERT_EQ(d.size(), 7);
        const QString province = provinceByThai.value(d[3]);
        EXPECT_TRUE(d[0].size() == 4 && d[0].startsWith(province)) << d[0].toStdString();
        EXPECT_FALSE(codes.contains(d[0])) << d[0].toStdString();
        codes.insert(d[0]);
        EXPECT_FALSE(d[1].contains("\u0E4D\u0E32")) << d[0].toStdString();
        EXPECT_TRUE(InsideOrNear(rings.value("TH-" + province), QPointF(d[5].toDouble(), d[4].toDouble()), 0.1))
            << d[0].toStdString();
    }

    // Seats known by hand, to about 0.05 degrees.
    struct Case { const char* code; double lat, lon; } cases[] = {
        {"1001", 13.75, 100.50},   // Phra Nakhon, Bangkok
        {"5001", 18.79, 98.98},    // Mueang Chiang Mai
        {"8301", 7.88, 98.39},     // Mueang Phuket
        {"3801", 18.36, 103.65},   // Mueang Bueng Kan
    };
    for (auto c : cases) {
        bool found = false;
        for (const QStringList& d : districts)
            if (d[0] == c.code) {
                found = true;
                EXPECT_NEAR(d[4].toDouble(), c.lat, 0.05) << c.code;
                EXPECT_NEAR(d[5].toDouble(), c.lon, 0.05) << c.code;
            }
        EXPECT_TRUE(found) << c.code;
    }
}
