#!/usr/bin/python3
"""Regenerates the embedded font subsets in resources/fonts/ from the installed Debian fonts,
and checks that every character the system draws is covered.

    tools/make_font_subsets.py           regenerate the four subsets, then check them
    tools/make_font_subsets.py --check   only check the committed subsets

Family 0 (a rounded gothic pair) comes from M PLUS 1 (fonts-mplus); the few signs it lacks
(＃ △ ♭ and the like) are taken from Noto Sans CJK JP of the same weight. Family 2 comes from
Noto Sans CJK JP Regular and Medium (fonts-noto-cjk, fonts-noto-cjk-extra). The outlines are
converted to TrueType quadratic curves, so that every subset is a plain .ttf file.

Each subset is renamed into a family of its own, "zuviChord2 <full name of the face>", with the
full name equal to the family name: Windows finds a typeface made from memory by that name, and
a font of the original name installed on the machine (which lacks the signs added here) must
not stand in for it.

Needs python3-fonttools (Debian's, hence /usr/bin/python3).
"""

import argparse
import os
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_DIR = os.path.join(ROOT, "resources", "fonts")
TEXTS_FILE = os.path.join(FONT_DIR, "SystemTexts.txt")

MPLUS = "/usr/share/fonts/opentype/mplus"
NOTO = "/usr/share/fonts/opentype/noto"
NOTO_JP_INDEX = 0  # Noto Sans CJK JP within the collections

# (output file, source font, collection index, fallback font, fallback collection index)
SUBSETS = [
    ("MPLUS1-Regular-Subset.ttf", f"{MPLUS}/Mplus1-Regular.otf", None, f"{NOTO}/NotoSansCJK-Regular.ttc", NOTO_JP_INDEX),
    ("MPLUS1-Bold-Subset.ttf", f"{MPLUS}/Mplus1-Bold.otf", None, f"{NOTO}/NotoSansCJK-Bold.ttc", NOTO_JP_INDEX),
    ("NotoSansCJKjp-Regular-Subset.ttf", f"{NOTO}/NotoSansCJK-Regular.ttc", NOTO_JP_INDEX, None, None),
    ("NotoSansCJKjp-Medium-Subset.ttf", f"{NOTO}/NotoSansCJK-Medium.ttc", NOTO_JP_INDEX, None, None),
]

# Signs the system draws beyond its texts: music and chord signs, arrows and typographic marks.
SIGNS = "＃♯♭♮△▽○●□■◇◆・…‐–—−±×÷°′″→←↑↓"


def wanted_characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}          # ASCII
    chars |= {chr(c) for c in range(0xA0, 0x100)}        # Latin-1
    chars |= set(SIGNS)
    chars |= set("０１２３４５６７８９")                  # full-width digits
    for text in system_texts():
        chars |= set(text)
    return sorted(chars)


