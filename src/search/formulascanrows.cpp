// The scan of every general reference formula: personal-point hits in the radix,
// transit and directed rings, the circuit of the transit point, and the rows the
// formula list gets.
#include "search/formulascan.h"
#include "search/formulascan_p.h"

#include "engine/aspects.h"
#include "engine/chartview.h"
#include "engine/nametables.h"
#include "store/records.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace search {

using namespace detail;

namespace {

// Formula numbers the scan never lists.
constexpr int kLeftOut[4] = {2168, 4637, 4638, 4683};

// A hit pair's index: 600 + 10 x lo + hi, one number per pair.
int pairKey(const PersonalPair& p) { return 600 + 10 * p.lo + p.hi; }

// A code outside the table gives an empty string, so an absent factor (code 0 or less) or a stray
// number can't read past the end. The row itself is not checked and must be a valid row of
// PointNameTable.
QString nameAt(int row, int code) {
    const auto& t = engine::Names().PointNameTable[size_t(row)];
    return (code >= 0 && code < int(t.size())) ? t[size_t(code)] : QString();
}

// Codes go in as stored, counted from 1, unlike the factor indexes (code - 1) that the position
// lookups use. The kind decides how many codes are read, so an unused code never reaches the text.
QString formulaText(int row, int kind, const ReferenceFormula& f) {
    switch (kind) {
    case KindPicture:
        return nameAt(row, f.code1) + QLatin1Char('+') + nameAt(row, f.code2) + QLatin1Char('-') +
               nameAt(row, f.code3);
    case KindPair: return nameAt(row, f.code1) + QLatin1Char('/') + nameAt(row, f.code2);
    default: return nameAt(row, f.code1);
    }
}

// "#,##0"
struct ScanProfile {
    // Adds the rings ticked in Toolbar2 as targets for the personal points, and also loosens the
    // listing rule: a circuit hit alone is then enough for a row.
    bool allRings;
    // Lets the midpoints of personal pairs count as hits when no single personal point does.
    bool pairs;
    // Permission only: reflected positions are tested when the option CheckMirror is set as well.
    bool mirrors;
    // Lets circuitTest try the transit formula point on the half-sum points after its normal
    // comparisons have missed.
    bool secondCircuitPass;
};

// The radix scan falls to the default; it goes through scanRadix, which reads none of these flags.
ScanProfile profileOf(ScanKind kind) {
    switch (kind) {
    case ScanKind::ScanFormulas: return {false, false, true, true};
    case ScanKind::ScanFormulasAllRings: return {true, false, true, true};
    case ScanKind::ScanFormulasPairs: return {false, true, false, false};
    case ScanKind::ScanFormulasPairsAllRings: return {true, true, false, false};
    default: return {false, false, false, false};
    }
}

// Evaluates one formula at a time against a fixed chart and appends the rows it keeps. The slots,
// indexes and remainders are members reused from formula to formula, so an instance serves one
// scan on one thread. It holds the chart and the options by reference: both must outlive it, and
// the chart must not change meanwhile.
class Scanner {
public:
    Scanner(ScanKind kind, const engine::ChartState& chart, const FormulaScanOptions& o)
        : kind_(kind), p_(profileOf(kind)), chart_(chart), o_(o), pairs_(PersonalPairs(o.CheckRahu[11])) {
        // Ring 0 comes first because personalTest stops at its first hit, so a radix target wins
        // over the same kind of target in a ticked ring.
        rings_.push_back(0);
        if (p_.allRings) {
            if (o.Toolbar2[3]) rings_.push_back(1);
            if (o.Toolbar2[2]) {
                rings_.push_back(2);
                rings_.push_back(3);
            }
        }
    }

