#!/usr/bin/python3
"""Cuts the CJK font collections down to what the page can show: the
characters of the game's text table, ASCII, kana and CJK punctuation.
The first faces of each collection (Japanese, Korean, simplified Chinese:
the faces the game's font table names by index) are kept in their order.

    subset_cjk_fonts.py TEXTS_JSON FACES OUT_DIR FONT.ttc...
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection


def characters(texts_path):
    with open(texts_path, encoding="utf-8") as f:
        table = json.load(f)
    chars = set()
    for row in table["texts"].values():
        for text in row:
            chars.update(text)
    chars.update(chr(c) for c in range(0x20, 0x7F))  # ASCII
    chars.update(chr(c) for c in range(0x3000, 0x3100))  # CJK punctuation, kana
    chars.update(chr(c) for c in range(0xFF00, 0xFFF0))  # full-width forms
    return "".join(sorted(chars))


def main():
    texts, faces, out_dir, fonts = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    text = characters(texts)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    os.makedirs(out_dir, exist_ok=True)
    for path in fonts:
        collection = TTCollection(path)
        kept = collection.fonts[:faces]
        for font in kept:
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(font)
        out = TTCollection()
        out.fonts = kept
        out.save(os.path.join(out_dir, os.path.basename(path)))


main()
