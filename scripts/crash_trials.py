#!/usr/bin/env python3
"""kill -9 trials of the saved files and of the promotion download.

saves:    save-storm writes the game state, the coins-and-gems file and the preferences in
          rounds on a fresh folder and is killed after a seeded random 1-300 ms. Each file must
          exist once first committed, read with the game's strict readers (save-storm --check)
          and with independent ones (plistlib, json, a 54-byte record check), and hold the value
          of the last round reported for it or of the next one. Every tenth trial the game
          itself starts on the folder: the menu comes, no ".corrupt" file appears and no
          temporary file remains.
download: the game is killed during a promotion download served on loopback (a set of
          pictures); after the next start's run the folder holds the complete set.
garage:   the game itself runs tests/crash/garage_storm.json (the garage's buy-or-equip over
          and over from a prepared game state of 40,000 money: the cars bought one by one in
          catalog order, then equipped back and forth) and is killed a seeded random 0-300 ms
          after the garage opens. The game state must read with the strict and the independent
          readers and be one the garage could have saved (the cars owned in catalog order, the
          money plus their prices 40,000, an owned car equipped); the other files must read
          too. Every fourth trial the game starts on the folder
          again: the menu comes with the same money and car, no ".corrupt" or temporary file.
copies:   two copies on one folder (a double click): the first runs the garage storm; a seeded
          random 0-300 ms after the garage opens a second copy starts on the same folder (by
          turns the same script, which would copy its prepared saves in, and a plain start). The
          second must exit 1 within 10 s with the one line naming the folder and nothing else;
          the first is then stopped with SIGTERM (its quit path saves) and its game state must
          be one the garage saves with at least one car bought, and a third start reaches the
          menu with that same state (the kernel dropped the first copy's lock).

  crash_trials.py [--saves N] [--downloads N] [--garage N] [--copies N] [--seed S]
                  [--build build/release]
Prints one line per failure and a summary; exits 1 on any failure.
"""
import argparse
import http.server
import io
import json
import os
import plistlib
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
SHIPPED_MONEY = 2000
PACKAGE = "com.steelpatrol.game"
PICTURES = 200


def record_value(record):
    """The Int32 of one 54-byte boxed record, or None: checked field by field."""
    if len(record) != 54:
        return None
    head = b"\x00" + struct.pack("<iiii", 1, -1, 1, 0)
    cls = (b"\x04" + struct.pack("<i", 1) + b"\x0cSystem.Int32" + struct.pack("<i", 1) +
           b"\x07m_value\x00\x08")
    if record[:17] != head or record[17:49] != cls or record[53:] != b"\x0b":
        return None
    return struct.unpack("<i", record[49:53])[0]


def independent_read(folder):
    """Values as an outside reader sees them: {file: int or 'missing' or 'bad ...'}."""
    out = {}
    path = os.path.join(folder, "GameStateData.plist")
    if not os.path.exists(path):
        out["GameStateData.plist"] = "missing"
    else:
        try:
            with open(path, "rb") as f:
                out["GameStateData.plist"] = plistlib.load(f)["money"] - SHIPPED_MONEY
        except Exception as e:  # noqa: BLE001 - any failure is a torn file
            out["GameStateData.plist"] = "bad " + str(e)
    path = os.path.join(folder, "GlobalDataFile.file")
    if not os.path.exists(path):
        out["GlobalDataFile.file"] = "missing"
    else:
        data = open(path, "rb").read()
        coins, gems = record_value(data[:54]), record_value(data[54:])
        if len(data) != 108 or coins is None or gems is None or coins != gems:
            out["GlobalDataFile.file"] = "bad %d bytes" % len(data)
        else:
            out["GlobalDataFile.file"] = coins
    path = os.path.join(folder, "prefs.json")
    if not os.path.exists(path):
        out["prefs.json"] = "missing"
    else:
        try:
            out["prefs.json"] = json.load(open(path)).get("storm", {"int": 0})["int"]
        except Exception as e:  # noqa: BLE001
            out["prefs.json"] = "bad " + str(e)
    return out


def strict_read(build, folder):
    run = subprocess.run([os.path.join(build, "save-storm"), "--check", DATA, folder],
                         capture_output=True, text=True)
    out = {}
    for line in run.stdout.splitlines():
        name, status, *value = line.split(" ", 2)
        out[name] = int(value[0]) if status == "ok" else (
            "missing" if status == "missing" else "bad " + " ".join(value))
    return out