    // Adds the formula's row to result when the scan keeps it.
    void scan(const ReferenceFormula& f, ScanResult& result) {
        // The tests run over factor indexes 0..4, or 0..5 with this box ticked. The remainder
        // tables have room for exactly six points, so a larger count needs wider arrays there.
        nPoints_ = o_.CheckRahu[0] ? 6 : 5;
        // Codes above 22 name houses and signs; a formula row is read only with factor codes.
        if (f.code1 < 1 || f.code1 > 22) return;
        // Code 0 is allowed here and means that the factor is absent; after the subtraction below
        // it becomes index -1, which FormulaKind and FactorsOk read as missing.
        if (f.code2 < 0 || f.code2 > 22 || f.code3 < 0 || f.code3 > 22) return;
        const int a = f.code1 - 1, b = f.code2 - 1, c = f.code3 - 1;
        if (!FactorsOk(a, b, c)) return;   // a third factor without a second
        const int kind = FormulaKind(b, c);
        // Factor 0 alone is not scanned.
        if (kind == KindSingle && f.code1 == 1) return;
        // The midpoint of a factor with itself is only that factor's own place, which the single
        // formula already covers.
        if (kind == KindPair && f.code1 == f.code2) return;

        // These are orb mode numbers, not angles. Without the box a single factor uses mode 1 and
        // a pair or picture mode 0; the circuit of the transit pass uses the same mode.
        const int singleOrb = o_.CheckRahu[2] ? 4 : (kind == KindSingle ? 1 : 0);
        const int pairOrb = kind == KindSingle ? 1 : 4;
        if (kind_ == ScanKind::ScanFormulasRadix) {
            scanRadix(f, a, b, c, kind, singleOrb, result);
            return;
        }

        const int directedOrb = o_.CheckRahu[1] ? 3 : 2;
        // radix into slot 0, transit into slot 2 (with the circuit), directed into slot 1
        struct Pass { int ring, slot; };
        // The order of passes differs from the order of slots: transit runs second but fills slot
        // 2, which ends in column 12, while directed runs last and fills slot 1, column 11.
        for (const Pass pass : {Pass{0, 0}, Pass{1, 2}, Pass{2, 1}}) {
            // personalTest and circuitTest write only on a hit, so without this a miss would show
            // the label of an earlier formula.
            slot_[size_t(pass.slot)].clear();
            if (pass.ring == 1) {
                slot_[3].clear();
                slot_[4].clear();
            }
            const Angle p = FormulaPoint(chart_, pass.ring, a, b, c);
            const bool directed = pass.ring == 2;
            // In the directed ring one orb mode serves both single points and pairs; the other two
            // rings keep them apart.
            personalTest(p, pass.slot, directed ? directedOrb : singleOrb, directed ? directedOrb : pairOrb);
            if (pass.ring == 1) circuitTest(p, a, b, c, kind, singleOrb);
            // The radix-based scans list only complete rows, and every written row
            // overwrites all three indexes, so a formula that has missed cannot
            // change what the scan returns: stop early.
            if (!p_.allRings && slot_[size_t(pass.slot)].isEmpty()) return;
            if (!p_.allRings && pass.ring == 1 && slot_[3].isEmpty()) return;
        }

        const bool complete = !slot_[0].isEmpty() && !slot_[1].isEmpty() && !slot_[2].isEmpty() &&
                              !slot_[3].isEmpty();
        ScanRow row;
        if (p_.allRings) {
            // With all rings the circuit hit is the one requirement. The row is ticked only when
            // all three personal-point slots are filled too, and the prefix of the grade in column
            // 17 depends on the same condition.
            if (slot_[3].isEmpty()) return;
            row.checked = complete;
            row.subItems[17] = CompleteGradePrefix(complete) + slot_[4];
        } else {
            if (!complete) return;
            row.checked = true;
            row.subItems[17] = slot_[4];
        }
        // This filter comes last, so the arc is compared only for formulas that would otherwise be
        // listed.
        if (o_.CheckRahu[9] &&
            !FormulaMatchesArc(chart_, a, b, c, chart_.ChartPositions[2][0], ArcOrbCode(o_)))
            return;
        fillRow(row, f, kind);
        for (int s = 0; s < 3; ++s) {
            row.subItems[size_t(10 + s)] = slot_[size_t(s)];
            row.subItems[size_t(14 + s)] = QString::number(index_[size_t(s)]);
        }
        row.subItems[13] = slot_[3];
        // Only ticked rows count, so in the all-rings scans the count can be lower than the number
        // of rows.
        if (row.checked) ++result.count;
        result.rows.push_back(std::move(row));
    }

private:
    // The personal points' remainders by the scan's module, taken once per scan (the
    // chart does not change during it): most formula points are far from every
    // personal point, which these tell without a division per pair.
    struct Residues {
        // Indexed by ring, then by factor 0..5. Only the rings in rings_ are filled; the others
        // stay zero or empty and must not be read.
        std::array<std::array<Angle, 6>, engine::kRingCount> points{}, mirrors{};
        std::array<std::vector<Angle>, engine::kRingCount> pairs{};
    };
    // Fills the tables on the first call and again only if the module changes. A change in the
    // chart would go unnoticed, since the module is the whole cache key.
    const Residues& residues(Angle module) {
        if (residueModule_ == module) return residues_;
        residueModule_ = module;
        for (int q : rings_) {
            const size_t r = size_t(q);
            for (size_t k = 0; k < residues_.points[r].size(); ++k) {
                residues_.points[r][k] = chart_.ChartPositions[r][k] % module;
                residues_.mirrors[r][k] = chart_.MirrorPositions[r][k] % module;
            }
            // The remainders are appended in the order of pairs_, because personalTest uses one
            // index j for both lists; clearing first keeps them aligned after a change of module.
            residues_.pairs[r].clear();
            for (const PersonalPair& pr : pairs_)
                residues_.pairs[r].push_back(chart_.MidpointTable[r][size_t(pr.hi)][size_t(pr.lo)] % module);
        }
        return residues_;
    }

