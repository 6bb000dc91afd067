#!/usr/bin/python3
# Finger gestures on the real program under GNOME's compositor, mutter, as
# a board gives them: touch injected through mutter's remote-desktop
# interface reaches the program as real wl_touch events. Judged through the
# program's accessibility tree and its Wayland protocol log
# (WAYLAND_DEBUG=client). Run inside touch-mutter.sh's session.
# Usage: touch-mutter.py PHRASE OUTPUT_DIR
import os
import re
import subprocess
import sys
import time

import dbus
import pyatspi

RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"
SESSION = RD + ".Session"
# Keysyms.
SHIFT, CTRL, RETURN, ESCAPE = 0xFFE1, 0xFFE3, 0xFF0D, 0xFF1B
# An empty place on mutter's screen, beside the program's window.
CORNER = (1270, 1014)
# A point mutter's window placement puts on the program's surface, with no
# word under it.
ON_SURFACE = (640, 120)

bin_, out = sys.argv[1], sys.argv[2]
faults = []


def fail(what):
    print(f"touch-mutter: {what}", flush=True)
    faults.append(what)


class Desk:
    """A remote-desktop session: a virtual touch screen and keyboard. The
    touch screen exists from the first touch, which is not delivered."""

    def __init__(self):
        bus = dbus.SessionBus()
        path = bus.get_object(RD, "/org/gnome/Mutter/RemoteDesktop").CreateSession(dbus_interface=RD)
        self.session = bus.get_object(RD, path)
        sid = self.session.Get(SESSION, "SessionId", dbus_interface="org.freedesktop.DBus.Properties")
        cast = bus.get_object(SC, "/org/gnome/Mutter/ScreenCast").CreateSession(
            {"remote-desktop-session-id": sid}, dbus_interface=SC)
        self.stream = bus.get_object(SC, cast).RecordMonitor(
            "Meta-0", {"cursor-mode": dbus.UInt32(1)}, dbus_interface=SC + ".Session")
        self.session.Start(dbus_interface=SESSION)

    def stop(self):
        self.session.Stop(dbus_interface=SESSION)

    def down(self, slot, at):
        self.session.NotifyTouchDown(self.stream, dbus.UInt32(slot), float(at[0]), float(at[1]),
                                     dbus_interface=SESSION)

    def move(self, slot, at):
        self.session.NotifyTouchMotion(self.stream, dbus.UInt32(slot), float(at[0]), float(at[1]),
                                       dbus_interface=SESSION)

    def up(self, slot):
        self.session.NotifyTouchUp(dbus.UInt32(slot), dbus_interface=SESSION)

    def keys(self, *syms):
        for k in syms:
            self.session.NotifyKeyboardKeysym(dbus.UInt32(k), True, dbus_interface=SESSION)
        for k in reversed(syms):
            self.session.NotifyKeyboardKeysym(dbus.UInt32(k), False, dbus_interface=SESSION)
        time.sleep(0.15)

    def tap(self, at):
        self.down(0, at)
        time.sleep(0.05)
        self.up(0)

    # A finger's path in steps of about 10 pixels, 20 ms apart.
    def slide(self, slot, start, end):
        steps = max(1, int(max(abs(end[0] - start[0]), abs(end[1] - start[1])) / 10))
        for i in range(1, steps + 1):
            self.move(slot, (start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps))
            time.sleep(0.02)


