#!/usr/bin/env python3
"""Writes data/city/city.json: a 12 x 12 grid of city blocks with streets between them.

Run by hand when the city's shape should change; the output is committed. The same seed gives
the same city.
"""
import json
import random
import sys

SEED = 15
COLS = ROWS = 12
ROAD = 12.0
SIDEWALK = 3.0
PALETTE = [
    [0.62, 0.66, 0.74], [0.74, 0.64, 0.52], [0.56, 0.6, 0.56], [0.78, 0.74, 0.66],
    [0.5, 0.55, 0.66], [0.7, 0.52, 0.46], [0.82, 0.8, 0.76], [0.46, 0.5, 0.56],
]


def main(out_path):
    rng = random.Random(SEED)
    cols = [float(rng.choice([30, 35, 40, 45, 50])) for _ in range(COLS)]
    rows = [float(rng.choice([30, 35, 40, 45, 50])) for _ in range(ROWS)]
    span_x = ROAD + sum(c + ROAD for c in cols)
    span_z = ROAD + sum(r + ROAD for r in rows)
    min_x, min_z = -span_x / 2, -span_z / 2

    def col_start(c):
        return min_x + ROAD + sum(cols[i] + ROAD for i in range(c))

    def row_start(r):
        return min_z + ROAD + sum(rows[i] + ROAD for i in range(r))

    def street_x(c):  # centre line of the north-south street west of column c
        return col_start(c) - ROAD / 2 if c < COLS else span_x / 2 - ROAD / 2

    def street_z(r):
        return row_start(r) - ROAD / 2 if r < ROWS else span_z / 2 - ROAD / 2

    blocks = []
    for r in range(ROWS):
        for c in range(COLS):
            x0, z0 = col_start(c), row_start(r)
            w, d = cols[c], rows[r]
            roll = rng.random()
            centre = abs(c - COLS / 2 + 0.5) + abs(r - ROWS / 2 + 0.5)
            kind = "park" if roll < 0.14 else "plaza" if roll < 0.26 else "buildings"
            block = {"col": c, "row": r, "kind": kind}
            ix0, iz0 = x0 + SIDEWALK, z0 + SIDEWALK
            iw, idp = w - 2 * SIDEWALK, d - 2 * SIDEWALK
            if kind == "buildings":
                nx = 2 if iw >= 36 else 1 if iw < 28 else rng.choice([1, 2])
                nz = 2 if idp >= 36 else 1 if idp < 28 else rng.choice([1, 2])
                gap = 2.0
                lot_w = (iw - gap * (nx - 1)) / nx
                lot_d = (idp - gap * (nz - 1)) / nz
                tall = max(0.0, 1.0 - centre / 10.0)
                buildings = []
                for i in range(nx):
                    for j in range(nz):
                        bw = lot_w * rng.uniform(0.8, 1.0)
                        bd = lot_d * rng.uniform(0.8, 1.0)
                        cx = ix0 + i * (lot_w + gap) + lot_w / 2
                        cz = iz0 + j * (lot_d + gap) + lot_d / 2
                        height = rng.uniform(8, 22) + tall * rng.uniform(10, 45)
                        buildings.append({
                            "x": round(cx, 2), "z": round(cz, 2), "width": round(bw, 2),
                            "depth": round(bd, 2), "height": round(height / 3.5) * 3.5,
                            "color": rng.choice(PALETTE)})
                block["buildings"] = buildings
            elif kind == "park":
                trees = []
                for _ in range(rng.randint(5, 10)):
                    trees.append({"x": round(rng.uniform(ix0 + 3, ix0 + iw - 3), 2),
                                  "z": round(rng.uniform(iz0 + 3, iz0 + idp - 3), 2)})
                block["trees"] = trees
            else:
                block["ramps"] = [{
                    "x": round(x0 + w / 2, 2), "z": round(z0 + d / 2, 2), "width": 7.0,
                    "length": 14.0, "height": 2.5, "yaw": rng.choice([0.0, 90.0, 180.0, 270.0])}]
            blocks.append(block)

    mid = COLS // 2
    player = [[street_x(mid), 0.0, street_z(mid) + 8.0]]
    enemies = [[street_x(mid), 0.0, street_z(mid) + 26.0],
               [street_x(mid) + 24.0, 0.0, street_z(mid)],
               [street_x(mid) - 22.0, 0.0, street_z(mid)],
               [street_x(mid), 0.0, street_z(mid) - 24.0]]
    relocation = [[street_x(c), 0.0, street_z(r)] for c in (2, 6, 10) for r in (2, 6, 10)]
    pickups = []
    for c in range(1, COLS, 2):
        for r in range(1, ROWS, 3):
            pickups.append([street_x(c), 0.0, round((street_z(r) + street_z(r + 1)) / 2, 2)])
    lane = ROAD / 4

    def loop(c0, r0, c1, r1):
        # Clockwise from above on the right-hand lane.
        xa, xb = street_x(c0) + lane, street_x(c1) - lane
        za, zb = street_z(r0) + lane, street_z(r1) - lane
        return [[round(x, 2), 0.0, round(z, 2)] for x, z in
                [(xa, za), (xa, zb), (xb, zb), (xb, za)]]

    city = {
        "name": "Steel City",
        "roadWidth": ROAD, "sidewalkWidth": SIDEWALK, "sidewalkHeight": 0.2,
        "columns": cols, "rows": rows, "blocks": blocks,
        "points": {"relocation": relocation, "playerSpawn": player, "pickupSpawn": pickups,
                   "enemyPlacements": enemies},
        "trafficLoops": [loop(4, 4, 8, 8), loop(1, 1, 11, 11), loop(2, 6, 6, 10)],
    }
    with open(out_path, "w") as f:
        json.dump(city, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/city/city.json")
