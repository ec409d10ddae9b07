/*
 * Builds the two stored session texts and reads whole numbers back out of split fields. Fields are
 * known by position alone: nine place fields start at index 6 in the radix text and at 4 in the
 * transit text, so a field added earlier would shift them.
 */
#include "shell/session.h"
#include "engine/digits.h"

namespace shell {

namespace {
// A "|" inside a free text would shift every later field of the stored value; it
// is stored as a blank instead.
QString FieldText(const QString& text) {
    QString t = text;
    return t.replace(u'|', u' ');
}

void AppendPlace(QStringList& f, int placeId, const PlaceFieldTexts& place) {
    // Place 77 stores nine "x" and 78 its texts, so the field count stays the same.
    for (int i = 0; i < 9; ++i) f << (placeId < 78 ? QStringLiteral("x") : FieldText(place[size_t(i)]));
}
}  // namespace

QString BuildRadixData(const RadixSession& s) {
    QStringList f;
    // Trimming first gives a name of blanks the default too.
    const QString name = FieldText(s.Name.trimmed());
    f << (name.isEmpty() ? QStringLiteral("ดวงกำเนิด") : name) << QString::number(s.DateSerial) << FieldText(s.TimeText)
      << QString::number(s.Gender) << QString::number(s.CategoryId) << QString::number(s.PlaceId);
    AppendPlace(f, s.PlaceId, s.Place);
    f << QStringLiteral("___");
    return f.join(u'|');
}

QString BuildTransitData(const TransitSession& s) {
    QStringList f;
    f << (s.Label.isEmpty() ? QStringLiteral("ดวงจร") : FieldText(s.Label)) << QString::number(s.DateSerial)
      << FieldText(s.TimeText)
      << QString::number(s.PlaceId);
    AppendPlace(f, s.PlaceId, s.Place);
    f << QStringLiteral("___");
    return f.join(u'|');
}

bool SessionNumber(const QStringList& fields, int index, int& out) {
    if (index < 0 || index >= fields.size()) return false;
    bool ok = false;
    // Parsed into a local because a failed toInt returns 0, which would overwrite out.
    const int v = engine::AsciiDigits(fields[index].trimmed()).toInt(&ok);
    if (!ok) return false;
    out = v;
    return true;
}

}  // namespace shell
