// The point's meaning listing over hand-made hit rows and a lookup that names what
// it was asked: "m<mode>:<c1>,<c2>,<c3>" and a second line that must never show.
#include "listings/pointmeanings.h"

#include "engine/chartstate.h"
#include "engine/nametables.h"
#include "hit_rows.h"

#include <gtest/gtest.h>

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The sixth MakeHitRow argument is the same "0" for each row here, and a row counts as ticked
// unless the test passes false, so a case only spells out what it is about.
search::HitRow Hit(int i, int j, const QString& mark, const QString& angle, const QString& orb, bool checked = true) {
    return listingstest::MakeHitRow(i, j, mark, angle, orb, QStringLiteral("0"), checked);
}

// Echoes the mode and the three codes it was called with, so an expected text such as "m3:4,5,0"
// proves which lookup the listing made and in which order it passed the factors.
listings::MeaningLookup Lookup() {
    return [](int mode, int a, int b, int c) {
        return QStringLiteral("m%1:%2,%3,%4\r\nsecond").arg(mode).arg(a).arg(b).arg(c);
    };
}

// Fills the shared name tables first, because the Thai names in the expected texts are read from
// them. The Sun fills all three factor slots, which the listing titles as a single factor.
listings::HitListHeader RadixSun() {
    engine::FillNameTables(engine::MutableNames());
    listings::HitListHeader h;
    h.selectedFactors = {engine::SU, engine::SU, engine::SU};
    h.ringLabel = QStringLiteral("R ");
    return h;
}

}  // namespace

TEST(PointMeanings, RadixSunWithAReflectedMidpointAndAReflectedVenus) {
    // Only the first two of the four rows may show: the third is not ticked and the fourth carries
    // the mark "150".
    const std::vector<search::HitRow> rows{
        Hit(engine::SU, engine::MO, "-", "45", "0.12"),
        Hit(engine::VE, engine::VE, "-", "0", "0.05"),
        Hit(engine::MA, engine::MA, "0", "90", "1.00", false),   // not ticked
        Hit(engine::JU, engine::JU, "150", "0", "0.00"),          // a special builder's row
    };
    const QString text = listings::RenderText(listings::ListPointMeanings(RadixSun(), rows, {}, Lookup()));
    // Codes reach the lookup one higher than the factor index: the Sun is 4 and the Moon 5. The
    // reflected pair is bracketed and asked for in mode 3 as 4,5,0; the reflected single Venus
    // gets a minus and is asked for in mode 2, after 1,1.
    const QString expected = QStringLiteral("อาทิตย์(กน)\r\nm3:4,4,0\r\n\r\n") +
                             QStringLiteral("=r (อาทิตย์/จันทร์) [45|0.12] : m3:4,5,0\r\n\r\n") +
                             QStringLiteral("=r -ศุกร์[0|0.05] : m2:1,1,%1\r\n\r\n").arg(engine::VE + 1) +
                             QStringLiteral("\r\n") + QString(97, QLatin1Char('-')) + QStringLiteral("\r\n\r\n");
    EXPECT_EQ(text, expected);

    // The full form adds the stored meanings, without the point's own factor's hits.
    auto stored = rows;
    stored[1].cells[search::ColFortune] = QStringLiteral("venus");
    // The stored aspect 67.5 is printed as 22.5 with the stored figure in brackets, giving
    // [22.5(67.5)|0.05].
    stored[1].cells[search::ColAspect] = QStringLiteral("67.5");
    const QString full = listings::RenderText(listings::ListPointMeaningsFull(RadixSun(), stored, {}, Lookup()));
    EXPECT_TRUE(full.endsWith(QStringLiteral("อาทิตย์(กน)\r\nm3:4,4,0\r\n\r\nr -ศุกร์=อาทิตย์[22.5(67.5)|0.05]\r\nvenus\r\n\r\n\r\n")))
        << full.toStdString();
}

TEST(PointMeanings, SensitivePointsOfAMidpointAndNames) {
    auto h = RadixSun();
    // Two different factors make the point SU/MO. If SU/MO = ME/VE then SU = ME + VE - MO, which
    // is the line expected under the Sun's heading, with the Moon's code 5 last.
    h.selectedFactors = {engine::SU, engine::MO, engine::MO};
    const std::vector<search::HitRow> rows{Hit(engine::ME, engine::VE, "0", "0", "0.10"),
                                           Hit(0, engine::VE, "0", "0", "0.10")};   // mark equals factor 0: left out
    const QString text = listings::RenderText(listings::ListPointMeanings(h, rows, {true, false}, Lookup()));
    const QString section = QStringLiteral("อาทิตย์\r\nm3:4,4,0\r\n\r\n=พุธ+ศุกร์-จันทร์ : m2:%1,%2,5\r\n\r\n")
                                .arg(engine::ME + 1).arg(engine::VE + 1) +
                            QStringLiteral("\r\n") + QString(85, QLatin1Char('-')) + QStringLiteral("\r\n");
    EXPECT_TRUE(text.startsWith(section + QStringLiteral("อาทิตย์/จันทร์(กน)"))) << text.toStdString();

    // The day's solar arc point has its own name and no meaning line; the manual point its degree.
    h = RadixSun();
    h.label = QStringLiteral("SolarDay");
    h.ringLabel.clear();
    EXPECT_TRUE(listings::RenderText(listings::ListPointMeanings(h, {}, {}, Lookup()))
                    .startsWith(QStringLiteral("โค้งสุริยาตร์ประจำวัน\r\n\r\n---")));
    // The header is used again, so the label of the solar arc case is cleared before the manual
    // degree is tried.
    h.label.clear();
    h.selectedFactors = {engine::kManualFactor, engine::kManualFactor, engine::kManualFactor};
    h.degree = QStringLiteral("125.30");
    EXPECT_TRUE(listings::RenderText(listings::ListPointMeanings(h, {}, {}, Lookup()))
                    .startsWith(QStringLiteral("Manual 125.30\r\n")));
}