    // Records the first hit and stops: every ring's single points are tried before any pair. On a
    // miss slot and index stay as they were, so the caller clears the slot beforehand.
    void personalTest(Angle p, int slot, int singleOrb, int pairOrb) {
        const int use2230 = o_.chkOrb2230 ? 1 : 0;
        const bool mirrors = p_.mirrors && o_.CheckMirror;
        // The remainders must use the module that belongs to the use2230 value given to QuickHit,
        // otherwise far could skip real hits.
        const Angle module = use2230 != 0 ? engine::kModule2230 : engine::kModule45;
        const Residues& res = residues(module);
        const Angle pr0 = p % module;
        // QuickHit's own refusal, from the remainders: a pair it refuses is skipped.
        const auto far = [&](Angle targetResidue) {
            const Angle d = Angle(std::llabs(int64_t(pr0) - int64_t(targetResidue)));
            // Remainders lie on a circle, so both ways round must exceed the bound. With a module
            // of 100 and a bound of 5, remainders 98 and 1 give d = 97, which is not below 95, so
            // the pair goes on to QuickHit; 50 and 1 give 49 and are skipped.
            return d > bound_ && d < module - bound_;
        };
        for (int q : rings_)
            for (int k = 0; k < nPoints_; ++k) {
                const size_t r = size_t(q), i = size_t(k);
                // The remainder check stands before each QuickHit so that && avoids the costlier
                // call. A hit on a reflected position is stored just like a direct one, and the
                // ring of the target is not recorded.
                if ((!far(res.points[r][i]) &&
                     QuickHit(chart_, bound_, p, chart_.ChartPositions[r][i], use2230, singleOrb)) ||
                    (mirrors && !far(res.mirrors[r][i]) &&
                     QuickHit(chart_, bound_, p, chart_.MirrorPositions[r][i], use2230, singleOrb))) {
                    slot_[size_t(slot)] = LowerCode(k);
                    index_[size_t(slot)] = k;
                    return;
                }
            }
        if (!p_.pairs) return;
        for (int q : rings_)
            for (size_t j = 0; j < pairs_.size(); ++j) {
                const PersonalPair& pr = pairs_[j];
                if (far(res.pairs[size_t(q)][j])) continue;
                if (QuickHit(chart_, bound_, p, chart_.MidpointTable[size_t(q)][size_t(pr.hi)][size_t(pr.lo)],
                             use2230, pairOrb)) {
                    slot_[size_t(slot)] = pr.label;
                    // Factors 1 and 2 give 612. Pair keys start above 600, so they cannot collide
                    // with the point indexes 0..5 stored in the same place.
                    index_[size_t(slot)] = pairKey(pr);
                    return;
                }
            }
    }