def leftovers(folder):
    found = []
    for dirpath, dirnames, filenames in os.walk(folder):
        for n in filenames + dirnames:
            if ".corrupt" in n or ".tmp." in n or n.startswith(".unpack-"):
                found.append(os.path.relpath(os.path.join(dirpath, n), folder))
    return found


def game_reaches_menu(build, folder):
    """The game started on the folder: the menu comes, nothing ".corrupt" or temporary is left."""
    run = subprocess.run([os.path.join(build, "steel-patrol"), "--headless", "--persistent-dir",
                          folder, "--until-scene", "MainMenu"], capture_output=True, text=True)
    failures = [] if run.returncode == 0 else ["the game on the folder exited %d" % run.returncode]
    return failures + ["after the game's run: %s" % n for n in leftovers(folder)]


def save_trial(build, i, rng, work):
    folder = os.path.join(work, "saves-%d" % i)
    os.makedirs(folder)
    delay = rng.randint(1, 300) / 1000.0
    proc = subprocess.Popen([os.path.join(build, "save-storm"), DATA, folder],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    proc.send_signal(signal.SIGKILL)
    out, _ = proc.communicate()
    last = {}
    for line in out.decode(errors="replace").splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "committed":
            last[parts[1]] = int(parts[2])
    failures = []
    for reader, values in (("strict", strict_read(build, folder)),
                           ("independent", independent_read(folder))):
        for name in ("GameStateData.plist", "GlobalDataFile.file", "prefs.json"):
            v = values.get(name, "missing")
            committed = last.get(name)
            if isinstance(v, str) and v.startswith("bad"):
                failures.append("%s: %s reader: %s" % (name, reader, v))
            elif v == "missing":
                # The game state exists from the first copy on; the others from their first round.
                if committed is not None:
                    failures.append("%s: missing after round %d was committed" % (name, committed))
            else:
                base = committed or 0
                if v not in (base, base + 1):
                    failures.append("%s: %s reader holds %d, last committed %s" %
                                    (name, reader, v, committed))
    if i % 10 == 0:
        failures += game_reaches_menu(build, folder)
    return failures, delay, last


class Package(http.server.BaseHTTPRequestHandler):
    body = b""

    def do_GET(self):  # noqa: N802 - the server's name
        if self.path != "/%s.zip" % PACKAGE:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(self.body)))
        self.end_headers()
        # In pieces with short pauses, so a kill can land inside the transfer too.
        for at in range(0, len(self.body), 64 * 1024):
            try:
                self.wfile.write(self.body[at:at + 64 * 1024])
            except (BrokenPipeError, ConnectionResetError):
                return
            time.sleep(0.002)

    def log_message(self, *args):
        pass


def package_bytes():
    buf = io.BytesIO()
    png = open(os.path.join(ROOT, "fuzz", "corpus", "picture", "8x8.png"), "rb").read()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        for k in range(PICTURES):
            # Distinct bytes per picture; padded so the set takes some time to write.
            z.writestr("com.maker.app%03d.png" % k, png + bytes([k % 256]) * 20000)
    return buf.getvalue()


def set_state(folder):
    plugin = os.path.join(folder, "CP Plugin")
    if not os.path.isdir(plugin):
        return 0, False
    names = os.listdir(plugin)
    return len([n for n in names if n.endswith(".png")]), (PACKAGE + ".zip") in names


