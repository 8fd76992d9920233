#!/usr/bin/env python3
"""Cuts Debian's Noto CJK font down to the characters the game can show.

Usage: web-fonts.py OUT_DIR FOLDER...   (writes OUT_DIR/text.otf)

Every character outside ASCII in the folders' .json, .cpp and .h files is kept, with all of printable
ASCII; the text comes from the content and the few texts written in the code. Emoji are pictures of
the content (content/emoji), not a font. Only the layout features the text layout applies to
horizontal text are kept (HarfBuzz's defaults, kerning and mark placing among them), so that the
subset lays a line out exactly as the whole font does.

The build fails when a character the content's texts or the code's strings name, outside an emoji, is
not in the cut font: the browser would show nothing there.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from game_texts import emoji_spans, game_texts

TEXT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
# What HarfBuzz applies to left-to-right text unless told otherwise; vertical forms and the
# proportional alternates are not asked for by the text layout.
LAYOUT_FEATURES = ["abvm", "blwm", "ccmp", "locl", "mark", "mkmk", "rlig", "calt", "clig", "curs", "dist",
                   "kern", "liga", "rclt", "frac", "numr", "dnom", "rvrn", "ltra", "ltrm"]
# Joiners and selectors only shape emoji, which are pictures.
NOT_DRAWN = {"\u200d", "\ufe0f", "\ufe0e", "\n", "\t", "\r"}
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def characters(folders):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for text in game_texts(folders):
        chars.update(c for c in text if ord(c) > 0x7F)
    # The ellipsis and the full-width space are added by the text layout itself.
    chars.update("…\u3000")
    return "".join(sorted(chars))


def shown_texts(content, source):
    """(where, text) of every string the content's files hold and every string literal of the code."""
    def strings(value):
        if isinstance(value, str):
            yield value
        elif isinstance(value, dict):
            for k, v in value.items():
                yield from strings(k)
                yield from strings(v)
        elif isinstance(value, list):
            for v in value:
                yield from strings(v)

    for root, _, files in os.walk(content):
        for name in sorted(files):
            path = os.path.join(root, name)
            if name.endswith(".json"):
                with open(path, encoding="utf-8") as f:
                    for text in strings(json.load(f)):
                        yield path, text
    for root, _, files in os.walk(source):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="ignore") as f:
                    for line in f:
                        for literal in STRING.findall(line):
                            yield path, literal


def font_characters(font):
    """The code points the font maps, read by Debian's fonttools (the python that runs pyftsubset)."""
    with open(shutil.which("pyftsubset"), encoding="utf-8") as f:
        python = f.readline()[2:].strip()
    program = ("import sys, json; from fontTools.ttLib import TTFont; "
               "print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))")
    return set(json.loads(subprocess.run([python, "-c", program, font], check=True,
                                         capture_output=True, text=True).stdout))


def missing_characters(font, content, source):
    """'file: character' for every character shown as text that the font lacks."""
    have = font_characters(font)
    emoji_dir = os.path.join(content, "emoji")
    names = {n[:-4] for n in os.listdir(emoji_dir) if n.endswith(".svg")} if os.path.isdir(emoji_dir) else set()
    missing = set()
    for where, text in shown_texts(content, source):
        plain, last = [], 0
        for start, end, _ in emoji_spans(text, names):
            plain.append(text[last:start])
            last = end
        plain.append(text[last:])
        for c in "".join(plain):
            if c not in NOT_DRAWN and ord(c) >= 0x20 and ord(c) not in have:
                missing.add("%s: %s (U+%04X)" % (where, c, ord(c)))
    return sorted(missing)


def subset(font, out, text_file, extra):
    # Debian's fonttools, whatever python runs this script.
    command = ["pyftsubset", font, "--text-file=" + text_file, "--output-file=" + out] + extra
    subprocess.run(command, check=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(characters(sys.argv[2:]))
        text_file = f.name
    try:
        subset(TEXT_FONT, os.path.join(out_dir, "text.otf"), text_file,
               ["--font-number=0", "--layout-features=" + ",".join(LAYOUT_FEATURES), "--no-hinting",
                "--desubroutinize"])
    finally:
        os.unlink(text_file)
    content, source = sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else sys.argv[2]
    missing = missing_characters(os.path.join(out_dir, "text.otf"), content, source)
    if missing:
        os.unlink(os.path.join(out_dir, "text.otf"))
        sys.exit("web-fonts: the text font has no glyph for what the game shows here:\n  " + "\n  ".join(missing))


if __name__ == "__main__":
    main()
