// The hypothetical bodies 40..47 as the adapter computes them, against the library
// itself (the oracle): the rounded arc-seconds of the ring's longitudes (flags 274)
// and declinations (flags 2048) over 1800..2200, and the retrograde flag's speed;
// the element file read as the library reads it; a body whose elements do not give
// the library's positions stays the library's.
#include "engine/angles.h"
#include "engine/ephemeris.h"
#include "engine/hypothetical.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <random>

using namespace engine;

namespace {

constexpr int32_t kLongitude = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_SPEED;  // 274, the ring's positions
constexpr int32_t kDeclination = SEFLG_EQUATORIAL;                          // 2048, the declinations

int64_t RoundedArcSeconds(double degrees) { return RoundHalfEven64(degrees * 3600.0) % kFullCircle; }

QString InstalledElementFile() {
    return hypothetical::ElementFilePath(DefaultEphemerisPath());
}

// The installed element file with one line changed.
QString WriteVariant(const QTemporaryDir& dir, const QString& from, const QString& to) {
    QFile in(InstalledElementFile());
    if (!in.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromLatin1(in.readAll());
    text.replace(from, to);
    const QString path = dir.filePath(QStringLiteral("seorbel.txt"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(text.toLatin1());
    return path;
}

}  // namespace

TEST(HypotheticalBodies, AgreeWithTheLibraryFrom1800To2200) {
    InitEphemeris();
    if (InstalledElementFile().isEmpty()) GTEST_SKIP() << "no installed element file";
    for (int body = 40; body <= 47; ++body) ASSERT_TRUE(HypotheticalBodyComputedHere(body)) << body;

    // Random moments of 1 January 1800 .. 31 December 2200, and both ends.
    std::mt19937_64 random(20240315);
    std::uniform_real_distribution<double> day(2378496.5, 2524958.5);
    std::vector<double> moments = {2378496.5, 2524958.5};
    for (int i = 0; i < 2500; ++i) moments.push_back(day(random));

    int fromLibrary = 0, compared = 0;
    ephe::CallTrace trace;
    for (double jd : moments) {
        EphemerisMoment moment(jd, 13.75, 100.5);
        for (int body = 40; body <= 47; ++body) {
            for (int32_t flags : {kLongitude, kDeclination}) {
                double ours[6], lib[6];
                ASSERT_TRUE(moment.Calc(body, flags, ours));
                char err[AS_MAXCH] = {0};
                ASSERT_GE(swe_calc_ut(jd, body, flags, lib, err), 0) << err;
                ++compared;
                const int coordinate = flags == kLongitude ? 0 : 1;
                EXPECT_EQ(RoundedArcSeconds(ours[coordinate]), RoundedArcSeconds(lib[coordinate]))
                    << "body " << body << " flags " << flags << " jd " << jd;
                EXPECT_LT(std::fabs(std::remainder(ours[coordinate] - lib[coordinate], 360.0)) * 3600.0, 1e-3)
                    << "body " << body << " flags " << flags << " jd " << jd;
                if (flags == kLongitude) {
                    EXPECT_EQ(ours[3] < 0, lib[3] < 0) << "retrograde, body " << body << " jd " << jd;
                    EXPECT_NEAR(ours[3], lib[3], 1e-8) << "speed, body " << body << " jd " << jd;
                }
            }
        }
    }
    for (const ephe::TracedCall& call : trace.calls())
        if (call.kind == ephe::TracedCall::CalcUt && call.args[1] >= 40 && call.args[1] <= 47) {
            // Only within a day of the data file's first day (1 January 1800), or for an
            // apparent position within a degree of the Sun, is a body the library's.
            const bool fileStart = call.args[0] < 2378496.5 + 1.5;
            EXPECT_TRUE(fileStart || call.args[2] == kDeclination)
                << "body " << call.args[1] << " flags " << call.args[2] << " jd " << call.args[0];
            ++fromLibrary;
        }
    EXPECT_LT(fromLibrary, compared / 50) << "bodies left to the library near the Sun";
}

TEST(HypotheticalBodies, ElementSetsAsTheFileWritesThem) {
    const QString text = QStringLiteral(
        "    # comment line\n"
        "J1900, J1900, 163.7409, 40.99837, 0.00460, 171.4333, 129.8325, 1.0833, Cupido   # 1\n"
        "\n"
        "2368547.66, 2431456.5, 0.0, 77.775, 0.3, 0.7, 0, 0, Isis-Transpluto  # 2\n"
        "J1900,JDATE, 252.8987988 + 707550.7341 * T, 0.13744, 0.019, 322.2, 47.8, 7.5, Vulcan\n"
        "J2000,B1950, 242.22, 0.0528, 0.0, 0.0, 0.0, 0.0, Selena, geo\n"
        "J2000, J2000, 10, 5, 1.2, 0, 0, 0, Hyperbola\n"
        "B1950, J2000, ten, 5, 0.1, 0, 0, 0, Unreadable\n"
        "J1900, J1900, 1, 2, 3\n");
    const std::vector<hypothetical::Elements> sets = hypothetical::ReadElementSets(text);
    struct Expect {
        const char* name;
        double epoch, equinox, meanAnomaly, semiAxis;
        bool plain;
    } expect[] = {
        {"Cupido", hypothetical::kJ1900, hypothetical::kJ1900, 163.7409, 40.99837, true},
        {"Isis-Transpluto", 2368547.66, 2431456.5, 0.0, 77.775, true},
        {"Vulcan", hypothetical::kJ1900, 0, 0, 0.13744, false},           // equinox of date, a term in T
        {"Selena", hypothetical::kJ2000, hypothetical::kB1950, 242.22, 0.0528, false},  // geocentric
        {"Hyperbola", hypothetical::kJ2000, hypothetical::kJ2000, 10, 5, false},        // e >= 1
        {"Unreadable", hypothetical::kB1950, hypothetical::kJ2000, 0, 5, false},
    };
    ASSERT_EQ(sets.size(), std::size(expect));
    for (size_t i = 0; i < sets.size(); ++i) {
        const auto& e = expect[i];
        const auto& s = sets[i];
        EXPECT_EQ(s.name, QString::fromLatin1(e.name));
        EXPECT_EQ(s.plain, e.plain) << e.name;
        if (!e.plain) continue;
        EXPECT_EQ(s.epoch, e.epoch) << e.name;
        EXPECT_EQ(s.equinox, e.equinox) << e.name;
        EXPECT_EQ(s.meanAnomaly, e.meanAnomaly) << e.name;
        EXPECT_EQ(s.semiAxis, e.semiAxis) << e.name;
    }
    EXPECT_EQ(sets[0].eccentricity, 0.00460);
    EXPECT_EQ(sets[0].perihelion, 171.4333);
    EXPECT_EQ(sets[0].node, 129.8325);
    EXPECT_EQ(sets[0].inclination, 1.0833);
}

TEST(HypotheticalBodies, TheElementFileIsTheFirstOnThePath) {
    QTemporaryDir empty, first, second;
    ASSERT_TRUE(empty.isValid() && first.isValid() && second.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        QFile f(dir->filePath(QStringLiteral("seorbel.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString path = empty.path() + QLatin1Char(':') + first.path() + QLatin1Char(':') + second.path();
    EXPECT_EQ(hypothetical::ElementFilePath(path), QDir(first.path()).absoluteFilePath(QStringLiteral("seorbel.txt")));
    EXPECT_EQ(hypothetical::ElementFilePath(empty.path()), QString());
    EXPECT_EQ(hypothetical::ElementFilePath(QString()), QString());
}

// A set the adapter does not compute, or elements that do not give the library's
// positions (the library reading another file, or its built-in set), leave that
// body to the library; the others are still computed here.
TEST(HypotheticalBodies, ABodyThatDoesNotAgreeStaysTheLibrarys) {
    InitEphemeris();
    if (InstalledElementFile().isEmpty()) GTEST_SKIP() << "no installed element file";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<int> all = {40, 41, 42, 43, 44, 45, 46, 47};
    struct Case {
        const char* what;
        QString from, to;
        std::vector<int> expect;
    } cases[] = {
        {"the installed file", {}, {}, all},
        // Kronos' semi-axis as another edition of the file writes it (about a minute of arc).
        {"Kronos changed", QStringLiteral("64.81690"), QStringLiteral("64.81960"), {40, 41, 42, 44, 45, 46, 47}},
        {"Zeus with a term in T", QStringLiteral("165.1232,"), QStringLiteral("165.1232 + 0 * T,"),
         {40, 41, 43, 44, 45, 46, 47}},
        {"Cupido of equinox B1950", QStringLiteral("J1900, J1900, 163.7409"), QStringLiteral("J1900, B1950, 163.7409"),
         {41, 42, 43, 44, 45, 46, 47}},
    };
    for (const Case& c : cases) {
        const QString path = c.from.isEmpty() ? InstalledElementFile() : WriteVariant(dir, c.from, c.to);
        ASSERT_FALSE(path.isEmpty()) << c.what;
        EXPECT_EQ(HypotheticalBodiesAgreeing(path), c.expect) << c.what;
    }
    EXPECT_TRUE(HypotheticalBodiesAgreeing(dir.filePath(QStringLiteral("missing.txt"))).empty());
}
