#!/usr/bin/env python3
"""Compile Velmar's stroked glyph source (data/fonts/glyphs.txt) into a TrueType font.

Every stroke becomes filled outlines: a line a rectangle, an arc or circle a band
between two concentric polygons, joints of polylines get round discs, so the union
of all contours (non-zero winding, all outer contours clockwise) is the stroked
drawing.

A glyph may also copy the outlines of characters of an outline font given with
--outline-font (Velmar takes the classical astrological symbols from DejaVu Sans,
whose licence allows derived fonts under other names): "copy U+2648" places that
character's outline, scaled by the source's "copyscale" and centred on the symbol
axis, beside whatever the glyph draws itself. A heavier --stroke-scale thickens the
copied outlines by as much as it thickens the strokes, so both stay one weight.
Usage:

    buildfont.py SOURCE OUTPUT.ttf --family NAME [--stroke-scale 1.0]
                 [--outline-font DejaVuSans.ttf]
"""

import argparse
import math
import shlex
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

UNITS_PER_EM = 1000
ASCENT = 800
DESCENT = 200
CIRCLE_STEPS = 72  # polygon sides of a full circle
SYMBOL_AXIS = 400  # the symbols are centred on this x
SYMBOL_MIDDLE = 310  # and drawn from the baseline to twice this height


class SourceError(Exception):
    pass


def parse(path):
    letters = {}
    glyphs = {}  # code -> dict(name, ops, width, stroke)
    aliases = {}
    default_stroke = 56.0
    settings = {"copyscale": 1.0}
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            words = line.split()
            head = words[0]
            try:
                if head == "stroke" and current is None:
                    default_stroke = float(words[1])
                elif head == "copyscale" and current is None:
                    settings["copyscale"] = float(words[1])
                elif head == "letter":
                    parts = line.split("|")
                    char = parts[0].split()[1]
                    strokes = []
                    for part in parts[1:]:
                        w = part.split()
                        if w and w[0] == "dot":
                            strokes.append(("dot", float(w[1]), float(w[2])))
                        else:
                            nums = [float(v) for v in w]
                            if len(nums) < 4 or len(nums) % 2:
                                raise SourceError("a letter stroke needs point pairs")
                            strokes.append(("poly", list(zip(nums[0::2], nums[1::2]))))
                    letters[char] = strokes
                    current = None
                elif head == "glyph":
                    code = int(words[1])
                    if code in glyphs or code in aliases:
                        raise SourceError("glyph %d defined twice" % code)
                    current = {"name": " ".join(words[2:]), "ops": [], "width": 800.0,
                               "stroke": None}
                    glyphs[code] = current
                elif head == "alias":
                    code, target = int(words[1]), int(words[2])
                    if code in glyphs or code in aliases:
                        raise SourceError("glyph %d defined twice" % code)
                    aliases[code] = target
                    current = None
                elif current is None:
                    raise SourceError("drawing outside a glyph")
                elif head == "width":
                    current["width"] = float(words[1])
                elif head == "stroke":
                    current["stroke"] = float(words[1])
                elif head == "scale":
                    current["scale"] = float(words[1])
                elif head == "text":
                    args = shlex.split(line)
                    current["ops"].append(("text", float(args[1]), float(args[2]),
                                           float(args[3]), args[4]))
                elif head == "copy":
                    chars, options = [], {"scale": 1.0, "dx": 0.0, "dy": 0.0}
                    rest = words[1:]
                    while rest:
                        word = rest.pop(0)
                        if word.upper().startswith("U+"):
                            chars.append(int(word[2:], 16))
                        elif word in options and rest:
                            options[word] = float(rest.pop(0))
                        else:
                            raise SourceError("copy: unknown word %r" % word)
                    if not chars:
                        raise SourceError("copy needs a character U+XXXX")
                    current["ops"].append(("copy", chars, options))
                elif head in ("line", "poly", "loop", "circle", "dot", "arc", "fill"):
                    current["ops"].append((head, [float(v) for v in words[1:]]))
                else:
                    raise SourceError("unknown statement %r" % head)
            except (IndexError, ValueError, SourceError) as e:
                raise SourceError("%s:%d: %s" % (path, number, e))
    for code, target in aliases.items():
        if target not in glyphs:
            raise SourceError("alias %d names no glyph %d" % (code, target))
    return letters, glyphs, aliases, default_stroke, settings


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def oriented(points, clockwise=True):
    if (area(points) < 0) != clockwise:
        points = list(reversed(points))
    return points


