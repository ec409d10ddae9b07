/*
 * Works out what formula text results when a glyph is dropped on a formula box, a label or the
 * toolbar, and how clicks cycle a formula's operators and ring letters. DragItemOf turns a control
 * name and index into a kind number with its factors, and the drop functions choose their text by
 * that kind or by the control. Formulas are handled by character position: a term is three
 * characters, ending in its ring letter, so the length of a text tells how many terms and
 * operators it holds. Apart from StoreDroppedUserPoint, which writes the state, the functions
 * return their result and leave storing it to the caller.
 */
#include "formula/boxgestures.h"

#include "engine/nametables.h"

#include <algorithm>

namespace formula {

namespace {

// Gives a null character outside the text, so the cycles can test fixed positions of a short
// formula without checking its length first.
QChar At(const QString& s, int i) { return i >= 0 && i < s.size() ? s.at(i) : QChar(); }

QString RingLetterOf(int ring) {
    static const char16_t* kLetters[] = {u"r", u"t", u"v"};
    return ring >= 0 && ring <= 2 ? QString::fromUtf16(kLetters[ring]) : QString();
}

bool ValidFactor(int f) { return f >= 0 && f <= 22; }

// An invalid factor gives an empty text instead of a bare ring letter; callers test for that to
// refuse an incomplete formula.
QString Term(int factor, const QString& letter) {
    return ValidFactor(factor) ? engine::FactorCode(engine::Names(), factor) + letter : QString();
}

// The formula point sets by control name: 0 radix, 1 transit, 2 directed; -1 none.
int ComposerSet(const QString& control) {
    if (control == u"imgStarUra") return 0;
    if (control == u"imgStarUraT") return 1;
    if (control == u"imgStarUraV") return 2;
    return -1;
}
int FactorRing(const QString& control) {
    if (control == u"imgStarR") return 0;
    if (control == u"imgStarT") return 1;
    if (control == u"imgStarV") return 2;
    return -1;
}

QString Bracket(const QString& s) { return u'[' + s + u']'; }

// The midpoint or picture of a composer glyph kind (3..5, 100..102) with the set's
// ring letter; empty for other kinds.
QString ComposerFormula(const DragItem& item) {
    const auto& g = item.glyph;
    if (item.kind >= 3 && item.kind <= 5) {
        const QString x = RingLetterOf(item.kind - 3);
        return Term(g[0], x) + u'/' + Term(g[1], x);
    }
    if (item.kind >= 100 && item.kind <= 102) {
        const QString x = RingLetterOf(item.kind - 100);
        return Term(g[0], x) + u'+' + Term(g[1], x) + u'-' + Term(g[2], x);
    }
    return {};
}

// The local-axis pair a dragged local-axis glyph writes into the box (kind 29).
std::optional<QString> AxisPairText(int index) {
    // Indices 18 to 20 also get kind 29 from DragItemOf but have no pair here, so callers need
    // their own fallback.
    switch (index) {
    case 10: case 11: return QStringLiteral("LAr/LMr");
    case 12: case 13: return QStringLiteral("-LAr/LMr");
    case 14: case 15: return QStringLiteral("LAt/LMt");
    case 16: case 17: return QStringLiteral("-LAt/LMt");
    default: return std::nullopt;
    }
}

}  // namespace

QString FactorTerm(int factor, int ring) { return Term(factor, RingLetterOf(ring)); }

BoxCycle OperatorCycle(const QString& text) {
    // Bracketed formulas have no fixed term positions, so they are returned unchanged with false.
    if (text.startsWith(u'[')) return {text, false};
    QString s = text;
    auto terms = [&s](int a, int b, int c, int d) {
        return std::array<QString, 4>{s.mid(a, 3), s.mid(b, 3), s.mid(c, 3), s.mid(d, 3)};
    };
    switch (s.size()) {
    // Two terms go round from a/b to a+b to a-b and back to a/b.
    case 7:
        if (At(s, 3) == u'/') s.replace(u'/', u'+');
        else if (At(s, 3) == u'+') s.replace(u'+', u'-');
        else s.replace(u'-', u'/');
        break;
    // Three terms go round through a+b-c, a/b//c, a-b-c and a+b+c. The form with "//" is one
    // character longer and continues under case 12.
    case 11:
        if (At(s, 3) == u'-') {
            s.replace(u'-', u'+');
        } else if (At(s, 3) == u'+' && At(s, 7) == u'+') {
            s = s.left(7) + u'-' + s.mid(8);
        } else {
            s.replace(u'+', u'/');
            s.replace(u'-', QStringLiteral("//"));
        }
        break;
    case 12:
        // The double slash has to be replaced first; otherwise each of its slashes would turn into
        // a minus and leave "--".
        s.replace(QStringLiteral("//"), QStringLiteral("-"));
        s.replace(u'/', u'-');
        break;
    // Four terms start as a+b-c/d and run through a/b//c/d, a/b//c+d, a+b//c+d and a+b//c/d before
    // coming back. Only the first form has 15 characters, the others have 16.
    case 15:
        if (At(s, 11) == u'/') {
            const auto t = terms(0, 4, 8, 12);
            s = t[0] + u'/' + t[1] + QStringLiteral("//") + t[2] + u'/' + t[3];
        }
        break;
    case 16: {
        // The third and fourth terms start one place later than in case 15 because of the double
        // slash.
        const auto t = terms(0, 4, 9, 13);
        const QChar a = At(s, 3), b = At(s, 12);
        if (a == u'/' && b == u'/') s = t[0] + u'/' + t[1] + QStringLiteral("//") + t[2] + u'+' + t[3];
        else if (a == u'/' && b == u'+') s = t[0] + u'+' + t[1] + QStringLiteral("//") + t[2] + u'+' + t[3];
        else if (a == u'+' && b == u'+') s = t[0] + u'+' + t[1] + QStringLiteral("//") + t[2] + u'/' + t[3];
        else if (a == u'+' && b == u'/') s = t[0] + u'+' + t[1] + u'-' + t[2] + u'/' + t[3];
        break;
    }
    default:
        break;
    }
    return {s, true};
}

QString RingLetterCycle(const QString& text) {
    QString s = text;
    // A sum of three terms changes all its letters together, led by the first term: r to v, v to
    // t, t to r.
    if (s.size() == 11 && At(s, 3) == u'+' && At(s, 7) == u'+') {
        const QChar c = At(s, 2);
        if (c == u'r') s.replace(u'r', u'v');
        else if (c == u'v') s.replace(u'v', u't');
        else if (c == u't') s.replace(u't', u'r');
        return s;
    }
    // The third term's letter is replaced in place: a fourth term after it stays.
    auto third = [&s](QChar letter) {
        if (s.size() >= 11) s[10] = letter;
    };
    // Other three-term formulas go from rrr to rrv to ttt and back to rrr; vvv joins in at rrv.
    // With a text too short for a third term the comparison fails and any t becomes r.
    const QString letters = QString(At(s, 2)) + At(s, 6) + At(s, 10);
    if (letters == u"rrr") {
        third(u'v');
    } else if (letters == u"rrv") {
        // The third letter is set to r first so that the replacement after it turns all three into
        // t.
        third(u'r');
        s.replace(u'r', u't');
    } else if (letters == u"vvv") {
        s.replace(u'v', u'r');
        third(u'v');
    } else {
        s.replace(u't', u'r');
    }
    return s;
}

// Kinds 0 to 2 are factors by ring, 3 to 5 midpoints and 100 to 102 pictures by composer set. An
// index outside a control's range leaves the kind at the default of DragItem.
DragItem DragItemOf(const FormulaState& state, const QString& control, int index) {
    DragItem item;
    item.control = control;
    item.index = index;
    if (const int ring = FactorRing(control); ring >= 0) {
        if (index >= 0 && index <= 22) {
            item.kind = ring;
            item.glyph[0] = index;
        }
        return item;
    }
    if (const int set = ComposerSet(control); set >= 0) {
        if (index == 0 || index == 1) {
            item.kind = index == 0 ? 3 + set : 100 + set;
            const auto& f = state.ComposedPointFactors[size_t(set)][size_t(index)];
            for (size_t k = 0; k < 3; ++k) item.glyph[k] = f[k];
            // A midpoint has two factors, so whatever the state holds in the third place is
            // blanked.
            if (index == 0) item.glyph[2] = kNoFactor;
        } else if (set == 1 && index >= 3 && index <= 6) {
            // The progressed points of the transit set: 6 the progressed MC, 3..5 the others.
            item.kind = index == 6 ? 103 : 101 + index;
        }
        return item;
    }
    if (control == u"imgStarO") {
        if (index >= 0 && index <= 9) item.kind = 19;
        else if (index >= 10 && index <= 20) item.kind = 29;
        return item;
    }
    if (control == u"imgStarManual") item.kind = 99;
    return item;
}

BoxDrop FormulaBoxDrop(const FormulaState& state, const QString& box, const DragItem& item) {
    // The result starts as the present box text, so a drop that matches no case changes nothing in
    // it.
    BoxDrop out{box, false, true};
    if (item.control == u"imgStarO" && item.index >= 0 && item.index <= 8) {
        out.text = state.UserPointFormulas[size_t(item.index)];
        out.focus = false;
        return out;
    }
    if (item.control == u"lblStarSpacial") {
        if (item.index >= 0 && item.index < kPointSlots) out.text = state.SpecialPointFormulas[size_t(item.index)];
        out.focus = false;
        return out;
    }
    const int kind = item.kind;
    if (kind >= 0 && kind <= 2) {
        const QString x = Term(item.glyph[0], RingLetterOf(kind));
        if (x.isEmpty()) return out;
        // The length shows what the box is waiting for. At 0, 4, 8 or 9 characters it is empty or
        // ends in an operator, and the term is simply appended.
        switch (box.size()) {
        case 0: case 4: case 8: case 9: out.text = box + x; break;
        case 3: out.text = box + u'/' + x, out.evaluate = true; break;
        case 7: {
            QString s = box;
            // A third factor turns the midpoint into a picture: "LAr/LMr" with x dropped on it
            // becomes "LAr+LMr-x".
            s.replace(u'/', u'+');
            out.text = s + u'-' + x;
            out.evaluate = true;
            break;
        }
        // This makes the 15-character form a+b-c/d from which OperatorCycle continues.
        case 11: out.text = box + u'/' + x, out.evaluate = true; break;
        // These lengths mean a term is only partly typed, so the box is left alone.
        case 1: case 2: case 5: case 6: case 10: break;
        default: out.text = x; break;   // 12 and more
        }
        return out;
    }
    if ((kind >= 3 && kind <= 5) || (kind >= 100 && kind <= 102)) {
        const QString f = ComposerFormula(item);
        if (!f.isEmpty()) out.text = f;
        return out;
    }
    if (kind == 103) out.text = QStringLiteral("MCp");
    else if (kind == 105) out.text = QStringLiteral("ASp");
    else if (kind == 19) {
        // For items built by DragItemOf only index 9 arrives here, since 0 to 8 have returned at
        // the top without focus.
        if (item.index >= 0 && item.index < kUserPointSlots) out.text = state.UserPointFormulas[size_t(item.index)];
    } else if (kind == 29) {
        if (const auto pair = AxisPairText(item.index)) out.text = *pair;
        out.evaluate = true;
    } else if (kind == 200) {
        const auto& p = item.picture;
        // In this kind picture[3] holds the ring and picture[7] the fourth factor, whereas
        // ToolbarPointDrop reads picture[7] as an operator code.
        const QString x = p[3] == 0 ? QStringLiteral("r") : p[3] == 1 ? QStringLiteral("t") : QStringLiteral("v");
        const QString a = Term(p[0], x), b = Term(p[1], x), c = Term(p[2], x), d = Term(p[7], x);
        if (!a.isEmpty() && !b.isEmpty() && !c.isEmpty() && !d.isEmpty())
            out.text = a + u'/' + b + QStringLiteral("//") + c + u'/' + d;
    }
    return out;
}

// No value means the source is a plain factor or a midpoint glyph, kinds up to 5. Other kinds
// without a formula of their own return the box text, and ringBox is written only for kinds 20 to
// 22.
std::optional<QString> FormulaFromDragSource(const FormulaState& state, const QString& box, const DragItem& item,
                                             int& ringBox) {
    if (item.kind <= 5) return std::nullopt;
    if (item.kind >= 20 && item.kind <= 22) {
        const int ring = item.kind - 20;
        const auto& f = state.ComposedPointFactors[size_t(ring)][1];
        const QString x = RingLetterOf(ring);
        const QString a = Term(f[0], x), b = Term(f[1], x);
        if (a.isEmpty() || b.isEmpty()) return box;
        ringBox = ring;
        // The first two factors come from the set's picture, but its third is replaced by AR in
        // the same ring.
        return a + u'+' + b + u'-' + Term(engine::AR, x);
    }
    if (item.kind == 29) return AxisPairText(item.index).value_or(box);
    return box;
}

std::optional<StarText> ManualGlyphDrop(const FormulaState& state, const QString& box, const DragItem& item,
                                        bool reflection) {
    if (item.control == u"imgStarManual") return std::nullopt;
    QString x;
    int ring = 0;
    if (const int r = FactorRing(item.control); r >= 0 && ValidFactor(item.index)) {
        x = FactorTerm(item.index, r);
        ring = r;
    } else if (item.control == u"imgStarO" && item.index >= 0 && item.index < kUserPointSlots) {
        // The four single axis points are written as fixed terms with their own ring; other user
        // points use their stored formula and ring 2.
        switch (item.index) {
        case 10: x = QStringLiteral("LMr"); break;
        case 11: x = QStringLiteral("LAr"); break;
        case 14: x = QStringLiteral("LMt"), ring = 1; break;
        case 15: x = QStringLiteral("LAt"), ring = 1; break;
        default: x = state.UserPointFormulas[size_t(item.index)], ring = 2; break;
        }
    } else {
        return StarText{state.FormulaStarTexts[1], 0};
    }
    const QString f = Bracket(box);
    // Dropping user point 10 on "LAr" gives "[LAr]/[LMr]", or "[LAr]+[LAr]-[LMr]" as a reflection.
    // The brackets keep a longer formula together as one operand.
    return StarText{reflection ? f + u'+' + f + u'-' + Bracket(x) : f + u'/' + Bracket(x), ring};
}

std::optional<QString> SpecialLabelDrop(const FormulaState& state, int i, const DragItem& item, int button) {
    if (i < 0 || i >= kPointSlots || item.control == u"imgStarManual") return std::nullopt;
    if (item.control == u"lblStarSpacial" && item.index == i) return std::nullopt;
    const QString S = Bracket(state.SpecialPointFormulas[size_t(i)]);
    QString left, right;   // the midpoint (left button) and the reflection (right button)
    if (item.control == u"imgStarO" &&
        (item.index == 10 || item.index == 11 || item.index == 14 || item.index == 15)) {
        // Only the last three characters are used, the length of a single term.
        const QString X = Bracket(state.UserPointFormulas[size_t(item.index)].right(3));
        left = S + u'/' + X;
        right = S + u'+' + S + u'-' + X;
    } else if (const int r = FactorRing(item.control); r >= 0 && ValidFactor(item.index)) {
        const QString X = Bracket(FactorTerm(item.index, r));
        left = X + u'/' + S;
        right = S + u'+' + S + u'-' + X;
    } else if (item.control == u"imgStarO" && item.index >= 0 && item.index <= 8) {
        const QString U = Bracket(state.UserPointFormulas[size_t(item.index)]);
        left = U + u'/' + S;
        right = S + u'+' + S + u'-' + U;
    } else if (item.control == u"lblStarSpacial" && item.index >= 0 && item.index < kPointSlots) {
        const QString Sj = Bracket(state.SpecialPointFormulas[size_t(item.index)]);
        left = Sj + u'/' + S;
        // Between two labels the dragged one is the mirror and this label is reflected in it; in
        // the other reflections this label is the mirror.
        right = Sj + u'+' + Sj + u'-' + S;
    } else if (const int set = ComposerSet(item.control); set >= 0 && (item.index == 0 || item.index == 1)) {
        const DragItem composer = DragItemOf(state, item.control, item.index);
        // Composer glyphs give the same midpoint for either button.
        left = right = Bracket(ComposerFormula(composer)) + u'/' + S;
    } else {
        return std::nullopt;
    }
    if (button == 1) return left;
    if (button == 2) return right;
    // This empty text differs from no value, which means that the drop is refused.
    return QString();   // only the evaluation runs
}

std::optional<NewUserPoint> ToolbarPointDrop(const FormulaState& state, const QString& box, const DragItem& item,
                                             bool multiFormula) {
    // User points number their rings differently from the composer sets: transit, set 1, becomes 2
    // and directed, set 2, becomes 1.
    static const int kRingOfSet[] = {0, 2, 1};
    const int kind = item.kind;
    if ((kind >= 3 && kind <= 5) || (kind >= 100 && kind <= 102)) {
        const QString text = ComposerFormula(item);
        if (text.isEmpty()) return std::nullopt;
        return NewUserPoint{text, kRingOfSet[kind >= 100 ? kind - 100 : kind - 3]};
    }
    if (kind == 19 || kind == 29) {
        if (item.index < 0 || item.index >= kUserPointSlots) return std::nullopt;
        return NewUserPoint{state.UserPointFormulas[size_t(item.index)], 1};
    }
    if (kind >= 20 && kind <= 23) {
        static const char16_t* kLetter[] = {u"r", u"t", u"v", u"v"};
        static const int kRing[] = {0, 2, 1, 1};
        const QString x = QString::fromUtf16(kLetter[kind - 20]);
        const auto& p = item.picture;
        QString op1, op2;
        // The code picks both operators at once; code 0 gives a+b-c and code 3 gives a/b//c.
        switch (p[7]) {
        case 0: op1 = QStringLiteral("+"), op2 = QStringLiteral("-"); break;
        case 1: op1 = QStringLiteral("+"), op2 = QStringLiteral("+"); break;
        case 2: op1 = QStringLiteral("-"), op2 = QStringLiteral("-"); break;
        case 3: op1 = QStringLiteral("/"), op2 = QStringLiteral("//"); break;
        default: break;
        }
        const QString a = Term(p[0], x), b = Term(p[1], x), c = Term(p[2], x);
        if (a.isEmpty() || b.isEmpty() || c.isEmpty()) return std::nullopt;
        return NewUserPoint{a + op1 + b + op2 + c, kRing[kind - 20]};
    }
    if (kind == 99) {
        // The box can become a user point only when it holds a single formula.
        if (box.isEmpty() || multiFormula) return std::nullopt;
        return NewUserPoint{box, 1};
    }
    return std::nullopt;
}

int StoreDroppedUserPoint(FormulaState& state, const NewUserPoint& point) {
    // Dropped points rotate through slots 0 to 7 and overwrite what is there; after slot 7 the
    // cursor returns to 0. The clamp keeps a cursor outside that range from indexing elsewhere, so
    // user points from slot 8 on are not touched.
    const int slot = std::clamp(int(state.UserPointCursor), 0, 7);
    state.UserPointFormulas[size_t(slot)] = point.text;
    state.UserPointKinds[size_t(slot)] = 1;
    state.UserPointRings[size_t(slot)] = int16_t(point.ring);
    state.UserPointCursor = int16_t((slot + 1) % 8);
    return slot;
}

}  // namespace formula
