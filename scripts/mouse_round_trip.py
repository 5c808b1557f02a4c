#!/usr/bin/env python3
"""The menus with a real pointer: under Xvfb, xdotool moves and clicks the X pointer through
main menu -> garage -> back -> PLAY -> select car and robot -> NEXT -> "Gameplay" -> pause ->
HOME -> "MainMenu" (the level's objective pop-up is closed with its OK first), with a screenshot after each step (read from Xvfb's frame buffer file).

    python3 scripts/mouse_round_trip.py [--exe build/release/steel-patrol] [--out mouse-run]

The game runs from an empty persistent folder; the only automation is the quit 8 s after the
menu's second activation (auto.quitOn), so its dump shows where the pointer got it. Exits 0
when the dump shows "MainMenu" again after a level was played. Real time and a shared
machine: the waits are generous, and this is a run for people, not a test for CI.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WIDTH, HEIGHT = 1280, 720

# (step name, x, y, seconds to wait after the click): window pixels, from the menu's layout.
ROUTE = [
    ("garage", 810, 678, 2.0),           # bottom bar 3: the garage
    ("garage-back", 100, 480, 2.0),       # the garage's BACK
    ("play", 140, 200, 2.5),              # PLAY: the character screen
    ("car-selected", 310, 520, 1.5),      # the car turntable's SELECT
    ("robot-selected", 970, 520, 1.5),    # the robot turntable's SELECT
    ("gameplay", 1070, 520, 20.0),        # NEXT: "Gameplay" loads
    ("objective-ok", 640, 440, 2.0),      # the objective pop-up's OK
    ("paused", 50, 105, 2.0),             # the HUD's pause button
    ("main-menu", 640, 480, 5.0),         # the pause screen's HOME
]


def xwd_to_png(xwd_path, png_path):
    """Xvfb's -fbdir file is an XWD image: a big-endian header, a colour map, then rows."""
    with open(xwd_path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise ValueError("expected 32 bits a pixel, found %d" % bits_per_pixel)
    start = header_size + ncolors * 12
    rows = bytearray()
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rows.append(0)  # no filter
        if byte_order == 0:  # least significant byte first: B, G, R, X
            px = bytearray(width * 3)
            px[0::3], px[1::3], px[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            px = bytearray(width * 3)
            px[0::3], px[1::3], px[2::3] = line[1::4], line[2::4], line[3::4]
        rows += px

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(png_path, "wb") as f:
        f.write(png)


def free_display():
    for n in range(90, 200):
        if not os.path.exists("/tmp/.X%d-lock" % n):
            return n
    raise RuntimeError("no free X display number")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", default="build/release/steel-patrol")
    ap.add_argument("--out", default="mouse-run")
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("%s is not installed (scripts/install-deps.sh installs it)" % tool)
            return 1
    os.makedirs(args.out, exist_ok=True)
    fbdir = tempfile.mkdtemp(prefix="fb-")
    saves = tempfile.mkdtemp(prefix="saves-")
    display = free_display()
    server = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                               "-fbdir", fbdir, "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=":%d" % display)
    game = None
    try:
        time.sleep(1.0)
        dump = os.path.join(args.out, "dump.json")
        with open(os.path.join(args.out, "game.log"), "w") as log:
            game = subprocess.Popen([args.exe, "--persistent-dir", saves, "--seed", "1",
                                     "--set", "auto.quitOn=scene:MainMenu#2+8",
                                     "--seconds", "240", "--dump-state", dump],
                                    env=env, stdout=log, stderr=subprocess.STDOUT)
        frame = os.path.join(fbdir, "Xvfb_screen0")

        def shot(name):
            xwd_to_png(frame, os.path.join(args.out, name + ".png"))
            print("screenshot", os.path.join(args.out, name + ".png"))

        time.sleep(20.0)  # the splash, the loading, the menu
        shot("00-main-menu")
        for i, (name, x, y, wait) in enumerate(ROUTE, 1):
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=env, check=True)
            time.sleep(0.3)
            subprocess.run(["xdotool", "click", "1"], env=env, check=True)
            print("click", name, x, y)
            time.sleep(wait)
            if game.poll() is None:
                shot("%02d-%s" % (i, name))
        status = game.wait(timeout=60)
        print("game exit status", status)
        with open(dump) as f:
            d = json.load(f)
        played = "forms" in d  # kept from the first "Gameplay"
        print("activeScene", d.get("activeScene"), "| a level was played:", played)
        return 0 if status == 0 and d.get("activeScene") == "MainMenu" and played else 1
    finally:
        if game and game.poll() is None:
            game.terminate()
        server.terminate()
        server.wait()
        shutil.rmtree(fbdir, ignore_errors=True)
        shutil.rmtree(saves, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
