#!/usr/bin/python3
# Prints the accessible tree of the running phrase as AT-SPI gives it to a
# screen reader: role, name, description, extents and states of each object.
import sys
import time

import pyatspi


def find_app(name, wait=10.0):
    end = time.time() + wait
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"read-aloud: no application named {name} on the accessibility bus")


def describe(obj, depth):
    try:
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f" [{box.x},{box.y} {box.width}x{box.height}]"
    except NotImplementedError:
        extents = ""
    states = obj.getState()
    marks = [n for n, s in (("focusable", pyatspi.STATE_FOCUSABLE), ("focused", pyatspi.STATE_FOCUSED),
                            ("showing", pyatspi.STATE_SHOWING)) if states.contains(s)]
    line = f"{'  ' * depth}{obj.getRoleName()} \"{obj.name}\""
    if obj.description:
        line += f" ({obj.description})"
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            line += f" labelled-by \"{relation.getTarget(0).name}\""
    return line + extents + (" " + ",".join(marks) if marks else "")


def walk(obj, depth=0):
    print(describe(obj, depth))
    for child in obj:
        if child is not None:
            walk(child, depth + 1)


walk(find_app(sys.argv[1] if len(sys.argv) > 1 else "phrase"))