def wait_for(what, condition, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    fail(f"no {what}")
    return False


class Program:
    def __init__(self, name):
        self.log_path = os.path.join(out, f"{name}-protocol.log")
        env = dict(os.environ, WAYLAND_DEBUG="client", QT_QPA_PLATFORM="wayland",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("AT_SPI_BUS_ADDRESS", None)  # Qt 6.4 publishes no tree when handed it
        self.process = subprocess.Popen([bin_], env=env, stderr=open(self.log_path, "w"))
        self.app = None
        wait_for("keyboard focus on the window", lambda: re.search(r"wl_keyboard@\d+\.enter\(", self.log()), 20)
        wait_for("program on the accessibility bus", self.find_app, 10)
        self.origin = None

    def end(self):
        self.process.terminate()
        self.process.wait(10)

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "phrase":
                self.app = app
                return True
        return False

    def objects(self, obj=None):
        obj = obj or self.app
        yield obj
        for child in obj:
            if child is not None:
                yield from self.objects(child)

    def word(self, name):
        return next((o for o in self.objects() if o.getRoleName() == "list item" and o.name == name), None)

    def showing(self, role, name=None):
        return any(o.getRoleName() == role and (name is None or o.name == name)
                   and o.getState().contains(pyatspi.STATE_SHOWING) for o in self.objects())

    def downs(self):
        return re.findall(r"wl_touch@\d+\.down\(\d+, \d+, wl_surface@\d+, \d+, ([\d.]+), ([\d.]+)\)", self.log())

    # The window's content on screen: a tap on empty surface, where the
    # protocol gives the point in the window's surface, which holds the
    # frame Qt draws around the content (its width from the window's
    # geometry against the content's size).
    def calibrate(self, desk):
        before = len(self.downs())
        for _ in range(2):
            desk.tap(ON_SURFACE)
            if wait_for("touch delivered", lambda: len(self.downs()) > before, 3):
                break
        if len(self.downs()) == before:
            return False
        sx, sy = map(float, self.downs()[-1])
        geometry = re.findall(r"set_window_geometry\(\d+, \d+, (\d+), (\d+)\)", self.log())[0]
        frame = self.app[0].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        side = (int(geometry[0]) - frame.width) / 2
        top = int(geometry[1]) - frame.height - side
        self.origin = (ON_SURFACE[0] - sx + side, ON_SURFACE[1] - sy + top)
        return True

    def centre(self, name):
        box = self.word(name).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return (self.origin[0] + box.x + box.width / 2, self.origin[1] + box.y + box.height / 2)

    def place(self, name):
        box = self.word(name).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return (box.x, box.y)

    def description(self, name):
        return self.word(name).description

    def type_word(self, desk, letter, text):
        desk.keys(CTRL, ord(letter))
        time.sleep(0.3)
        for c in text:
            desk.keys(ord(c))
        desk.keys(RETURN)
        wait_for(f'word "{text}"', lambda: self.word(text) is not None, 5)


def popups(log):
    return len(re.findall(r"xdg_popup@\d+\.grab\(", log)), len(re.findall(r"xdg_popup@\d+\.popup_done\(", log))


# A long press held until the menu shows, then lifted: the menu stays
# open, nothing chosen. mutter grants the popup only while the finger is down.
def long_press_menu(desk, p, name):
    grabs, dismissed = popups(p.log())
    desk.down(0, p.centre(name))
    wait_for(f"menu while the finger is held on {name}", lambda: p.showing("popup menu", name), 5)
    desk.up(0)
    time.sleep(0.7)
    now = popups(p.log())
    if now[0] != grabs + 1:
        fail(f"{name}: {now[0] - grabs} popup grabs asked for")
    if now[1] != dismissed:
        fail(f"{name}: mutter dismissed the menu (popup_done)")
    if not p.showing("popup menu", name):
        fail(f"{name}: the menu closed when the finger lifted")
    if p.showing("dialog"):
        fail(f"{name}: the lift chose an item")
    desk.keys(ESCAPE)
    wait_for("menu closed by Escape", lambda: not p.showing("popup menu", name), 5)


def at_start(desk):
    desk.keys(SHIFT)  # mutter has no keyboard before its first key
    desk.tap(CORNER)  # the touch screen appears, before the program
    time.sleep(0.5)
    p = Program("at-start")
    p.type_word(desk, "n", "chat")
    p.type_word(desk, "v", "dort")
    if faults or not p.calibrate(desk):
        return p

    # Drag: "dort" moved off "chat", by the finger's travel.
    before = p.place("dort")
    start = p.centre("dort")
    desk.down(0, start)
    desk.slide(0, start, (start[0] + 200, start[1] + 150))
    desk.up(0)
    wait_for("dort moved by the drag", lambda: p.place("dort") == (before[0] + 200, before[1] + 150), 5)

    # Double tap: the word's editor, left with Escape.
    desk.tap(p.centre("chat"))
    time.sleep(0.1)
    desk.tap(p.centre("chat"))
    wait_for("editor after a double tap", lambda: p.showing("text"), 5)
    desk.keys(ESCAPE)
    wait_for("editor closed", lambda: not p.showing("text"), 5)

    long_press_menu(desk, p, "chat")

    # Long press, then away to "dort" before the menu comes: a connector.
    start, end = p.centre("chat"), p.centre("dort")
    desk.down(0, start)
    time.sleep(0.7)
    desk.slide(0, start, end)
    desk.up(0)
    wait_for("connector from chat to dort", lambda: "dort" in p.description("chat"), 5)
    if p.showing("popup menu"):
        fail("connector: a menu opened")

    # A second finger on the summary frame during a drag: nothing moves.
    before = p.place("dort")
    start = p.centre("dort")
    summary = next(o for o in p.objects() if o.getRoleName() == "push button").queryComponent().getExtents(
        pyatspi.WINDOW_COORDS)
    desk.down(0, start)
    desk.slide(0, start, (start[0] + 60, start[1] + 40))
    desk.down(1, (p.origin[0] + summary.x + 40, p.origin[1] + summary.y + 30))
    time.sleep(0.1)
    desk.up(0)
    desk.up(1)
    time.sleep(0.7)
    if p.place("dort") != before:
        fail(f"second finger on the summary: dort moved from {before} to {p.place('dort')}")
    return p


# A touch screen that appears while the program runs (its first touch is
# the screen appearing): the long press's menu and a drag as above.
def attached_later():
    desk = Desk()
    desk.keys(SHIFT)
    p = Program("attached-later")
    p.type_word(desk, "n", "chat")
    desk.tap(CORNER)  # the touch screen appears
    time.sleep(0.5)
    if faults or not p.calibrate(desk):
        return desk, p
    long_press_menu(desk, p, "chat")
    before = p.place("chat")
    start = p.centre("chat")
    desk.down(0, start)
    desk.slide(0, start, (start[0] + 120, start[1] + 80))
    desk.up(0)
    wait_for("chat moved by the drag", lambda: p.place("chat") == (before[0] + 120, before[1] + 80), 5)
    return desk, p


def main():
    desk = Desk()
    p = at_start(desk)
    p.end()
    desk.stop()
    time.sleep(0.5)
    desk, p = attached_later()
    p.end()
    desk.stop()
    if faults:
        sys.exit(f"touch-mutter: {len(faults)} faults (protocol logs in {out})")
    print("touch-mutter: drag, double tap, long-press menu, connector, second finger and a late touch screen pass")


main()