def disc(cx, cy, r, steps=CIRCLE_STEPS):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def segment(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    if length == 0:
        return [disc(x0, y0, w / 2, 24)]
    nx, ny = -dy / length * w / 2, dx / length * w / 2
    return [[(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)],
            disc(x0, y0, w / 2, 24), disc(x1, y1, w / 2, 24)]


def polyline(points, w, closed=False):
    if closed:
        points = points + points[:1]
    contours = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        contours += segment(x0, y0, x1, y1, w)
    return [(c, True) for c in contours]


def band(cx, cy, r, a0, a1, w):
    """A stroked arc from a0 to a1 degrees (counter-clockwise) as one outline."""
    span = a1 - a0
    while span <= 0:
        span += 360
    steps = max(4, int(CIRCLE_STEPS * span / 360))
    angles = [math.radians(a0 + span * i / steps) for i in range(steps + 1)]
    outer = [(cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)) for a in angles]
    inner = [(cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)) for a in reversed(angles)]
    ends = [disc(cx + r * math.cos(angles[0]), cy + r * math.sin(angles[0]), w / 2, 24),
            disc(cx + r * math.cos(angles[-1]), cy + r * math.sin(angles[-1]), w / 2, 24)]
    return [(outer + inner, True)] + [(e, True) for e in ends]


def ring(cx, cy, r, w):
    return [(disc(cx, cy, r + w / 2), True), (disc(cx, cy, r - w / 2), False)]


def text_contours(letters, x, y, unit, string, w):
    contours = []
    pen_x = x
    for char in string:
        strokes = letters.get(char)
        if strokes is None:
            raise SourceError("letter %r is not in the stroke alphabet" % char)
        right = 0.0
        for stroke in strokes:
            if stroke[0] == "dot":
                px, py = stroke[1], stroke[2]
                contours.append((disc(pen_x + px * unit, y + py * unit, w * 0.6, 24), True))
                right = max(right, px)
            else:
                pts = [(pen_x + px * unit, y + py * unit) for px, py in stroke[1]]
                contours += polyline(pts, w)
                right = max(right, max(px for px, _ in stroke[1]))
        pen_x += (right + 1.5) * unit
    return contours


def scaled(op, k):
    """An own drawing op with its geometry (not its stroke) scaled by k about the
    middle of the symbol box (x = SYMBOL_AXIS, y = SYMBOL_MIDDLE)."""
    if k == 1 or op[0] == "copy":
        return op
    px = lambda x: SYMBOL_AXIS + (x - SYMBOL_AXIS) * k
    py = lambda y: SYMBOL_MIDDLE + (y - SYMBOL_MIDDLE) * k
    kind = op[0]
    if kind == "text":
        _, x, y, unit, string = op
        return (kind, px(x), py(y), unit * k, string)
    v = op[1]
    if kind in ("circle", "dot", "arc"):
        return (kind, [px(v[0]), py(v[1]), v[2] * k] + v[3:])
    return (kind, [px(c) if i % 2 == 0 else py(c) for i, c in enumerate(v)])


def glyph_contours(glyph, letters, stroke):
    w = glyph["stroke"] or stroke
    contours = []
    for op in (scaled(op, glyph.get("scale", 1.0)) for op in glyph["ops"]):
        kind = op[0]
        if kind == "text":
            _, x, y, unit, string = op
            contours += text_contours(letters, x, y, unit, string, w)
            continue
        if kind == "copy":
            continue
        v = op[1]
        if kind == "line":
            contours += polyline([(v[0], v[1]), (v[2], v[3])], w)
        elif kind in ("poly", "loop"):
            contours += polyline(list(zip(v[0::2], v[1::2])), w, closed=(kind == "loop"))
        elif kind == "fill":
            contours.append((list(zip(v[0::2], v[1::2])), True))
        elif kind == "circle":
            contours += ring(v[0], v[1], v[2], w)
        elif kind == "dot":
            contours.append((disc(v[0], v[1], v[2]), True))
        elif kind == "arc":
            contours += band(v[0], v[1], v[2], v[3], v[4], w)
    return contours


class OutlineSource:
    """The characters of an outline font, to be copied into the symbol glyphs."""

    def __init__(self, path):
        try:
            self.font = TTFont(path)
        except OSError as e:
            raise SourceError("cannot read the outline font %s: %s" % (path, e))
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()

    def glyph(self, char):
        """The character's outline with its components resolved, and its advance."""
        name = self.cmap.get(char)
        if name is None:
            raise SourceError("the outline font has no character U+%04X" % char)
        recording = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(recording)
        recording.width = self.glyphs[name].width
        return recording

    def notice(self, name_id):
        record = self.font["name"].getDebugName(name_id)
        return record or ""

    def bounds(self, chars):
        """Ink bounds of the characters set side by side by their advances (source units)."""
        x, box = 0, None
        for char in chars:
            g = self.glyph(char)
            pen = BoundsPen(None)
            g.replay(TransformPen(pen, (1, 0, 0, 1, x, 0)))
            if pen.bounds:
                b = pen.bounds
                box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]),
                                             max(box[2], b[2]), max(box[3], b[3]))
            x += g.width
        return box


