"""The texts the game can show: every .json, .cpp and .h file under the folders given (the content and
the few texts written in the code), read whole. Shared by web-fonts.py, emoji-svgs.py and web-content.py;
emoji_in finds the emoji written in texts."""
import os

EMOJI_PRESENTATION = 0xFE0F
KEYCAP = 0x20E3
# Below the pictograph planes only these show as emoji without U+FE0F (as the text layout has them);
# the rest of that block (arrows, the sun, the telephone ...) is text that the Japanese font draws.
BMP_EMOJI = [
    (0x231A, 0x231B), (0x23E9, 0x23EC), (0x23F0, 0x23F0), (0x23F3, 0x23F3), (0x25FD, 0x25FE),
    (0x2614, 0x2615), (0x2648, 0x2653), (0x267F, 0x267F), (0x2693, 0x2693), (0x26A1, 0x26A1),
    (0x26AA, 0x26AB), (0x26BD, 0x26BE), (0x26C4, 0x26C5), (0x26CE, 0x26CE), (0x26D4, 0x26D4),
    (0x26EA, 0x26EA), (0x26F2, 0x26F3), (0x26F5, 0x26F5), (0x26FA, 0x26FA), (0x26FD, 0x26FD),
    (0x2705, 0x2705), (0x270A, 0x270B), (0x2728, 0x2728), (0x274C, 0x274C), (0x274E, 0x274E),
    (0x2753, 0x2755), (0x2757, 0x2757), (0x2795, 0x2797), (0x27B0, 0x27B0), (0x27BF, 0x27BF),
    (0x2B1B, 0x2B1C), (0x2B50, 0x2B50), (0x2B55, 0x2B55),
]
LONGEST_SEQUENCE = 12  # code points of the longest joined sequence the set has


def game_texts(folders):
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if name.endswith((".json", ".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                        yield f.read()


def file_name(code_points):
    """An emoji's picture name: its code points in hex joined by '-', the variation selector left out."""
    return "-".join("%04X" % c for c in code_points if c != EMOJI_PRESENTATION)


def shows_as_emoji(code_points):
    first = code_points[0]
    if EMOJI_PRESENTATION in code_points or KEYCAP in code_points or first >= 0x1F000:
        return True
    return any(low <= first <= high for low, high in BMP_EMOJI)


def emoji_spans(text, names):
    """(start, end, picture name) of every emoji in the text whose picture is among `names`, the
    longest sequence first at each place."""
    i = 0
    while i < len(text):
        step = 1
        for length in range(min(LONGEST_SEQUENCE, len(text) - i), 0, -1):
            code_points = [ord(c) for c in text[i:i + length]]
            candidate = file_name(code_points)
            if candidate in names and shows_as_emoji(code_points):
                yield i, i + length, candidate
                step = length
                break
        i += step


def emoji_in(texts, names):
    """The picture names of every emoji written in the texts."""
    return {name for text in texts for _, _, name in emoji_spans(text, names)}
