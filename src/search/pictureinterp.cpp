/*
 * Composes the interpretation text of a picture list row against the selected factors and the
 * searched point. ComposePictureText collects sections in a Writer, in order: meanings of the
 * combined pictures, the row's midpoint, the pair's arithmetic, the factor's own meaning and the
 * equations. Beside it runs a memo text, which changes only while the memo is open. Meanings come
 * through the PictureLookups passed in, which StoreLookups binds to the store.
 */
#include "search/pictureinterp.h"

#include "engine/angles.h"
#include "engine/aspects.h"
#include "engine/nametables.h"
#include "engine/texts.h"
#include "store/lookups.h"

#include <algorithm>
#include <optional>

namespace search {

namespace {

using engine::Angle;

const QString kBreak = QStringLiteral("\r\n");

// N(f): the Thai name of a factor (23 the manual point); empty outside the table.
QString N(int f) {
    const auto& t = engine::Names().FactorNames[0];
    return (f >= 0 && f < int(t.size())) ? t[size_t(f)] : QString();
}
QString Code(int f) { return engine::ValidFactor(f) ? engine::FactorCode(engine::Names(), f) : QString(); }

// Nothing is returned for a bad ring or factor instead of 0, because 0 is a real position.
std::optional<Angle> P(const engine::ChartState& chart, int ring, int f) {
    if (ring < 0 || ring > 3 || !engine::ValidFactor(f)) return std::nullopt;
    return chart.ChartPositions[size_t(ring)][size_t(f)];
}

constexpr int kNone = -1;   // "none": database code 0

// Keeps a reference to the lookups, so it must not outlive them. A lookup that is not set counts
// as having no text.
class Writer {
public:
    Writer(const PictureLookups& lookups) : lookups_(lookups) {}

    // FM(mode, a, b, c) with factor codes (kNone for none).
    QString FM(int mode, int a, int b, int c) const {
        // Codes are one higher in the database than here: factor 0 is asked for as 1, and kNone
        // (-1) becomes 0.
        return lookups_.formulaMeaning ? lookups_.formulaMeaning(mode, a + 1, b + 1, c + 1) : QString();
    }
    QString SM(int a, int b, int c, int d) const {
        return lookups_.specialMeaning ? lookups_.specialMeaning(a + 1, b + 1, c + 1, d + 1) : QString();
    }
    void Section(const QString& header, const QString& text) { out += header + kBreak + text + kBreak + kBreak; }
    void Conditional(const QString& header, const QString& text) {
        if (!text.isEmpty()) Section(header, text);
    }

