#!/usr/bin/python3
"""Draws the product's path artwork and writes it as SVG path data into
resources/PathArtData.cpp (with a preview of each piece in resources/art/*.svg).

    tools/make_path_art.py

The marks are drawn here from rectangles, rounded rectangles and circles; the lettering is
text set in the embedded fonts (resources/fonts) and turned into outlines. Every path is
filled by the non-zero rule, so holes run against their outline. Each piece is moved to the
origin and scaled to a fixed width: the menu bar sizes its slots from the widths of the title
(792.6 units) and of the box mark (88.9 units).

Needs python3-fonttools (Debian's, hence /usr/bin/python3).
"""

import math
import os

from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_DIR = os.path.join(ROOT, "resources", "fonts")
ART_DIR = os.path.join(ROOT, "resources", "art")

TITLE_WIDTH = 792.6
BOX_MARK_WIDTH = 88.9
MARK_WIDTH = 88.9


def num(v):
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Shape:
    """A list of subpaths, each a list of (command, points) in y-down coordinates."""

    def __init__(self):
        self.subpaths = []

    def add(self, other):
        self.subpaths += other.subpaths
        return self

    def polygon(self, points, reverse=False):
        pts = list(reversed(points)) if reverse else list(points)
        sub = [("M", [pts[0]])] + [("L", [p]) for p in pts[1:]] + [("Z", [])]
        self.subpaths.append(sub)
        return self

    def rect(self, x, y, w, h, reverse=False):
        return self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], reverse)

    def rounded_rect(self, x, y, w, h, r, reverse=False, steps=6):
        pts = []
        corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
        for cx, cy, start in corners:
            for i in range(steps + 1):
                a = math.radians(start + 90 * i / steps)
                pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return self.polygon(pts, reverse)

    def circle(self, cx, cy, r, reverse=False, steps=48):
        pts = [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
               for i in range(steps)]
        return self.polygon(pts, reverse)

    def ring(self, cx, cy, outer, inner):
        self.circle(cx, cy, outer)
        return self.circle(cx, cy, inner, reverse=True)

    def frame(self, x, y, w, h, r, thickness):
        self.rounded_rect(x, y, w, h, r)
        inner_r = max(r - thickness, 0.5)
        return self.rounded_rect(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness,
                                 inner_r, reverse=True)

    def points(self):
        return [p for sub in self.subpaths for _, pts in sub for p in pts]

    def normalised(self, width):
        xs = [p[0] for p in self.points()]
        ys = [p[1] for p in self.points()]
        scale = width / (max(xs) - min(xs))
        x0, y0 = min(xs), min(ys)
        result = Shape()
        result.subpaths = [[(cmd, [((px - x0) * scale, (py - y0) * scale) for px, py in pts]) for cmd, pts in sub]
                           for sub in self.subpaths]
        return result

    def svg(self):
        parts = []
        for sub in self.subpaths:
            for cmd, pts in sub:
                parts.append(cmd + " ".join(num(px) + " " + num(py) for px, py in pts))
        return "".join(parts)

    def size(self):
        xs = [p[0] for p in self.points()]
        ys = [p[1] for p in self.points()]
        return max(xs) - min(xs), max(ys) - min(ys)


class ShapePen(RecordingPen):
    """Collects glyph outlines (quadratic TrueType curves) as a Shape."""

    def shape(self):
        shape = Shape()
        sub = None
        for op, args in self.value:
            if op == "moveTo":
                sub = [("M", [args[0]])]
            elif op == "lineTo":
                sub.append(("L", [args[0]]))
            elif op == "qCurveTo":
                sub += quadratic_segments(sub, args)
            elif op == "curveTo":
                sub.append(("C", list(args)))
            elif op in ("closePath", "endPath"):
                if sub is not None:
                    sub.append(("Z", []))
                    shape.subpaths.append(sub)
                sub = None
        return shape


def quadratic_segments(sub, args):
    """Splits a TrueType run of off-curve points into single Q segments (implied on-curve
    points lie midway between two off-curve ones)."""
    *offs, end = args
    if end is None:
        raise ValueError("closed contours without on-curve points are not supported")
    segments = []
    for i, off in enumerate(offs):
        if i + 1 < len(offs):
            nxt = offs[i + 1]
            on = ((off[0] + nxt[0]) / 2, (off[1] + nxt[1]) / 2)
        else:
            on = end
        segments.append(("Q", [off, on]))
    if not offs:
        segments.append(("L", [end]))
    return segments


def lettering(font_file, text, tracking=0.0):
    font = TTFont(os.path.join(FONT_DIR, font_file))
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    hmtx = font["hmtx"]
    pen = ShapePen()
    x = 0.0
    for ch in text:
        name = cmap[ord(ch)]
        # Font units are y-up; the artwork is y-down.
        glyph_set[name].draw(TransformPen(pen, (1, 0, 0, -1, x, 0)))
        x += hmtx[name][0] + tracking
    return pen.shape()


def box_mark():
    shape = Shape().frame(0, 0, 100, 100, 14, 9)
    for cx, cy in ((32, 70), (50, 50), (68, 30)):      # a triad, stacked like notes
        shape.circle(cx, cy, 11)
    return shape


