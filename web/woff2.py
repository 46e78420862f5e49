"""Writes a font file (the first face of a collection) as WOFF2, for the page.

The page draws text with the same Debian fonts as the desktop; WOFF2 is the
same outlines, compressed, so the page loads a quarter of the bytes.
Usage: woff2.py SOURCE.ttf|.ttc OUT.woff2
"""
import sys

from fontTools.ttLib import TTCollection, TTFont


def main(source, out):
    font = TTCollection(source).fonts[0] if source.endswith(".ttc") else TTFont(source)
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
