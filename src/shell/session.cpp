#include "shell/session.h"

namespace shell {

namespace {
void AppendPlace(QStringList& f, int placeId, const PlaceFieldTexts& place) {
    for (int i = 0; i < 9; ++i) f << (placeId < 78 ? QStringLiteral("x") : place[size_t(i)]);
}
}  // namespace

QString BuildRadixData(const RadixSession& s) {
    QStringList f;
    const QString name = s.Name.trimmed();
    f << (name.isEmpty() ? QStringLiteral("ดวงกำเนิด") : name) << QString::number(s.DateSerial) << s.TimeText
      << QString::number(s.Gender) << QString::number(s.CategoryId) << QString::number(s.PlaceId);
    AppendPlace(f, s.PlaceId, s.Place);
    f << QStringLiteral("___");
    return f.join(u'|');
}

QString BuildTransitData(const TransitSession& s) {
    QStringList f;
    f << (s.Label.isEmpty() ? QStringLiteral("ดวงจร") : s.Label) << QString::number(s.DateSerial) << s.TimeText
      << QString::number(s.PlaceId);
    AppendPlace(f, s.PlaceId, s.Place);
    f << QStringLiteral("___");
    return f.join(u'|');
}

bool SessionNumber(const QStringList& fields, int index, int& out) {
    if (index < 0 || index >= fields.size()) return false;
    bool ok = false;
    const int v = fields[index].trimmed().toInt(&ok);
    if (!ok) return false;
    out = v;
    return true;
}

}  // namespace shell
