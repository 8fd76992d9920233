#!/usr/bin/env python3
"""Cuts Debian's Noto CJK and colour emoji fonts down to the characters the game can show.

Usage: web-fonts.py OUT_DIR FOLDER...   (writes OUT_DIR/text.otf and OUT_DIR/emoji.ttf)

Every character outside ASCII in the folders' .json, .cpp and .h files is kept, with all of printable
ASCII; the text comes from the content and the few texts written in the code. The emoji font keeps its
layout rules so that sequences (a flag, a skin tone) still join.
"""
import os
import subprocess
import sys
import tempfile

TEXT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


def characters(folders):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.endswith((".json", ".cpp", ".h")):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F)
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
        subset(EMOJI_FONT, os.path.join(out_dir, "emoji.ttf"), text_file, ["--layout-features=*"])
    finally:
        os.unlink(text_file)


if __name__ == "__main__":
    main()
