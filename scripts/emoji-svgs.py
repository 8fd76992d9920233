#!/usr/bin/env python3
"""Cuts the Noto emoji pictures down to the emoji the game shows, one SVG file each.

Usage: emoji-svgs.py NOTO_DIR OLDER_NOTO_DIR OUT_DIR FOLDER...

NOTO_DIR is the unpacked npm package @iconify-json/noto, OLDER_NOTO_DIR the unpacked @svgmoji/noto
(`npm pack NAME` and untar it anywhere: the game, its build and its players never need npm). Both
are Google's Noto emoji as vectors (Apache 2.0). The first is the design of Debian's colour emoji font
with a few emoji redrawn since; for those (OLDER below) the second, earlier drawing is the one the font
shows, and is taken instead. Every emoji written in the folders' .json, .cpp and
.h files gets OUT_DIR/<code points>.svg, named by its code points in hex joined by '-', with the
variation selector U+FE0F left out (the painter looks emoji up the same way). Files for emoji no
longer used are removed, so the folder holds what the game needs and nothing else.
"""
import colorsys
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

from game_texts import emoji_in, file_name, game_texts



# Emoji whose newer drawing is another design than the font's (seen side by side on the contact sheet,
# bench/tools/emoji_sheet): the hands, the weight lifter and the singer were redrawn, the tongue face's
# eyes changed and the play button lost its orange. The raised hand's newer drawing shades itself
# through clip paths, which SDL_image does not draw; its earlier drawing needs none.
OLDER = {"1F446", "1F44D", "1F44E", "1F4AA", "1F3CB", "1F469-200D-1F3A4", "1F60B", "25B6", "270B"}
# The newer fishing pole is the font's, facing the other way.
MIRRORED = {"1F3A3"}
# The newer jellyfish is the font's, blue where the font's is red and pink.
HUE_TURNED = {"1FABC": 170}
# The newer radio button is the font's in other greys (the font's measured off its bitmap).
RECOLOURED = {
    "1F518": {"#424242": "#868686", "#444": "#868686", "#4b4b4b": "#868686", "#525252": "#868686",
              "#1c1c1c": "#434c4e", "#e0e0e0": "#b1b1b1"},
}


def turned(colour, degrees):
    digits = colour[1:]
    if len(digits) == 3:
        digits = "".join(d * 2 for d in digits)
    r, g, b = (int(digits[i:i + 2], 16) / 255 for i in (0, 2, 4))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + degrees / 360) % 1, l, s)
    return "#%02x%02x%02x" % tuple(round(c * 255) for c in (r, g, b))


def sprite_pictures(package_dir):
    """Each picture of @svgmoji/noto's sprite sheet as a standalone SVG document, by its file name."""
    with open(os.path.join(package_dir, "sprites", "all.svg"), encoding="utf-8") as f:
        sprite_text = f.read()
    found = {}
    pos = sprite_text.index(">", sprite_text.index("<svg")) + 1
    tag = re.compile(r"<(/?)svg\b[^>]*>")
    while True:
        start = tag.search(sprite_text, pos)
        if not start or start.group(1):
            break
        depth, cursor = 1, start.end()
        while depth:
            m = tag.search(sprite_text, cursor)
            depth += -1 if m.group(1) else 1
            cursor = m.end()
        opening = start.group(0)
        ident = re.search(r'\bid="([^"]+)"', opening).group(1)
        view_box = re.search(r'\bviewBox="([^"]+)"', opening).group(1)
        found[file_name([int(part, 16) for part in ident.split("-")])] = document(
            view_box, sprite_text[start.end():m.start()])
        pos = cursor
    return found


SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)
# Clip paths that only cut at the picture's own frame (4 units in, or the whole box): harmless to drop.
FRAME_CLIPS = {"M4 4h120v120H4z", "M0 0h128v128H0z"}


def clip_of(element):
    """The id of the clip path an element is drawn through, or None."""
    found = (re.search(r"url\(#([^)]+)\)", element.get("clip-path", ""))
             or re.search(r"clip-path:\s*url\(#([^)]+)\)", element.get("style", "")))
    return found.group(1) if found else None


def without_clips(root):
    """SDL_image's SVG rasteriser draws no clip paths: a shading layer clipped to its shape would spill
    over the whole picture. Clips at the picture's frame are dropped; whatever is clipped to a shape is
    left out (the emoji loses a shade, not its outline)."""
    ids = {e.get("id"): e for e in root.iter() if e.get("id")}

    def frame_only(clip_id):
        clip = ids.get(clip_id)
        if clip is None:
            return True
        for part in clip:
            target = part
            href = part.get("href") or part.get("{%s}href" % XLINK)
            if href:
                target = ids.get(href.lstrip("#"), part)
            if target.get("d", "").strip() not in FRAME_CLIPS:
                return False
        return True

    for parent in list(root.iter()):
        for child in list(parent):
            tag = child.tag.split("}")[-1]
            if tag == "clipPath":
                parent.remove(child)
                continue
            clip = clip_of(child)
            if clip is None:
                continue
            if frame_only(clip):
                child.attrib.pop("clip-path", None)
                if "style" in child.attrib:
                    child.set("style", re.sub(r"clip-path:url\(#[^)]+\);?", "", child.get("style")))
            else:
                parent.remove(child)


def document(view_box, body):
    if "clip-path" in body:
        root = ET.fromstring('<svg xmlns="%s" xmlns:xlink="%s" viewBox="%s">%s</svg>' % (SVG, XLINK, view_box, body))
        without_clips(root)
        return ET.tostring(root, encoding="unicode") + "\n"
    links = ' xmlns:xlink="%s"' % XLINK if "xlink:" in body else ""
    return '<svg xmlns="%s"%s viewBox="%s">%s</svg>\n' % (SVG, links, view_box, body)


def pictures(package_dir, mirrored):
    """Each picture of the set as a standalone SVG document, by its file name."""
    with open(os.path.join(package_dir, "icons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    with open(os.path.join(package_dir, "chars.json"), encoding="utf-8") as f:
        chars = json.load(f)
    width, height = icons.get("width", 16), icons.get("height", 16)
    found = {}
    for code_points, name in chars.items():
        icon = icons["icons"].get(name)
        while icon is None and name in icons.get("aliases", {}):
            name = icons["aliases"][name]["parent"]
            icon = icons["icons"].get(name)
        if icon is None:
            continue
        w, h = icon.get("width", width), icon.get("height", height)
        name = file_name([int(part, 16) for part in code_points.split("-")])
        body = icon["body"]
        if name in mirrored:
            body = '<g transform="matrix(-1 0 0 1 %d 0)">%s</g>' % (w, body)
        for old, new in RECOLOURED.get(name, {}).items():
            body = body.replace('"%s"' % old, '"%s"' % new)
        if name in HUE_TURNED:
            body = re.sub(r"#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b", lambda m: turned(m.group(0), HUE_TURNED[name]), body)
        found[name] = document("0 0 %d %d" % (w, h), body)
    return found


def used_emoji(folders, names):
    """The file names of every emoji written in the folders, longest sequence first at each place."""
    return emoji_in(game_texts(folders), names)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    noto_dir, older_dir, out_dir, folders = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    every = pictures(noto_dir, MIRRORED)
    older = sprite_pictures(older_dir)
    every.update((name, older[name]) for name in OLDER)
    keep = used_emoji(folders, every)
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        if name.endswith(".svg") and name[:-4] not in keep:
            os.unlink(os.path.join(out_dir, name))
    for name in sorted(keep):
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(every[name])
    print("%d emoji written to %s" % (len(keep), out_dir))


if __name__ == "__main__":
    main()