def download_trial(build, i, rng, work, address):
    folder = os.path.join(work, "download-%d" % i)
    os.makedirs(folder)
    game = [os.path.join(build, "steel-patrol"), "--headless", "--persistent-dir", folder,
            "--set", "crosspromo.serverAddress=" + address]
    delay = rng.randint(1, 600) / 1000.0  # the download and publish fall inside it
    proc = subprocess.Popen(game + ["--seconds", "3600"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(delay)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    killed_with = set_state(folder) + (any(".unpack-" in n for n in leftovers(folder)),)
    failures = []
    pictures, zip_there, _ = killed_with
    if zip_there and pictures != PICTURES:
        failures.append("killed: the zip is there with %d of %d pictures" % (pictures, PICTURES))
    # The next start: it sweeps what the kill left and downloads again. Headless frames run as
    # fast as they can while the transfer takes real time, so the run is watched until the set
    # is there (or 30 s pass) and then ended.
    proc = subprocess.Popen(game + ["--seconds", "3600"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    until = time.time() + 30
    while time.time() < until and proc.poll() is None and set_state(folder) != (PICTURES, True):
        time.sleep(0.02)
    exited = proc.poll()
    time.sleep(0.3)  # the staging folder goes just after the zip arrives
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    pictures, zip_there = set_state(folder)
    if exited is not None:
        failures.append("the next start exited %d before the set was there" % exited)
    if pictures != PICTURES or not zip_there:
        failures.append("after the next start: %d of %d pictures, zip %s" %
                        (pictures, PICTURES, "there" if zip_there else "missing"))
    for n in leftovers(folder):
        if ".unpack-" in n or ".corrupt" in n or n.startswith("CP Plugin/"):
            failures.append("after the next start: %s" % n)
    return failures, delay, killed_with


GARAGE_SCRIPT = os.path.join(ROOT, "tests", "crash", "garage_storm.json")
GARAGE_OPEN = b"GarageMenuCanvas/BottomBar/Button3"
GARAGE_MONEY = 40000  # tests/crash/garage_storm_saves: enough for every car


def car_prices():
    with open(os.path.join(DATA, "StaticData.plist"), "rb") as f:
        return {c["key"]: c["price"] for c in plistlib.load(f)["Cars"]["allCars"]}


def garage_state(folder):
    """(money, equipped, bought) of the game state as plistlib reads it, or a text on failure."""
    try:
        with open(os.path.join(folder, "GameStateData.plist"), "rb") as f:
            t = plistlib.load(f)
        return t["money"], t["equippedCar"], sorted(t["isBought"])
    except Exception as e:  # noqa: BLE001 - any failure is a torn file
        return "bad " + str(e)


def garage_failures(build, folder, reached):
    failures = []
    for name, v in strict_read(build, folder).items():
        if isinstance(v, str) and v.startswith("bad"):
            failures.append("%s: strict reader: %s" % (name, v))
    independent = independent_read(folder)
    for name in ("GlobalDataFile.file", "prefs.json"):
        v = independent[name]
        if isinstance(v, str) and v.startswith("bad"):
            failures.append("%s: independent reader: %s" % (name, v))
    if not os.path.exists(os.path.join(folder, "GameStateData.plist")):
        if reached:
            failures.append("GameStateData.plist: missing after the garage was open")
        return failures, None
    state = garage_state(folder)
    if isinstance(state, str):
        failures.append("GameStateData.plist: independent reader: " + state)
        return failures, None
    money, equipped, bought = state
    # The cars are bought in catalog order, each paid for in the same write that owns it.
    prices = car_prices()
    cars = [k for k in bought if k.startswith("vehicle_")]
    in_order = cars == ["vehicle_%d" % n for n in range(len(cars))]
    paid = sum(prices.get(k, 0) for k in cars)
    if (not in_order or money + paid != GARAGE_MONEY or equipped not in cars or
            [k for k in bought if not k.startswith("vehicle_")] != ["robot_0"]):
        failures.append("GameStateData.plist: money %s, equipped %s, bought %s: not a state the "
                        "garage saves" % (money, equipped, bought))
    return failures, state


def garage_trial(build, i, rng, work):
    folder = os.path.join(work, "garage-%d" % i)
    os.makedirs(folder)
    delay = rng.randint(0, 300) / 1000.0
    proc = subprocess.Popen([os.path.join(build, "steel-patrol"), "--headless", "--persistent-dir",
                             folder, "--script", GARAGE_SCRIPT, "--seconds", "3600",
                             "--log-level", "info"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    # The kill is timed from the garage's opening, so it lands before, during or among the
    # garage's saves (the buy comes two frames later, then a save every other frame).
    reached = False
    until = time.time() + 60
    while time.time() < until:
        line = proc.stdout.readline()
        if not line:
            break
        if GARAGE_OPEN in line:
            reached = True
            break
    if reached:
        time.sleep(delay)
    proc.send_signal(signal.SIGKILL)
    proc.communicate()
    failures, state = garage_failures(build, folder, reached)
    if not reached:
        failures.append("the garage never opened (exit %s)" % proc.returncode)
    if i % 4 == 0 and not failures:
        failures += game_reaches_menu(build, folder)
        if garage_state(folder) != state:
            failures.append("after the game's run the game state is %s, was %s" %
                            (garage_state(folder), state))
    return failures, delay, state


def copies_trial(build, i, rng, work):
    folder = os.path.join(work, "copies-%d" % i)
    os.makedirs(folder)
    delay = rng.randint(0, 300) / 1000.0
    exe = os.path.join(build, "steel-patrol")
    first = subprocess.Popen([exe, "--headless", "--persistent-dir", folder, "--script",
                              GARAGE_SCRIPT, "--seconds", "3600", "--log-level", "info"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    failures = []
    reached = False
    until = time.time() + 60
    while time.time() < until:
        line = first.stdout.readline()
        if not line:
            break
        if GARAGE_OPEN in line:
            reached = True
            break
    # The rest of the first copy's output is drained so it never blocks on a full pipe.
    drain = threading.Thread(target=first.stdout.read, daemon=True)
    drain.start()
    if not reached:
        failures.append("the garage never opened (exit %s)" % first.poll())
    time.sleep(delay)
    second_args = ["--script", GARAGE_SCRIPT] if i % 2 else ["--until-scene", "MainMenu"]
    try:
        second = subprocess.run([exe, "--headless", "--persistent-dir", folder] + second_args,
                                capture_output=True, text=True, timeout=10)
        expected = ("steel-patrol: the persistent folder %s is in use by another copy\n" % folder)
        if second.returncode != 1 or second.stdout + second.stderr != expected:
            failures.append("second copy (%s): exit %d, said %r" % (
                second_args[0], second.returncode, (second.stdout + second.stderr)[-300:]))
    except subprocess.TimeoutExpired:
        failures.append("second copy (%s) still running after 10 s" % second_args[0])
    if first.poll() is not None:
        failures.append("the first copy ended (exit %s) before it was stopped" % first.returncode)
    first.send_signal(signal.SIGTERM)
    first.wait()
    drain.join(5)
    state = None
    if reached:
        more, state = garage_failures(build, folder, reached)
        failures += more
        if state and len([k for k in state[2] if k.startswith("vehicle_")]) < 2:
            failures.append("no car bought by the first copy: %s" % (state,))
        if not failures:
            failures += game_reaches_menu(build, folder)
            if garage_state(folder) != state:
                failures.append("after a third start the game state is %s, was %s" %
                                (garage_state(folder), state))
    return failures, delay, state


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--saves", type=int, default=200)
    ap.add_argument("--downloads", type=int, default=200)
    ap.add_argument("--garage", type=int, default=200)
    ap.add_argument("--copies", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    a = ap.parse_args()
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="sp-crash-trials-")
    failed = 0
    start = time.time()
    try:
        for i in range(1, a.saves + 1):
            failures, delay, last = save_trial(a.build, i, rng, work)
            for f in failures:
                print("saves trial %d (kill after %.0f ms, last %s): %s" % (i, delay * 1000, last, f))
            failed += bool(failures)
        saves_time = time.time() - start
        Package.body = package_bytes()
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Package)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        address = "http://127.0.0.1:%d" % server.server_address[1]
        kinds = {}
        for i in range(1, a.downloads + 1):
            failures, delay, state = download_trial(a.build, i, rng, work, address)
            kind = "complete" if state[:2] == (PICTURES, True) else (
                "mid-publish" if state[2] else
                "none" if state[0] == 0 else "pictures without zip")
            kinds[kind] = kinds.get(kind, 0) + 1
            for f in failures:
                print("download trial %d (kill after %.0f ms): %s" % (i, delay * 1000, f))
            failed += bool(failures)
        server.shutdown()
        downloads_time = time.time() - start - saves_time
        garage_start = time.time()
        bought = 0
        for i in range(1, a.garage + 1):
            failures, delay, state = garage_trial(a.build, i, rng, work)
            for f in failures:
                print("garage trial %d (kill after %.0f ms): %s" % (i, delay * 1000, f))
            failed += bool(failures)
            bought += len([k for k in state[2] if k.startswith("vehicle_")]) - 1 if state else 0
        garage_time = time.time() - garage_start
        copies_start = time.time()
        for i in range(1, a.copies + 1):
            failures, delay, state = copies_trial(a.build, i, rng, work)
            for f in failures:
                print("copies trial %d (second after %.0f ms): %s" % (i, delay * 1000, f))
            failed += bool(failures)
        print("saves: %d trials in %.0f s; downloads: %d trials in %.0f s, killed with %s; "
              "garage: %d trials in %.0f s, %d cars bought before the kills; copies: %d trials "
              "in %.0f s; failed trials: %d" %
              (a.saves, saves_time, a.downloads, downloads_time, kinds, a.garage, garage_time,
               bought, a.copies, time.time() - copies_start, failed))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
