#!/usr/bin/python3
# What a magnifier following the focus reads: the extents of the focused
# word over AT-SPI, in screen and in window coordinates, against where the
# word's box is on the X screen: the window's place from the X server plus
# the box's place in the window, in device pixels at the pixel ratio. Every
# other object of the window must agree with itself: its window extents are
# its screen extents less the window's place.
# Usage: magnifier.py WINDOW_ID RATIO X Y W H   (the box in the window at ratio 1)
import subprocess
import sys
import time

import pyatspi


def find_app(name, wait=10.0):
    end = time.time() + wait
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"magnifier: no application named {name} on the accessibility bus")


def window_place(win):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", win],
                           check=True, capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def extents(obj, coords):
    box = obj.queryComponent().getExtents(coords)
    return box.x, box.y, box.width, box.height


def objects(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from objects(child)


def main():
    win, ratio = sys.argv[1], int(sys.argv[2])
    x, y, w, h = (int(v) * ratio for v in sys.argv[3:7])
    wx, wy, ww, wh = window_place(win)
    app = find_app("phrase")
    faults = []

    def expect(what, got, wanted):
        if got != wanted:
            faults.append(f"{what}: {got}, the screen has {wanted}")

    focused = [o for o in objects(app) if o.getState().contains(pyatspi.STATE_FOCUSED)]
    word = next((o for o in focused if o.getRole() == pyatspi.ROLE_LIST_ITEM), None)
    if word is None:
        sys.exit("magnifier: no focused word")
    expect(f'"{word.name}" on screen', extents(word, pyatspi.DESKTOP_COORDS), (wx + x, wy + y, w, h))
    expect(f'"{word.name}" in its window', extents(word, pyatspi.WINDOW_COORDS), (x, y, w, h))

    frame = app[0]
    expect("the window on screen", extents(frame, pyatspi.DESKTOP_COORDS), (wx, wy, ww, wh))
    for obj in objects(frame):
        if not obj.getState().contains(pyatspi.STATE_SHOWING):
            continue
        sx, sy, sw, sh = extents(obj, pyatspi.DESKTOP_COORDS)
        expect(f'{obj.getRoleName()} "{obj.name}" in its window',
               extents(obj, pyatspi.WINDOW_COORDS), (sx - wx, sy - wy, sw, sh))

    for fault in faults:
        print(f"magnifier @{ratio}: {fault}")
    if faults:
        sys.exit(1)
    print(f'magnifier @{ratio}: "{word.name}" is where the screen shows it, in both coordinates')


main()
