"""The texts the game can show: every .json, .cpp and .h file under the folders given (the content and
the few texts written in the code), read whole. Shared by web-fonts.py and emoji-svgs.py."""
import os


def game_texts(folders):
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if name.endswith((".json", ".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                        yield f.read()
