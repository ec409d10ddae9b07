/*
 * Finds place rows by name and turns a built-in row's coordinate texts into separate place fields.
 * Callers pass the rows in on each call, and results are row indexes or copied texts. Combo
 * position 0 stands for row 1.
 */
#include "shell/placelookup.h"

#include "engine/placeorder.h"

#include <QRegularExpression>

namespace shell {

int PlaceRowOfName(const std::vector<engine::PlaceRow>& rows, const QString& name, int notFound) {
    // The comparison is exact and case-sensitive; of duplicate names the lowest row wins.
    for (size_t row = 1; row < rows.size(); ++row)
        if (rows[row].Name == name) return int(row);
    return notFound;
}

int FirstPlaceRowWithPrefix(const std::vector<engine::PlaceRow>& rows, const QString& prefix) {
    return engine::FirstPlaceRowWithPrefix(rows, prefix);
}

std::optional<std::array<QString, engine::kPlaceFieldCount>> BuiltInPlaceFields(
    const std::vector<engine::PlaceRow>& rows, int position) {
    const int row = position + 1;
    // Position is tested itself because -1 would give row 0, which lies inside the vector.
    if (position < 0 || position > engine::kBuiltInPlaceLast || row >= int(rows.size())) return std::nullopt;
    // 13N45, 100E31: degrees, side, minutes.
    static const QRegularExpression kCoordinate(QStringLiteral("^\\s*(\\d{1,3})\\s*([NSEW])\\s*(\\d{1,2})\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch lat = kCoordinate.match(rows[size_t(row)].LatText);
    const QRegularExpressionMatch lon = kCoordinate.match(rows[size_t(row)].LongText);
    if (!lat.hasMatch() || !lon.hasMatch()) return std::nullopt;
    const QString ns = lat.captured(2).toUpper(), ew = lon.captured(2).toUpper();
    // One pattern serves both texts and takes all four letters, so a latitude text of "100E31"
    // matches above and is refused only here.
    if ((ns != QLatin1String("N") && ns != QLatin1String("S")) || (ew != QLatin1String("E") && ew != QLatin1String("W")))
        return std::nullopt;
    // The pattern leaves one or two digits: "5" becomes "05", "45" stays.
    const auto minutes = [](const QString& m) { return m.size() < 2 ? QLatin1Char('0') + m : m; };
    std::array<QString, engine::kPlaceFieldCount> f;
    f[engine::LocationName] = rows[size_t(row)].Name;
    // Going through a number drops leading zeros: "013" becomes "13".
    f[engine::Lat] = QString::number(lat.captured(1).toInt());
    f[engine::NS] = ns;
    f[engine::LatN] = minutes(lat.captured(3));
    f[engine::Long] = QString::number(lon.captured(1).toInt());
    f[engine::EW] = ew;
    f[engine::LongN] = minutes(lon.captured(3));
    f[engine::TZ] = QStringLiteral("7");
    f[engine::DST] = QStringLiteral("0");
    return f;
}

}  // namespace shell