    QString out;

private:
    const PictureLookups& lookups_;
};

// Header patterns: names joined by the given characters, no blanks.
QString Dot(std::initializer_list<int> factors) {
    QStringList names;
    for (int f : factors) names << N(f);
    return names.join(QLatin1Char('.'));
}
QString SumDiff(int a, int b, int c) { return N(a) + u'+' + N(b) + u'-' + N(c); }
QString Eq(int a, int b, int c) { return N(a) + u'/' + N(b) + u'=' + N(c); }

// One added circle is enough because the difference of two positions within a circle is never
// below minus one circle.
Angle Wrapped(int64_t d) { return Angle(d < 0 ? d + engine::kFullCircle : d); }

}  // namespace

PictureLookups StoreLookups() {
    PictureLookups l;
    l.formulaMeaning = [](int mode, int c1, int c2, int c3) { return store::LookupFormulaMeaning(mode, c1, c2, c3); };
    l.specialMeaning = [](int a, int b, int c, int d) { return store::LookupSpecialMeaning(a, b, c, d); };
    return l;
}

// Prints d, its remainder by kModule2230, and that remainder moved on by one and two modules. The
// value must not be negative, since % would keep the sign; callers pass wrapped differences or
// half of one.
QString PictureArithmeticLine(const QString& left, Angle d) {
    const Angle r = d % engine::kModule2230;
    const Angle r2 = (r + engine::kModule2230) % engine::kFullCircle;
    const Angle r3 = (r + 2 * engine::kModule2230) % engine::kFullCircle;
    return left + u'=' + engine::FormatDegMin(d) + QStringLiteral(" | ") + engine::FormatDegMin(r) + u'|' +
           engine::FormatDegMin(r2) + u'|' + engine::FormatDegMin(r3) + kBreak;
}

PictureText ComposePictureText(const engine::ChartState& chart, const PictureTextInputs& in,
                               const PictureLookups& lookups) {
    PictureText result;
    Writer w(lookups);
    const int A = in.row.a, B = in.row.b, R = in.row.ring;
    const int S0 = in.selected[0], S1 = in.selected[1], S2 = in.selected[2];
    const bool reflected = in.row.marker == QLatin1String("-");
    // Starts from the present memo so that appended text extends it, and so that it comes back as
    // it was when nothing is written.
    QString memo = in.memoText;
    bool memoChanged = false;
    auto replaceMemo = [&](const QString& text) {
        if (!in.memoOpen) return;
        memo = text;
        memoChanged = true;
    };
    // The blank line goes in front even when the memo is empty.
    auto appendMemo = [&](const QString& text) {
        if (!in.memoOpen) return;
        memo += kBreak + kBreak + text;
        memoChanged = true;
    };

    if (in.mode < 99) {
        // Special meanings of the four factors.
        if (S0 != S1 && S1 != S2 && S0 != S2) {
            // Three different selected factors leave one of the four lookup slots, so the row
            // takes part only when its two factors are the same. If S2 equals A, just the header
            // is shortened; the lookup still gets both.
            if (A == B)
                w.Conditional(S2 == A ? Dot({S0, S1, S2}) : Dot({S0, S1, S2, A}), w.SM(S0, S1, S2, A));
        } else {
            // At least two selected factors coincide, so S0 and S1 leave room for both A and B. S2
            // is not passed.
            QString header;
            if (S0 == S1 && A == B) header = Dot({A, B, S0});
            else if (S0 == S1) header = Dot({S0, A, B});
            else if (A == B) header = Dot({S0, S1, A});
            else header = Dot({S0, S1, A, B});
            w.Conditional(header, w.SM(S0, S1, A, B));
        }

        // Formula meanings of the picture the row makes with the point.
        if (S0 != S1 && A != B) {
            // With S1 equal to S2, a lookup for S2 would repeat the one for S1. The pictures of
            // the selected pair with B and with A are asked for as well.
            if (S1 == S2) {
                w.Conditional(SumDiff(S0, S1, B), w.FM(2, S0, S1, B));
                w.Conditional(SumDiff(S0, S1, A), w.FM(2, S0, S1, A));
                w.Conditional(SumDiff(A, B, S1), w.FM(2, A, B, S1));
                w.Conditional(SumDiff(A, B, S0), w.FM(2, A, B, S0));
            } else {
                w.Conditional(SumDiff(A, B, S2), w.FM(2, A, B, S2));
                w.Conditional(SumDiff(A, B, S1), w.FM(2, A, B, S1));
                w.Conditional(SumDiff(A, B, S0), w.FM(2, A, B, S0));
            }
        } else {
            if (S0 != S1 && A == B) {
                w.Conditional(Eq(S0, S1, A), w.FM(2, S0, S1, A));
                w.Conditional(Eq(A, B, S1), w.FM(2, A, B, S1));
            }
            if (S0 == S1 && A == B && reflected)
                w.Conditional(N(S0) + u'+' + N(A) + u'=' + N(engine::AR), w.FM(2, S0, A, engine::AR));
            // Without a text for the row's picture with the point, what was written goes.
            const QString own = w.FM(2, A, B, S0);
            // The clearing reaches back to the special meanings, as all sections share one string.
            // Sections written after this point are kept.
            if (own.isEmpty())
                w.out.clear();
            else
                w.Section(Eq(A, B, S0), own);
            if (S0 == S1 && A != B) {
                // The shared factor is put first twice: with S0 and S1 both 4, the rows 4/9 and
                // 9/4 both ask for 4, 4, 9.
                if (S0 == A) w.Conditional(Eq(S0, A, B), w.FM(2, S0, A, B));
                else if (S0 == B) w.Conditional(Eq(S0, B, A), w.FM(2, S0, B, A));
            }
            if (A == B && S0 == S1) {
                w.Conditional(Eq(S0, S1, A), w.FM(2, S0, S1, A));
                w.Conditional(N(S0) + u'/' + N(A), w.FM(3, S0, A, kNone));
            }
            // When S1 equals S2 this picture has already been asked for above, through S1 or S0.
            if (S1 != S2 && S2 != 0) w.Conditional(Eq(A, B, S2), w.FM(2, A, B, S2));
        }
    }

    // The row's own midpoint: the header stands even without a text.
    w.Section(N(A) + u'/' + N(B), w.FM(3, A, B, kNone));

    // The arithmetic of a pair in degrees.
    const auto pa = P(chart, R, A), pb = P(chart, R, B);
    // The two position tests protect the dereferences below.
    if (R < 10 && A != B && pa && pb) {
        QString block;
        const Angle X = in.point;
        const QString x = engine::FormatDegMin(X);
        if (S0 != 0) {
            // Each difference is written in both directions, wrapped into the circle: with the
            // point at 10 degrees and A at 350, the first line gives 20 and the next 340.
            block += PictureArithmeticLine(x + u'-' + Code(A), Wrapped(int64_t(X) - *pa));
            block += PictureArithmeticLine(Code(A) + u'-' + x, Wrapped(int64_t(*pa) - X));
            block += PictureArithmeticLine(x + u'-' + Code(B), Wrapped(int64_t(X) - *pb));
            block += PictureArithmeticLine(Code(B) + u'-' + x, Wrapped(int64_t(*pb) - X));
        }
        const Angle ab = Wrapped(int64_t(*pa) - *pb), ba = Wrapped(int64_t(*pb) - *pa);
        block += PictureArithmeticLine(Code(A) + u'-' + Code(B), ab);
        block += PictureArithmeticLine(Code(B) + u'-' + Code(A), ba);
        // The two differences add up to a full circle, so the smaller is the shorter arc: 20 and
        // 340 give 10. The empty left side makes the line start with "=", ready for the label put
        // before it.
        QString half = PictureArithmeticLine(QString(), engine::RoundHalfEven(std::min(ab, ba) / 2.0));
        block += QStringLiteral("A-B/2") + half;
        // In mode 0 the equations below replace this again, so the memo keeps the arithmetic only
        // in other modes; the result text keeps it in all.
        replaceMemo(block);
        w.out += block + kBreak + kBreak;
    }

    // The factor's own meaning.
    if (A == B) {
        w.Conditional(N(A), w.FM(3, A, kNone, kNone));
        if (reflected) w.Conditional(QStringLiteral("เมษ+เมษ-") + N(A), w.FM(2, engine::AR, engine::AR, A));
    }

    // The equations at the row's factors, in single-factor lists.
    if (in.mode == 0) {
        const auto& opt = in.hitOptions;
        if (A == B) {
            const QString m = formula::PairEquationText(chart, opt, in.q1, A, in.chkOrb2230, R);
            if (!m.isEmpty()) w.out += m + kBreak + kBreak;
            // Called even for an empty text, which then empties an open memo.
            replaceMemo(m);
            result.analysisSet = true;
            result.analysisGlyph = {in.q1, A};
            result.analysisText = {QString::number(in.q1), QString::number(A)};
        } else {
            QString m = formula::PairEquationText(chart, opt, A, B, in.chkOrb2230, R);
            if (!m.isEmpty()) w.out += m + kBreak + kBreak;
            replaceMemo(m);
            // The pair's text has just replaced the memo, so the texts of the single factors
            // follow it there in the order A, B.
            for (int f : {A, B}) {
                m = formula::FactorEquationText(chart, opt, f, R);
                if (m.isEmpty()) continue;
                w.out += m + kBreak + kBreak;
                appendMemo(m);
            }
            result.analysisSet = true;
            result.analysisGlyph = {A, B};
            result.analysisText = {QString::number(A), QString::number(B)};
        }
    }

    // The memo: the equations at the picture point reflected about the searched point.
    if (in.memoOpen && in.row.hasLibda) {
        // Twice the point minus the row's position, widened to 64 bits before doubling. With the
        // point at 10 degrees and libda at 350, 20 - 350 + 360 gives 30, as far past the point as
        // 350 lies before it. The second wrap catches a negative remainder.
        const Angle reflectedPoint =
            Angle(((2 * int64_t(in.point) - in.row.libda + engine::kFullCircle) % engine::kFullCircle +
                   engine::kFullCircle) % engine::kFullCircle);
        // Goes to the memo alone; the result text does not get these equations.
        appendMemo(formula::PointEquationText(chart, in.hitOptions, reflectedPoint, R));
    }

    result.result = w.out;
    result.memoChanged = memoChanged;
    result.memo = memo;
    return result;
}

}  // namespace search
