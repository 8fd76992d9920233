#!/usr/bin/env python3
"""Lays out the browser's page from the linked game: content-hashed file names, the page, its web app
manifest, its icons and its service worker.

Usage: web-page.py LINKED_DIR PAGE_DIR TEMPLATE_DIR ICON_DIR

LINKED_DIR holds what the linker made (pomrit.js, pomrit.wasm, pomrit.data) and the content fetched after
the title (pomrit.more, from web-content.py). Each goes to PAGE_DIR as
pomrit.HASH.EXT, so that a host may let browsers keep it for good: a new build has new names. The page
(index.html), the manifest, the icons (icon-SIZE.png from ICON_DIR, drawn by the game itself) and the
service worker (sw.js) keep their names and are what a host must send afresh. Beside every file worth
compressing lie FILE.br (Debian's brotli, at its best) and FILE.gz, for a host to send as they are.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

LINKED = ["pomrit.js", "pomrit.wasm", "pomrit.data", "pomrit.more"]
ICON_SIZES = [180, 192, 512]
SKY = "#bfe3f5"  # the title's sky, the loading screen's background


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    linked_dir, page_dir, template_dir, icon_dir = sys.argv[1:]
    os.makedirs(page_dir, exist_ok=True)
    keep = set()
    files, sizes = {}, {}
    for name in LINKED:
        with open(os.path.join(linked_dir, name), "rb") as f:
            data = f.read()
        stem, ext = name.split(".", 1)
        hashed = f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ext}"
        files[name] = hashed
        sizes[name] = len(data)
        keep.add(hashed)
        target = os.path.join(page_dir, hashed)
        if not os.path.exists(target):
            shutil.copyfile(os.path.join(linked_dir, name), target)
    for size in ICON_SIZES:
        name = f"icon-{size}.png"
        shutil.copyfile(os.path.join(icon_dir, name), os.path.join(page_dir, name))
        keep.add(name)

    with open(os.path.join(template_dir, "index.html"), encoding="utf-8") as f:
        page = f.read().replace("@FILES@", json.dumps(files)).replace("@SIZES@", json.dumps(sizes))
    manifest = {
        "name": "ポムリット -脱出ゲーム-",
        "short_name": "ポムリット",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": SKY,
        "theme_color": SKY,
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                  for s in ICON_SIZES if s != 180],
    }
    manifest_text = json.dumps(manifest, ensure_ascii=False, indent=1) + "\n"
    # What the page itself asks for, offline too. The home screen's icons (180 and 512 pixels) are
    # fetched by the browser only as the page is installed, online: kept out, they spare a phone's
    # first visit 43 KB.
    precache = ["./", "manifest.webmanifest", "icon-192.png"] + sorted(files.values())
    build = hashlib.sha256((page + manifest_text).encode("utf-8")).hexdigest()[:12]
    with open(os.path.join(template_dir, "sw.js"), encoding="utf-8") as f:
        worker = f.read().replace("@BUILD@", build).replace("@PRECACHE@", json.dumps(precache))
    for name, text in [("index.html", page), ("manifest.webmanifest", manifest_text), ("sw.js", worker)]:
        with open(os.path.join(page_dir, name), "w", encoding="utf-8") as f:
            f.write(text)
        keep.add(name)
    for name in sorted(keep):
        if name.endswith(".png"):
            continue  # compressed already
        path = os.path.join(page_dir, name)
        if not os.path.exists(path + ".gz") or os.path.getmtime(path + ".gz") < os.path.getmtime(path):
            with open(path, "rb") as f, open(path + ".gz", "wb") as raw:
                with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as out:
                    out.write(f.read())
            subprocess.run(["brotli", "--best", "--force", "--output=" + path + ".br", path], check=True)
        keep.update([name + ".gz", name + ".br"])
    # Files of older builds are of no use to a page that no longer names them.
    for name in os.listdir(page_dir):
        if name not in keep:
            os.remove(os.path.join(page_dir, name))


if __name__ == "__main__":
    main()
