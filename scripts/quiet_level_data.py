#!/usr/bin/env python3
"""Copies the game data with the level fighters taken out, for runs that show a mission or the
traffic on its own: every level's soldiers, troopers, mechs, patrol, guns and dragons off, no
placed or spawned robots, and the countdown at 900 s.

    scripts/quiet_level_data.py data /tmp/quiet-data
"""
import json
import shutil
import sys

src, dst = sys.argv[1], sys.argv[2]
shutil.rmtree(dst, ignore_errors=True)
shutil.copytree(src, dst)
path = dst + "/levels/levels.json"
with open(path) as f:
    levels = json.load(f)
levels["default"]["placedEnemies"] = []
for level in levels["levels"]:
    level.setdefault("combat", {}).update({"soldiers": 0, "legacySoldiers": 0, "mechs": 0,
                                           "patrol": False, "turrets": 0, "maximumDragons": 0})
    level["placedEnemies"] = []
    level["robotPresets"] = []
    level["mechPresets"] = []
with open(path, "w") as f:
    json.dump(levels, f)
path = dst + "/levels/missions.json"
with open(path) as f:
    missions = json.load(f)
missions["levelTime"] = 900
with open(path, "w") as f:
    json.dump(missions, f)