    // The transit formula point p against the same formula in rings 0, 2 and 3 and,
    // for a picture, the transit half-sum point against its half-sums there.
    void circuitTest(Angle p, int a, int b, int c, int kind, int orb) {
        // Marks and grades run parallel to entry: 0..2 are the formula points in rings 0, 2 and 3,
        // and 3..5 the half-sum points in the same rings. The grades fall in the order of testing,
        // and their two digits keep that order when compared as text.
        static const char* const kMark[6] = {"r", "v", "w", "3", "4", "5"};
        static const char* const kGrade[6] = {"19", "18", "17", "16", "15", "14"};
        static const char* const kPointMark[3] = {"a", "b", "c"};
        static const char* const kPointGrade[3] = {"06", "05", "04"};
        std::array<Angle, 6> entry;
        // -1 means nothing to compare. Singles and pairs leave entries 3..5 so, and both loops
        // pass over them.
        entry.fill(-1);
        entry[0] = FormulaPoint(chart_, 0, a, b, c);
        entry[1] = FormulaPoint(chart_, 2, a, b, c);
        entry[2] = FormulaPoint(chart_, 3, a, b, c);
        Angle ht = -1;
        if (kind == KindPicture) {
            entry[3] = HalfSumPoint(chart_, 0, a, b, c);
            entry[4] = HalfSumPoint(chart_, 2, a, b, c);
            entry[5] = HalfSumPoint(chart_, 3, a, b, c);
            ht = HalfSumPoint(chart_, 1, a, b, c);
        }
        // With this box ticked only the formula points are compared, and the half-sum entries are
        // left out.
        const int last = o_.CheckRahu[15] ? 2 : 5;
        // The circuit has a switch of its own here; the personal-point test reads chkOrb2230
        // instead.
        const int use2230 = o_.CheckRahu[3] ? 1 : 0;
        const bool only0180 = o_.CheckRahu[14], with90 = o_.CheckRahu[16];
        for (int e = 0; e <= last; ++e) {
            if (entry[size_t(e)] < 0) continue;
            // Like is compared with like: the transit formula point with formula points, the
            // transit half-sum with half-sums.
            const Angle x = e < 3 ? p : ht;
            if (!QuickHit(chart_, bound_, x, entry[size_t(e)], use2230, orb)) continue;
            // A hit of an unwanted aspect kind does not end the search; the next entry may still
            // supply the mark.
            if (!AcceptAspectKind(chart_, only0180, with90, x, entry[size_t(e)])) continue;
            slot_[3] = QLatin1String(kMark[e]);
            slot_[4] = QLatin1String(kGrade[e]);
            return;
        }
        if (!p_.secondCircuitPass || o_.CheckRahu[15] || kind != KindPicture) return;
        // The transit formula point itself on a natal half-sum point.
        for (int e = 3; e <= 5; ++e) {
            if (entry[size_t(e)] < 0) continue;
            if (!QuickHit(chart_, bound_, p, entry[size_t(e)], use2230, orb)) continue;
            if (!AcceptAspectKind(chart_, only0180, with90, p, entry[size_t(e)])) continue;
            // The tables here start at entry 3, so a hit on entry 4 (ring 2) gives mark "b" and
            // grade "05".
            slot_[3] = QLatin1String(kPointMark[e - 3]);
            slot_[4] = QLatin1String(kPointGrade[e - 3]);
            return;
        }
    }

    // Compares the radix formula point with the radix personal points alone and lists at most one
    // row per formula, for the first point that passes both orb and aspect kind. Rings, pairs,
    // reflections and the arc filter play no part.
    void scanRadix(const ReferenceFormula& f, int a, int b, int c, int kind, int orb, ScanResult& result) {
        const Angle p = FormulaPoint(chart_, 0, a, b, c);
        const int use2230 = o_.chkOrb2230 ? 1 : 0;
        for (int k = 0; k < nPoints_; ++k) {
            const Angle target = chart_.ChartPositions[0][size_t(k)];
            if (!QuickHit(chart_, bound_, p, target, use2230, orb)) continue;
            if (!AcceptAspectKind(chart_, o_.CheckRahu[14], o_.CheckRahu[16], p, target)) continue;
            // Ends the whole formula instead of moving on to the next point.
            if (k == a) return;   // the formula's own first factor
            ScanRow row;
            row.checked = true;
            fillRow(row, f, kind);
            // Only columns 10 and 14 are filled, since there is no transit, directed or circuit
            // result to show.
            row.subItems[10] = LowerCode(k);
            row.subItems[14] = QString::number(k);
            ++result.count;
            result.rows.push_back(std::move(row));
            return;
        }
    }

    static void fillRow(ScanRow& row, const ReferenceFormula& f, int kind) {
        // Padded to five digits, so 42 becomes "00042" and text order equals number order; column
        // 5 keeps the plain "42".
        row.subItems[1] = QStringLiteral("%1").arg(f.cid, 5, 10, QLatin1Char('0'));
        row.subItems[2] = formulaText(engine::NameCode, kind, f);
        row.subItems[3] = formulaText(engine::NameThai, kind, f);
        row.subItems[4] = f.mean;
        row.subItems[5] = QString::number(f.cid);
        // Columns 6 to 8 hold factor indexes counted from 0, so an absent factor is written as
        // "-1".
        row.subItems[6] = QString::number(f.code1 - 1);
        row.subItems[7] = QString::number(f.code2 - 1);
        row.subItems[8] = QString::number(f.code3 - 1);
    }

