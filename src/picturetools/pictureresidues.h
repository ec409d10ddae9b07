#pragma once
// The residues of the family pictures by the class module, in whole numbers: what the
// scans test first, so that only a candidate whose residue passes the orb is built and
// matched as the list builds it.
//
// The residue is exact. A sum is taken as it stands. A midpoint's half-sum, rounded
// halves to even, lies on one arc or on the other, 180 degrees apart; a midpoint of
// midpoints then moves by 90 degrees and a midpoint of two of those by 45 — all whole
// multiples of both modules (45 and 22.5 degrees), and a whole even shift leaves the
// rounding of a half alone. So the plain half-sums have the residue of the picture.
#include "engine/chartstate.h"
#include "picturetools/pictureclass.h"
#include "picturetools/picturescan.h"

#include <array>
#include <cstdint>

namespace picturetools {

// (x + y) / 2 rounded, halves to even.
inline int64_t HalfSum(int64_t x, int64_t y) {
    const int64_t s = x + y;
    int64_t f = s >> 1;   // the floor, negative sums included
    if ((s & 1) != 0 && (f & 1) != 0) ++f;
    return f;
}

// A residue (0 or more) less the multiples of the module M; M a constant of the loop.
template <Angle M>
inline Angle ModuleResidue(int64_t r) {
    return Angle(uint64_t(r) % uint64_t(M));
}

// The candidates are let through within 2 arc-seconds more than the orb: the exact
// test follows on the built picture.
constexpr Angle kResidueSlack = 2;

// The orb test on residues: r the picture's, g the target's (0..M-1); tolerance in
// arc-seconds, kResidueSlack included.
template <Angle M>
inline bool ResidueNearPoint(int64_t r, Angle g, Angle tolerance) {
    const Angle e = ModuleResidue<M>(r);
    const Angle d = e > g ? e - g : g - e;
    return d <= tolerance || d >= M - tolerance;
}

// One family's pictures of factors 0..last as residues: lead + A + signB * B + signC * C
// (positions of the rings given), or for the midpoint family the half-sum of the
// half-sum A/B and C. Every value is 0 or more.
class FamilyResidues {
public:
    // The residues of FamilyPicture(chart, rule, ring, ...).
    FamilyResidues(const engine::ChartState& chart, const FamilyRule& rule, int ring, int last);
    // Pictures of value from the rings of A, B and C (lead an angle added to every sum).
    FamilyResidues(const engine::ChartState& chart, PictureValue value, int ringA, int ringB, int ringC, Angle lead,
                   int last);

    int64_t operator()(int a, int b, int c) const {
        const int64_t ab = pair_[size_t(a)][size_t(b)];
        return midpoint_ ? HalfSum(ab, c_[size_t(c)]) : ab + signC_ * c_[size_t(c)];
    }

private:
    void build(const engine::ChartState& chart, PictureValue value, int ringA, int ringB, int ringC, Angle lead,
               int last);

    bool midpoint_ = false;
    int64_t signC_ = 1;
    std::array<int64_t, engine::kFactorCount> c_{};
    std::array<std::array<int64_t, engine::kFactorCount>, engine::kFactorCount> pair_{};
};

}  // namespace picturetools
