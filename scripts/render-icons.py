#!/usr/bin/python3
"""Renders the game's icon from its own police car and robot models and writes it at 64, 128
and 256 pixels into packaging/icons/ (checked in; run again after the models change).

The game draws the forms showroom's "icon" view on a key colour under Xvfb; the key colour
becomes transparent, the picture is cropped to the models and scaled down.

  /usr/bin/python3 scripts/render-icons.py [build/release/steel-patrol]
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = (64, 128, 256)
RENDER = 768  # rendered larger than the largest icon, so scaling smooths the edges
MARGIN = 0.04  # of the icon's side, left clear all round


def render(exe, out):
    with tempfile.TemporaryDirectory() as saves:
        subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", exe, "--scene", "forms-showroom",
             "--set", "showroom.view=icon", "--window", f"{RENDER}x{RENDER}", "--screenshot",
             out, "--frames", "30", "--persistent-dir", saves, "--log-level", "warning"],
            check=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))


def keyed(path):
    img = Image.open(path).convert("RGBA")
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, _ = px[x, y]
            if r > 235 and g < 20 and b > 235:  # the icon view's key colour, (1, 0, 1)
                px[x, y] = (0, 0, 0, 0)
    return img


def squared(img):
    box = img.getbbox()
    if not box:
        sys.exit("render-icons: the picture is empty")
    img = img.crop(box)
    side = int(max(img.size) * (1 + 2 * MARGIN))
    out = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    out.paste(img, ((side - img.width) // 2, (side - img.height) // 2))
    return out


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/steel-patrol")
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "icon.png")
        render(exe, shot)
        icon = squared(keyed(shot))
    for size in SIZES:
        folder = os.path.join(ROOT, "packaging", "icons", f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "steel-patrol.png")
        icon.resize((size, size), Image.LANCZOS).save(path, optimize=True)
        print(path)


if __name__ == "__main__":
    main()