def copy_outlines(pen, source, ops, copyscale, thicken):
    """Draws the copied characters of a glyph into pen: scaled, centred on the
    symbol axis, and thickened by about 2 x thicken units when thicken > 0 (the
    outline drawn again shifted around a circle; the winding rule fills the union)."""
    shifts = [(0.0, 0.0)]
    if thicken > 0:
        shifts += [(thicken * math.cos(2 * math.pi * k / 12), thicken * math.sin(2 * math.pi * k / 12))
                   for k in range(12)]
    for op in ops:
        if op[0] != "copy":
            continue
        _, chars, options = op
        if source is None:
            raise SourceError("a glyph copies outlines but no --outline-font was given")
        scale = copyscale * options["scale"]
        box = source.bounds(chars)
        if box is None:
            continue
        centre = (box[0] + box[2]) / 2
        for sx, sy in shifts:
            x = 0
            for char in chars:
                g = source.glyph(char)
                dx = SYMBOL_AXIS + options["dx"] + sx + (x - centre) * scale
                g.replay(TransformPen(pen, (scale, 0, 0, scale, dx, options["dy"] + sy)))
                x += g.width


def draw(contours, width, copies=None):
    pen = TTGlyphPen(None)
    if copies is not None:
        copies(pen)
    for points, filled in contours:
        pts = oriented([(round(x), round(y)) for x, y in points], clockwise=filled)
        # Rounding can fold a tiny contour onto itself; drop repeated points.
        clean = [p for i, p in enumerate(pts) if p != pts[i - 1]]
        if len(clean) < 3:
            continue
        pen.moveTo(clean[0])
        for p in clean[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def plain_character(code):
    """The ordinary character a code stands for in code page 874, or None."""
    try:
        char = bytes([code]).decode("cp874")
    except UnicodeDecodeError:
        return None
    return ord(char) if char.isprintable() else None


def build(source, output, family, stroke_scale, outline_font=None):
    letters, glyphs, aliases, stroke, settings = parse(source)
    outlines_source = OutlineSource(outline_font) if outline_font else None
    # The copied outlines are drawn at the weight of the default stroke; a heavier
    # stroke thickens them by half the extra on each side.
    thicken = stroke * (stroke_scale - 1) / 2
    stroke *= stroke_scale

    order = [".notdef", "space"]
    outlines = {".notdef": draw([], 500), "space": draw([], 300)}
    metrics = {".notdef": (500, 0), "space": (300, 0)}
    cmap = {0x20: "space", 0xF020: "space"}

    def add(name, contours, width, copies=None):
        order.append(name)
        glyph = draw(contours, width, copies)
        outlines[name] = glyph
        metrics[name] = (int(width), 0)

    for code in sorted(glyphs):
        name = "sym%03d" % code
        ops = glyphs[code]["ops"]
        copies = None
        if any(op[0] == "copy" for op in ops):
            copies = lambda pen, ops=ops: copy_outlines(pen, outlines_source, ops, settings["copyscale"], thicken)
        add(name, glyph_contours(glyphs[code], letters, stroke), glyphs[code]["width"], copies)
    for code, target in aliases.items():
        glyphs_name = "sym%03d" % target
        cmap.setdefault(0xF000 + code, glyphs_name)
    for code in glyphs:
        cmap[0xF000 + code] = "sym%03d" % code
    for code, target in list(aliases.items()):
        cmap[0xF000 + code] = "sym%03d" % target

    # The Thai characters of the symbol codes draw the symbols; ASCII stays text.
    for code in list(glyphs) + list(aliases):
        plain = plain_character(code) if code >= 0x80 else None
        if plain is not None:
            cmap[plain] = cmap[0xF000 + code]
    for char in letters:
        code = ord(char)
        if code in cmap:
            continue
        name = "let%03d" % code
        contours = text_contours(letters, 60, 0, 70, char, stroke)
        right = max(x for c, _ in contours for x, _y in c) if contours else 300
        add(name, contours, right + 90)
        cmap[code] = name
        cmap.setdefault(0xF000 + code, name)

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    names = {"familyName": family, "styleName": "Regular",
             "uniqueFontIdentifier": "Velmar " + family,
             "fullName": family, "psName": family + "-Regular",
             "version": "Version 1.000"}
    if outlines_source is not None:
        # The copied outlines carry their font's copyright notice and licence along.
        names["copyright"] = ("Velmar symbol font. Classical symbols copied from DejaVu Sans: "
                              + outlines_source.notice(0))
        names["licenseDescription"] = outlines_source.notice(13)
        names["licenseInfoURL"] = outlines_source.notice(14)
    fb.setupNameTable(names)
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT,
                usWinDescent=DESCENT, achVendID="VLMR")
    fb.setupPost()
    fb.save(output)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--family", required=True)
    parser.add_argument("--stroke-scale", type=float, default=1.0)
    parser.add_argument("--outline-font", help="font whose outlines the copy statements take")
    args = parser.parse_args(argv)
    try:
        build(args.source, args.output, args.family, args.stroke_scale, args.outline_font)
    except SourceError as e:
        print("buildfont: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