def box_mark_pair(horizontal):
    """Two boxes, the first hollow with a dot, the second solid: the language switch."""
    first, second = ((0, 0), (58, 0)) if horizontal else ((0, 0), (0, 58))
    shape = Shape().frame(first[0], first[1], 42, 42, 8, 6).circle(first[0] + 21, first[1] + 21, 8)
    return shape.rounded_rect(second[0], second[1], 42, 42, 8)


def circle_mark():
    shape = Shape().ring(50, 50, 50, 41)
    for i in range(12):                                 # the twelve keys in fifths order
        a = 2 * math.pi * i / 12 - math.pi / 2
        shape.circle(50 + 31 * math.cos(a), 50 + 31 * math.sin(a), 6 if i == 0 else 4)
    return shape.circle(50, 50, 9)


def keyboard(x, y, w, h):
    shape = Shape().frame(x, y, w, h, 4, 4)
    key = (w - 8) / 7
    for i in range(1, 7):                               # white-key gaps
        shape.rect(x + 4 + i * key - 1, y + 4, 2, h - 8)
    for i in (1, 2, 4, 5, 6):                           # black keys
        shape.rect(x + 4 + i * key - key * 0.3, y + 4, key * 0.6, (h - 8) * 0.58)
    return shape


def progression_mark():
    """A lane of chords: three blocks of different lengths in a row above a time line that
    ends in an arrow, each block with a dot for its chord."""
    shape = Shape()
    x = 0
    for width in (38, 22, 32):
        shape.rounded_rect(x, 0, width, 58, 6)
        x += width + 4
    shape.rect(0, 70, 88, 9)                            # the time line
    shape.polygon([(86, 62), (100, 74.5), (86, 87)])    # its arrow
    return shape


def title_first_style():
    return lettering("MPLUS1-Bold-Subset.ttf", "zuviChord 2")


def title_second_style():
    letters = lettering("NotoSansCJKjp-Medium-Subset.ttf", "zuviChord 2", tracking=80)
    width, _ = letters.size()
    return letters.rect(0, 150, width, 40)              # a rule beneath the lettering


def vst3_mark():
    letters = lettering("MPLUS1-Bold-Subset.ttf", "VST3")
    width, height = letters.size()
    pad = 0.25 * height
    xs = [p[0] for p in letters.points()]
    ys = [p[1] for p in letters.points()]
    frame = Shape().frame(min(xs) - pad, min(ys) - pad, width + 2 * pad, height + 2 * pad, pad, pad * 0.45)
    return frame.add(letters)


ART = [
    # (identifier, preview file, shape, width)
    ("logoBoxMark01", "box-mark", box_mark(), BOX_MARK_WIDTH),
    ("logoBoxMarkH", "box-mark-h", box_mark_pair(True), MARK_WIDTH),
    ("logoBoxMarkV", "box-mark-v", box_mark_pair(False), MARK_WIDTH * 42 / 100),
    ("logoMark01", "mark-circle", circle_mark(), MARK_WIDTH),
    ("logoMark02", "mark-keyboard", keyboard(0, 0, 100, 100), MARK_WIDTH),
    ("logoMark03", "mark-keyboard-double", keyboard(0, 0, 100, 100).add(keyboard(108, 0, 100, 100)), MARK_WIDTH * 2),
    ("logoMark04", "mark-progression", progression_mark(), MARK_WIDTH),
    ("logoTitle01", "title", title_first_style(), TITLE_WIDTH),
    ("logoTitleType3", "title-type3", title_second_style(), TITLE_WIDTH),
    ("vst3Logo", "vst3", vst3_mark(), 2 * TITLE_WIDTH / 5),
]


def wrap(text, width=100):
    return [text[i:i + width] for i in range(0, len(text), width)]


def main():
    os.makedirs(ART_DIR, exist_ok=True)
    header = ["// Generated by tools/make_path_art.py: do not edit by hand.", "#pragma once", "",
              "namespace zuvi::PathArtData", "{"]
    source = ["// Generated by tools/make_path_art.py: do not edit by hand.",
              '#include "resources/PathArtData.h"', "", "namespace zuvi::PathArtData", "{"]

    for identifier, preview, shape, width in ART:
        art = shape.normalised(width)
        data = art.svg()
        w, h = art.size()
        header.append(f"    /** SVG path data, {num(w)} x {num(h)} units. */")
        header.append(f"    extern const char* const {identifier};")
        source.append(f"    const char* const {identifier} =")
        source += [f'        "{line}"' for line in wrap(data)]
        source[-1] += ";"
        source.append("")
        with open(os.path.join(ART_DIR, preview + ".svg"), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {num(w)} {num(h)}">'
                    f'<path fill="#000" d="{data}"/></svg>\n')
        print(f"{identifier}: {num(w)} x {num(h)}, {len(data)} characters")

    header.append("} // namespace zuvi::PathArtData")
    source[-1:] = ["} // namespace zuvi::PathArtData"]

    with open(os.path.join(ROOT, "resources", "PathArtData.h"), "w") as f:
        f.write("\n".join(header) + "\n")
    with open(os.path.join(ROOT, "resources", "PathArtData.cpp"), "w") as f:
        f.write("\n".join(source) + "\n")


if __name__ == "__main__":
    main()
