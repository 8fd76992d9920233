#!/usr/bin/env python3
"""Cuts Debian's Noto CJK font down to the characters the game can show.

Usage: web-fonts.py OUT_DIR FOLDER...   (writes OUT_DIR/text.otf)

Every character outside ASCII in the folders' .json, .cpp and .h files is kept, with all of printable
ASCII; the text comes from the content and the few texts written in the code. Emoji are pictures of
the content (content/emoji), not a font.
"""
import os
import subprocess
import sys
import tempfile

from game_texts import game_texts

TEXT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"


def characters(folders):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for text in game_texts(folders):
        chars.update(c for c in text if ord(c) > 0x7F)
    # The ellipsis and the full-width space are added by the text layout itself.
    chars.update("…\u3000")
    return "".join(sorted(chars))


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
               ["--font-number=0", "--layout-features=*", "--no-hinting", "--desubroutinize"])
    finally:
        os.unlink(text_file)


if __name__ == "__main__":
    main()
