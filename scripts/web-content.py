#!/usr/bin/env python3
"""Splits the game's content in two downloads for the browser: what the title needs, packed beside the
code by the linker, and the rest, which the page fetches once the title is on screen.

Usage: web-content.py CONTENT_DIR FONTS_DIR SOURCE_DIR FIRST_DIR MORE_FILE

FIRST_DIR is made afresh with content/ (game.json, the texts, every sound recipe, the first scene and
the prefabs it includes, and the pictures and emoji those show or their words name) and fonts/ (what
FONTS_DIR holds). MORE_FILE is a content pack (engine/content/content_pack.h) of every other content
file, paths relative to the content folder. SOURCE_DIR is the game's code: emoji its texts name go first.
"""
import json
import os
import re
import shutil
import sys

from game_texts import emoji_in

SPRITE = re.compile(r'"svg:([^"]+)"')
KEY = re.compile(r'"key"\s*:\s*"([^"]*)"')
# Read in the page's first download whatever the scene: the words of both languages and the sounds,
# which the game makes as it starts.
ALWAYS = ("game.json", "text", "sounds")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def first_files(content):
    game = json.loads(read(os.path.join(content, "game.json")))
    files = set()
    for top in ALWAYS:
        path = os.path.join(content, top)
        if os.path.isfile(path):
            files.add(top)
        for root, _, names in os.walk(path):
            files.update(os.path.relpath(os.path.join(root, n), content) for n in names)
    # The first scene and, through its includes, the prefabs it is made of.
    shown = []
    todo = ["scenes/" + game["firstScene"] + ".json"]
    while todo:
        name = todo.pop()
        if name in files:
            continue
        files.add(name)
        shown.append(name)
        text = read(os.path.join(content, name))
        todo += ["prefabs/" + p + ".json" for p in re.findall(r'"include"\s*:\s*"([^"]+)"', text)]
    return files, ["game.json"] + shown


def pictures(content, shown, source):
    """The art and emoji files the first scene shows: named by its files, by the words of the keys they
    name, by the words no scene names (the code's own: notices, the wait for the rest) or by the code."""
    names = {n[:-4] for n in os.listdir(os.path.join(content, "emoji")) if n.endswith(".svg")}
    texts = [read(os.path.join(content, n)) for n in shown]
    tables = [json.loads(read(os.path.join(content, "text", t)))
              for t in sorted(os.listdir(os.path.join(content, "text"))) if t.endswith(".json")]
    named_anywhere = set()
    for folder in ("scenes", "prefabs"):
        for n in os.listdir(os.path.join(content, folder)):
            named_anywhere.update(KEY.findall(read(os.path.join(content, folder, n))))
    keys = set(k for t in texts for k in KEY.findall(t))
    for table in tables:
        texts += [words for key, words in table.items() if key in keys or key not in named_anywhere]
    for root, _, files in os.walk(source):
        texts += [read(os.path.join(root, n)) for n in files if n.endswith((".cpp", ".h"))]
    found = {"emoji/" + e + ".svg" for e in emoji_in(texts, names)}
    for text in texts:
        found.update(SPRITE.findall(text))
    return {f for f in found if os.path.isfile(os.path.join(content, f))}


def pack(content, files, out):
    parts = [b"pomrit-pack 1\n"]
    bodies = []
    for name in files:
        with open(os.path.join(content, name), "rb") as f:
            body = f.read()
        parts.append(b"%d %s\n" % (len(body), name.replace(os.sep, "/").encode("utf-8")))
        bodies.append(body)
    parts.append(b"\n")
    with open(out, "wb") as f:
        f.write(b"".join(parts + bodies))


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    content, fonts, source, first_dir, more_file = sys.argv[1:]
    first, shown = first_files(content)
    first |= pictures(content, shown, source)
    every = set()
    for root, _, names in os.walk(content):
        every.update(os.path.relpath(os.path.join(root, n), content) for n in names)
    shutil.rmtree(first_dir, ignore_errors=True)
    for name in sorted(first):
        os.makedirs(os.path.dirname(os.path.join(first_dir, "content", name)), exist_ok=True)
        shutil.copyfile(os.path.join(content, name), os.path.join(first_dir, "content", name))
    shutil.copytree(fonts, os.path.join(first_dir, "fonts"))
    os.makedirs(os.path.dirname(os.path.abspath(more_file)), exist_ok=True)
    pack(content, sorted(every - first), more_file)
    print("web-content: %d files first, %d after the title" % (len(first), len(every - first)))


if __name__ == "__main__":
    main()