    ScanKind kind_;
    ScanProfile p_;
    const engine::ChartState& chart_;
    const FormulaScanOptions& o_;
    std::vector<PersonalPair> pairs_;
    std::vector<int> rings_;
    // Initialised from chart_, so it must stay declared after it: members are initialised in order
    // of declaration.
    Angle bound_ = HitBound(chart_);
    int nPoints_ = 5;
    // 0 radix, 1 directed and 2 transit hold the personal-point labels, 3 the circuit mark, 4 its
    // grade. An empty string means no hit.
    std::array<QString, 5> slot_{};
    std::array<int, 3> index_{};   // kept from the last hit of the slot within the scan
    Residues residues_;
    // Zero is no real module, so the first call of residues always fills the tables.
    Angle residueModule_ = 0;
};

}  // namespace

// Fills out with the formulas to scan in cid order. On failure it returns false with out empty,
// never half filled; error may be null.
bool ReadScanFormulas(const QSqlDatabase& db, std::vector<ReferenceFormula>& out, QString* error) {
    out.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool prepared = q.prepare(QStringLiteral(
        "SELECT cid, code1, code2, code3, Mean FROM Formula WHERE Type = ? "
        "AND cid NOT IN (?, ?, ?, ?) ORDER BY cid"));
    if (prepared) {
        // Values bind by position: Type first, then the left-out numbers. The count of
        // placeholders in the NOT IN list must equal the size of kLeftOut.
        q.addBindValue(1);
        for (int cid : kLeftOut) q.addBindValue(cid);
    }
    if (!prepared || !q.exec()) {
        if (error) {
            *error = q.lastError().text();
            if (error->isEmpty()) *error = QStringLiteral("the reference database is not open");
        }
        return false;
    }
    while (q.next()) {
        ReferenceFormula f;
        f.cid = q.value(0).toInt();
        f.code1 = q.value(1).toInt();
        f.code2 = q.value(2).toInt();
        f.code3 = q.value(3).toInt();
        f.mean = q.value(4).toString();
        out.push_back(std::move(f));
    }
    // next() returns false both at the end and on an error, so only this check tells a full read
    // from a broken one.
    if (q.lastError().isValid()) {
        if (error) *error = q.lastError().text();
        out.clear();
        return false;
    }
    return true;
}

// Calls progress after each formula with the number done, counted from 1; an empty callback is
// allowed. When it returns false the scan stops, and the rows and count found so far are still
// returned.
ScanResult ScanFormulaRows(ScanKind kind, const engine::ChartState& chart, const FormulaScanOptions& o,
                           const std::vector<ReferenceFormula>& formulas, const ScanProgress& progress) {
    ScanResult result;
    Scanner scanner(kind, chart, o);
    const int total = int(formulas.size());
    for (int i = 0; i < total; ++i) {
        scanner.scan(formulas[size_t(i)], result);
        if (progress && !progress(i + 1, total)) {
            result.status = ScanStatus::Cancelled;
            break;
        }
    }
    result.countText = store::FormatCount(result.count);
    return result;
}

bool ScanSwitchesDirection(ScanKind kind) { return kind != ScanKind::ScanFormulasRadix; }

// Applies to the four full scans only, and typed-date mode lifts it. Just the calendar years are
// compared, so 1 January and 31 December of one year count as the same.
bool ScanStopsForSameYear(ScanKind kind, const FormulaScanOptions& o) {
    return ScanSwitchesDirection(kind) && !o.TypedDateMode &&
           engine::PickerDate(o.TransitDate).year() == engine::PickerDate(o.BirthDate).year();
}

ScanResult RunFormulaScan(ScanKind kind, engine::ChartState& chart, const SelectDirectionItem& select,
                          const FormulaScanOptions& o, const QSqlDatabase& referenceDb,
                          const ScanProgress& progress) {
    // The guard must live until the function returns, because the scan reads the chart's rings
    // directly. The optional leaves the direction method alone for the radix scan.
    std::optional<SolarArcV1Guard> v1;
    if (ScanSwitchesDirection(kind)) v1.emplace(chart, select);
    if (ScanStopsForSameYear(kind, o)) {
        ScanResult same;
        same.status = ScanStatus::SameYear;
        return same;
    }
    std::vector<ReferenceFormula> formulas;
    ScanResult failed;
    if (!ReadScanFormulas(referenceDb, formulas, &failed.error)) {
        failed.status = ScanStatus::Failed;
        return failed;
    }
    return ScanFormulaRows(kind, chart, o, formulas, progress);
}

}  // namespace search
