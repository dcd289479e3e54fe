#!/usr/bin/python3
"""Cuts the game's CJK font down to what the browser build needs, so that its first load stays
small: every character of the game's text tables and data files, GB2312 (the common simplified
Chinese set, for player names), Latin, and the usual punctuation. A character outside the subset
is drawn as on the desktop when the font lacks it.

  tools/web/subset_font.py --font wqy-microhei.ttc --out devour-font.ttf --text FILE...

Needs Debian's python3-fonttools (run by /usr/bin/python3, which has it).
"""
import argparse
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("subset_font: fontTools is missing (apt-get install python3-fonttools)")


def gb2312():
    # Rows 0xA1-0xF7, cells 0xA1-0xFE: the whole set, symbols and both levels of hanzi.
    chars = set()
    for row in range(0xA1, 0xF8):
        for cell in range(0xA1, 0xFF):
            try:
                chars.add(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def latin_and_punctuation():
    ranges = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x2190, 0x21FF), (0x2460, 0x24FF),
              (0x25A0, 0x25FF), (0x2600, 0x26FF), (0x3000, 0x303F), (0xFF00, 0xFFEF)]
    return {chr(c) for lo, hi in ranges for c in range(lo, hi + 1)}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", required=True, help="the full font (a .ttc or .ttf)")
    ap.add_argument("--out", required=True, help="the subset font to write (.ttf)")
    ap.add_argument("--text", nargs="*", default=[], help="files whose characters are kept")
    args = ap.parse_args()

    chars = gb2312() | latin_and_punctuation()
    for path in args.text:
        try:
            with open(path, encoding="utf-8") as f:
                chars |= set(f.read())
        except (OSError, UnicodeDecodeError) as e:
            sys.exit(f"subset_font: cannot read {path}: {e}")
    chars = {c for c in chars if c.isprintable() or c == " "}

    try:
        font = TTFont(args.font, fontNumber=0, lazy=False)
    except Exception as e:  # fontTools raises many kinds for a broken file
        sys.exit(f"subset_font: cannot open {args.font}: {e}")
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]  # the copyright and licence names stay with the font
    options.notdef_outline = True
    # Its hinting stays, so that small text looks as on the desktop.
    options.drop_tables += ["FFTM"]
    options.ignore_missing_unicodes = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    font.save(args.out)
    kept = sum(1 for c in chars if ord(c) in font.getBestCmap())
    print(f"subset_font: {kept} characters kept in {args.out}")


if __name__ == "__main__":
    main()
