/*
 * Holds the fixed table of formula types and answers two questions from it. ProfileOf searches the
 * table by type number, and FilterModulusColumn builds on that search to name the value column the
 * point filter reduces by. The records are compile-time constants, so there is no state to set up
 * and no order of calls to keep.
 */
#include "midpoints/formulatypes.h"

#include <array>

namespace midpoints {

namespace {

using F = Family;
using C = ColourRule;
using S = KeySuffix;
using T = TextRule;

// A record's position is not its type number from type 20 on: type 20 sits at index 19, type 30 at
// 20 and type 31 at 21. The size 22 has to grow with each added record; a size larger than the
// list would leave zeroed records of type 0 with null texts. Readers of name must expect nullptr
// (types 14, 18, 20), and readers of codeLine too, though type 30 has a code line despite being
// three-factor.
constexpr std::array<FormulaTypeProfile, 22> kProfiles{{
    // type caption tip family colour suffix 3F op1 op2 name code text filter btn5 ring3
    {0, u"A/B", u"", F::Pairs, C::TwoFactor, S::Pairs, false, u"/", u"", u"A/B", u"A/B", T::PairMidpoint, 2, true, true},
    {1, u"A+B-C", u"", F::Pictures, C::Count3, S::None, true, u"+", u"-", u"A+B-C", nullptr, T::Picture, 2, true, false},
    {2, u"A+B", u"", F::Pairs, C::TwoFactor, S::Pairs, false, u"+", u"", u"A+B", u"A+B-R", T::SumLessAr, 2, true, true},
    {3, u"A+B+C", u"", F::Pictures, C::Count3, S::None, true, u"+", u"+", u"A+B+C", nullptr, T::Picture, 2, true, false},
    {4, u"A-B", u"", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", u"A-B", u"R+A-B", T::ArPlusDiff, 2,
     true, true},
    {5, u"A-B-C", u"", F::Pictures, C::Count3, S::None, true, u"-", u"-", u"A-B-C", nullptr, T::Picture, 2, true, false},
    {6, u"3A-B", u"", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", u"3 x A-B", u"A+A-B",
     T::TripleDiff, 2, true, false},
    {7, u"A/B//C", u"", F::Pictures, C::Count3, S::None, true, u"/", u"//", u"A/B//C", nullptr, T::Picture, 2, true,
     false},
    {8, u"2A-B", u"", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", u"A+A-B", u"A+A-B",
     T::DoubleDiff, 2, true, false},
    {9, u"A/B-C", u"", F::MidpointFactor, C::Count3, S::None, true, u"/", u"-", u"A/B-C", nullptr, T::Picture, 2, true,
     false},
    {10, u"A", u"3A-B", F::Pairs, C::TwoFactor, S::Pairs, false, u"", u"", u"A", u"3A-B", T::TripleDiff, 2, true, false},
    {11, u"A/B+C", u"", F::MidpointFactor, C::Count3, S::None, true, u"/", u"+", u"A/B+C", nullptr, T::Picture, 2, true,
     false},
    {12, u"(A-B)/2", u"", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", u"[A-B]/2", u"R.A.B",
     T::ArDotted, 2, true, false},
    {13, u"A-B/C", u"", F::MidpointFactor, C::Count3, S::None, true, u"-", u"/", u"A-B/C", nullptr, T::Picture, 2, true,
     false},
    {14, u"Ar-Bt", u"", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", nullptr, u"R.A.B", T::ArDotted,
     2, false, false},
    {15, u"A+B-2C", u"", F::MidpointFactor, C::Count3, S::None, true, u"+", u"-", u"A+B-C-C", nullptr, T::Picture15, 1,
     true, false},
    {16, u"2A-2B", u"", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", u"A+A-B-B", u"R.A.B",
     T::ArDotted, 2, true, false},
    {17, u"2A-B-C", u"", F::MidpointFactor, C::Count3, S::None, true, u"-", u"-", u"A+A-B-C", nullptr, T::Picture17, 1,
     true, false},
    {18, u"", u"Av-Bt", F::Differences, C::TwoFactor, S::Differences, false, u"-", u"", nullptr, u"R.A.B", T::ArDotted,
     2, false, false},
    {20, u"SUvr-T", u"Av-Bt", F::SunTransit, C::SunTransit, S::Differences, false, u"-", u"", nullptr, u"R.A.B",
     T::ArDotted, 2, false, false},
    {30, u"/", u"r A+B-C=r A/B//C ", F::Special, C::Count3, S::None, true, u"", u"", u"A+B-C,A/B//C", u"A+B-C",
     T::SumDiff, 2, true, false},
    {31, u"=", u"A/B=C", F::Special, C::Count3, S::None, true, u"", u"", u"A/B,C", nullptr, T::Picture, 2, true, false},
}};

}  // namespace

// The pointer refers to the static table, so it stays valid for the whole run and the caller must
// not free it.
const FormulaTypeProfile* ProfileOf(int formulaType) {
    for (const FormulaTypeProfile& p : kProfiles)
        if (p.type == formulaType) return &p;
    return nullptr;
}

int FilterModulusColumn(int formulaType, bool checkMod) {
    // Decided before the lookup, so checkMod gives column 0 even for a type without a record.
    // Without it type 15 gives 1, type 0 gives 2, and type 19, which has no record, falls back to
    // 2.
    if (checkMod) return 0;
    const FormulaTypeProfile* p = ProfileOf(formulaType);
    return p ? p->filterColumn : 2;
}

}  // namespace midpoints