def system_texts():
    with open(TEXTS_FILE, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def open_font(path, index):
    return TTFont(path, fontNumber=index) if index is not None else TTFont(path)


def quadratic_glyph(glyph_set, name, transform=None):
    pen = TTGlyphPen(None)
    target = Cu2QuPen(pen, max_err=1.0, reverse_direction=True)
    if transform is not None:
        target = TransformPen(target, transform)
    glyph_set[name].draw(target)
    return pen.glyph()


def convert_to_truetype(font):
    """Replaces the CFF outlines by TrueType ones."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {name: quadratic_glyph(glyph_set, name) for name in order}

    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]

    font["loca"] = newTable("loca")
    font["glyf"] = glyf

    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.numGlyphs = len(order)
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements", "maxComponentDepth", "maxPoints", "maxContours",
                  "maxCompositePoints", "maxCompositeContours"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    font["maxp"] = maxp

    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\000\001\000\000"
    update_side_bearings(font)


def update_side_bearings(font):
    glyf, hmtx = font["glyf"], font["hmtx"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        hmtx[name] = (advance, getattr(glyph, "xMin", 0) if glyph.numberOfContours != 0 else 0)


def add_missing_glyphs(font, fallback, missing):
    """Copies the glyphs of the missing characters from the fallback font."""
    scale = font["head"].unitsPerEm / fallback["head"].unitsPerEm
    transform = None if scale == 1 else (scale, 0, 0, scale, 0, 0)
    fallback_cmap = fallback.getBestCmap()
    fallback_glyphs = fallback.getGlyphSet()
    glyf, hmtx = font["glyf"], font["hmtx"]
    order = list(font.getGlyphOrder())
    added = []

    for ch in missing:
        source = fallback_cmap.get(ord(ch))
        if source is None:
            continue
        name = "uni%04X" % ord(ch)
        glyph = quadratic_glyph(fallback_glyphs, source, transform)
        glyph.recalcBounds(glyf)
        glyf.glyphs[name] = glyph
        order.append(name)
        advance = round(fallback["hmtx"][source][0] * scale)
        hmtx[name] = (advance, getattr(glyph, "xMin", 0) if glyph.numberOfContours != 0 else 0)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[ord(ch)] = name
        added.append(ch)

    glyf.glyphOrder = order
    font.setGlyphOrder(order)
    font["maxp"].numGlyphs = len(order)
    font["post"].glyphOrder = order
    return added


def make_subset(output, source, index, fallback_path, fallback_index, chars):
    font = open_font(source, index)
    options = subset.Options()
    options.layout_features = []
    options.notdef_outline = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "vhea", "vmtx", "VORG", "DSIG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)

    if "CFF " in font:
        convert_to_truetype(font)

    cmap = font.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap]
    if missing and fallback_path:
        added = add_missing_glyphs(font, open_font(fallback_path, fallback_index), missing)
        print(f"  {output}: {len(added)} glyphs from {os.path.basename(fallback_path)}: {''.join(added)}")

    set_private_names(font)
    font.save(os.path.join(FONT_DIR, output))


PRIVATE_PREFIX = "zuviChord2"


def set_private_names(font):
    """Family, full name, unique id and PostScript name of the subset's own: family and full
    name become "zuviChord2 <original full name>" (each face a family of its own)."""
    name = font["name"]
    original_full = name.getDebugName(4)
    if original_full.startswith(PRIVATE_PREFIX + " "):
        return
    family = f"{PRIVATE_PREFIX} {original_full}"
    postscript = f"{PRIVATE_PREFIX}-{name.getDebugName(6)}"
    for record in name.names:
        if record.nameID in (1, 4):
            record.string = family
        elif record.nameID == 3:
            record.string = f"{PRIVATE_PREFIX}: {record.toUnicode()}"
        elif record.nameID == 6:
            record.string = postscript


def check(chars):
    ok = True
    for output, *_ in SUBSETS:
        path = os.path.join(FONT_DIR, output)
        font = TTFont(path)
        cmap = font.getBestCmap()
        glyf = font["glyf"] if "glyf" in font else None
        missing = [c for c in chars if ord(c) not in cmap]
        empty = [c for c in chars if c.strip() and ord(c) in cmap and c not in "\u00a0\u00ad"
                 and glyf is not None and glyf[cmap[ord(c)]].numberOfContours == 0]
        print(f"{output}: {len(font.getGlyphOrder())} glyphs, {os.path.getsize(path)} bytes")
        family, full = font["name"].getDebugName(1), font["name"].getDebugName(4)
        if not family.startswith(PRIVATE_PREFIX + " ") or family != full:
            ok = False
            print(f"  family '{family}' and full name '{full}' are not the subset's own")
        if missing:
            ok = False
            print(f"  missing: {''.join(missing)}")
        if empty:
            ok = False
            print(f"  no outline: {''.join(empty)}")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the committed subsets")
    args = parser.parse_args()

    chars = wanted_characters()
    print(f"{len(chars)} characters wanted")

    if not args.check:
        for output, source, index, fallback, fallback_index in SUBSETS:
            make_subset(output, source, index, fallback, fallback_index, chars)

    if not check(chars):
        print("font subsets do not cover every character the system draws", file=sys.stderr)
        return 1
    print("all characters covered")
    return 0


if __name__ == "__main__":
    sys.exit(main())
