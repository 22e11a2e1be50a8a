#!/usr/bin/python3
"""Whole-program measurements of real binaries side by side with the floor program, as one markdown table.

Two ways of starting, both reported:
  * warm: one display with openbox running, on which a GTK program has already run once (the first GTK
    client of a display probes OpenGL and leaves the answer on the root window; every later one skips
    that), as on any desktop session;
  * bare: a fresh Xvfb without a window manager for every single start, so every program pays the probe.

For every program (and the floor) each run gives: start to the window shown with the day, and peak
resident memory one second later; each program's figure is divided by the floor's of the same run.
In the warm way each program is then started once more to time, from the input to the last drawing:
another day (arrow key), a font step (keypad + and -, and Ctrl+wheel on the reading pane), and a tab
switch (a click on a tab; its cross-fade's own pauses are stated apart and subtracted).

Usage:
  bench/harness.py --program /work/old/lumora --program build/src/lumora [--floor PATH] [--runs N]
Needs python3-xlib, Xvfb, openbox and xdotool (scripts/setup.sh installs them). As root it moves itself
into a network namespace of its own, so the programs' fixed sample addresses belong to this run alone.
"""
import argparse
import collections
import os
import re
import select
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

import Xlib.error
from Xlib import X, XK, display as xdisplay
from Xlib.ext import damage, xtest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from testbed import Display, enter_private_network, stop  # noqa: E402

# A tab switch cross-fades the clicked tab in five frames 25 ms apart (Lumora::CrossFadeBitmap).
TAB_FADE_PAUSES = 0.125
# Past the fade-in and the grace period, whose end cross-fades the close button.
SETTLE_SECONDS = 7.0
# Where the pointer goes, in window pixels at the normal density (catalogue sizes: the title row is at
# most 44 pixels high, the tab row 37, Károli's tab 194 wide and Bibliatársulat's 183 after a gap).
KAROLI_TAB = (97, 62)
BIBLIATARSULAT_TAB = (300, 62)
UPPER_PANE = (0.25, 0.45)  # as fractions of the window
OVERLAY_SCROLLBAR_WIDTH = 16  # pixels, wider than the theme's overlay scrollbar at its widest


# ---------------------------------------------------------------- programs and the sample server

class Program:
    def __init__(self, label, path, title):
        self.label, self.path, self.title = label, os.path.abspath(path), title
        if not os.access(self.path, os.X_OK):
            raise SystemExit(f"not a program: {path}")

    def content_port(self):
        """The sample server's port compiled into the program (each build has its own)."""
        with open(self.path, "rb") as binary:
            found = re.search(rb"http://127\.0\.0\.1:(\d+)/", binary.read())
        return int(found.group(1)) if found else None


def answers(port):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{port}/version.xml", timeout=2).read()
        return True
    except OSError:
        return False


def start_sample_servers(server_binary, ports):
    servers = []
    for port in sorted(ports):
        if answers(port):
            continue
        servers.append(subprocess.Popen([server_binary, "--port", str(port)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 10
        while not answers(port):
            if time.monotonic() > deadline:
                raise RuntimeError(f"sample server on port {port} did not answer")
            time.sleep(0.05)
    return servers


# ---------------------------------------------------------------- watching the X server

def window_name(window):
    try:
        name = window.get_wm_name()
        return name if isinstance(name, str) else ""
    except Exception:
        return ""


def find_titled(window, title, depth=3):
    """The window itself or, under a window manager's frame, the client inside it with this title."""
    if window_name(window) == title:
        return window
    if depth == 0:
        return None
    try:
        children = window.query_tree().children
    except Exception:
        return None
    for child in children:
        found = find_titled(child, title, depth - 1)
        if found:
            return found
    return None


def wait_for_map(d, title, deadline):
    """Blocks until a top-level window with this title is mapped (directly, or in a frame); returns it."""
    while time.monotonic() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify:
                found = find_titled(event.window, title)
                if found:
                    return found
        select.select([d], [], [], 0.01)
    raise TimeoutError(f"no window '{title}' mapped")


def read_proc(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])  # kB
    return 0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def connect(screen):
    """A connection to this run's own server. python-xlib takes the socket file when there is one, and on a
    machine where other network namespaces run servers of the same number that file may be another's; the
    abstract socket of this namespace is ours alone."""
    from Xlib.support import unix_connect
    exists = unix_connect.os.path.exists
    unix_connect.os.path.exists = lambda path: False if path.startswith("/tmp/.X11-unix/") else exists(path)
    try:
        return xdisplay.Display(screen.name)
    finally:
        unix_connect.os.path.exists = exists


class Started:
    """One program started on a display with a home folder of its own, timed to its window's map."""

    def __init__(self, screen, program, prefix=(), seconds=60):
        self.home = tempfile.TemporaryDirectory()
        self.d = connect(screen)
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        env = dict(screen.env, HOME=self.home.name, XDG_CONFIG_HOME=os.path.join(self.home.name, ".config"),
                   NO_AT_BRIDGE="1")
        started = time.monotonic()
        self.process = subprocess.Popen([*prefix, program.path], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = wait_for_map(self.d, program.title, started + seconds)
        except Exception:
            self.close()
            raise
        self.seconds = time.monotonic() - started

    def peak_mib(self):
        return read_proc(self.process.pid, "VmHWM") / 1024

    def close(self):
        stop(self.process)
        self.d.close()
        self.home.cleanup()


# ---------------------------------------------------------------- input and drawing

class Input:
    """Synthetic input through XTEST, so that the time taken starts at the event itself."""

    def __init__(self, d, window):
        self.d, self.window = d, window
        origin = window.translate_coords(d.screen().root, 0, 0)
        self.left, self.top = -origin.x, -origin.y
        geometry = window.get_geometry()
        self.width, self.height = geometry.width, geometry.height

    def flush(self):
        self.d.sync()
        return time.monotonic()

    def point(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=self.left + x, y=self.top + y)
        self.flush()

    def keycode(self, name):
        return self.d.keysym_to_keycode(XK.string_to_keysym(name))

    def key(self, name, held=None):
        """Presses and releases a key (with `held` down meanwhile); the time of the release."""
        if held:
            xtest.fake_input(self.d, X.KeyPress, self.keycode(held))
        xtest.fake_input(self.d, X.KeyPress, self.keycode(name))
        self.flush()
        xtest.fake_input(self.d, X.KeyRelease, self.keycode(name))
        released = self.flush()
        if held:
            xtest.fake_input(self.d, X.KeyRelease, self.keycode(held))
            self.flush()
        return released

    def button(self, number, held=None):
        """A click (a wheel notch for 4 and 5); the time of the press for the wheel, of the release otherwise."""
        if held:
            xtest.fake_input(self.d, X.KeyPress, self.keycode(held))
        xtest.fake_input(self.d, X.ButtonPress, number)
        pressed = self.flush()
        xtest.fake_input(self.d, X.ButtonRelease, number)
        released = self.flush()
        if held:
            xtest.fake_input(self.d, X.KeyRelease, self.keycode(held))
            self.flush()
        return pressed if number in (4, 5) else released


def watch_damage(d, window):
    d.damage_query_version()
    window.damage_create(damage.DamageReportRawRectangles)
    d.sync()


def wait_until_drawn(d, start, quiet=0.3, limit=30.0, counts=lambda area: True):
    """After an input made at `start`: time until the last damage that `counts` before a quiet spell."""
    last = None
    while True:
        now = time.monotonic()
        if now - start > limit:
            raise TimeoutError("window never quiet" if last else "window never redrawn")
        if last is not None and now - last > quiet:
            return last - start
        if d.pending_events():
            event = d.next_event()
            if type(event).__name__ == "DamageNotify" and counts(event.area):
                last = time.monotonic()
            continue
        select.select([d], [], [], 0.005)


def settle(d, quiet=0.3):
    """Drains drawing until the window has been still for `quiet` seconds."""
    try:
        wait_until_drawn(d, time.monotonic(), quiet, 10.0)
    except TimeoutError:
        pass  # nothing drawn at all: already still


INPUTS = ("day", "font key", "font wheel", "tab")


def prepare(d, user, kind, i):
    """Where the pointer must be before the input; settles whatever that movement drew."""
    if kind == "font wheel":
        user.point(int(user.width * UPPER_PANE[0]), int(user.height * UPPER_PANE[1]))
    elif kind == "tab":
        # The pointer arrives first: entering a tab cross-fades it on its own, before any click.
        user.point(*(KAROLI_TAB if i % 2 == 0 else BIBLIATARSULAT_TAB))
    else:
        return
    settle(d)


def send(user, kind, i):
    """The `i`th input of this kind, alternating so that the font stays within its steps; its time."""
    if kind == "day":
        return user.key("Right")
    if kind == "font key":
        return user.key("KP_Add" if i % 2 == 0 else "KP_Subtract")
    if kind == "font wheel":
        return user.button(4 if i % 2 == 0 else 5, held="Control_L")
    return user.button(1)


def focus(d, window):
    watch_damage(d, window)
    subprocess.run(["xdotool", "windowactivate", "--sync", str(window.id)],
                   env=dict(os.environ, DISPLAY=d.get_display_name()), capture_output=True, timeout=10)
    user = Input(d, window)
    settle(d)
    return user


def program_drawing(kind):
    """Which damage is the program's answer to an input of this kind. After any wheel event GTK shows the pane's
    overlay scrollbar and fades it out over about a second: a strip a few pixels wide at the pane's edge, the
    toolkit's own animation and not the font step's drawing."""
    if kind == "font wheel":
        return lambda area: area.width > OVERLAY_SCROLLBAR_WIDTH
    return lambda area: True


def measure_inputs(d, window, presses):
    """Input to last drawing for each kind of input, `presses` times each."""
    user = focus(d, window)
    times = collections.defaultdict(list)
    for kind in INPUTS:
        for i in range(presses):
            prepare(d, user, kind, i)
            times[kind].append(wait_until_drawn(d, send(user, kind, i), counts=program_drawing(kind)))
    return times


# ---------------------------------------------------------------- the two ways of starting

def warm_up(screen, floor):
    """The display's first GTK client probes OpenGL; the floor does it here, unmeasured."""
    Started(screen, floor).close()


# A display lost in the middle of a round (seen on a machine shared with other X servers) costs that round only.
LOST_DISPLAY = (Xlib.error.ConnectionClosedError, TimeoutError, OSError)


def measure_round(programs, screen):
    """(seconds, peak MiB) of each program started once, on `screen` or else each on a fresh bare display."""
    round_ = {}
    for program in programs:
        own = screen or Display()
        try:
            started = Started(own, program)
            time.sleep(1.0)
            round_[program.label] = (started.seconds, started.peak_mib())
            started.close()
        finally:
            if own is not screen:
                own.close()
    return round_


def measure_starts(programs, runs, way):
    """{label: [(seconds, peak MiB), ...]} over `runs` rounds, every program once a round."""
    results = collections.defaultdict(list)
    screen = None
    tries = 0
    try:
        while len(results[programs[0].label]) < runs and tries < 2 * runs:
            tries += 1
            if way == "warm" and screen is None:
                screen = Display(window_manager=True)
                warm_up(screen, programs[0])
            try:
                round_ = measure_round(programs, screen)
            except LOST_DISPLAY as lost:
                print(f"  {way} round dropped: {lost!r}", file=sys.stderr, flush=True)
                if screen:
                    screen.close()
                    screen = None
                continue
            for label, figures in round_.items():
                results[label].append(figures)
            print(f"  {way} run {len(results[programs[0].label])}: " + ", ".join(
                f"{p.label} {round_[p.label][0] * 1000:.0f} ms" for p in programs), file=sys.stderr, flush=True)
    finally:
        if screen:
            screen.close()
    return results


def measure_use(program, floor, presses, idle_seconds, day_changes):
    screen = Display(window_manager=True)
    try:
        warm_up(screen, floor)
        started = Started(screen, program)
        try:
            time.sleep(SETTLE_SECONDS)
            use = {}
            if idle_seconds:
                before = cpu_seconds(started.process.pid)
                time.sleep(idle_seconds)
                use["idle"] = cpu_seconds(started.process.pid) - before
            use.update(measure_inputs(started.d, started.window, presses))
            if day_changes:
                user = Input(started.d, started.window)
                before = read_proc(started.process.pid, "VmRSS") / 1024
                for _ in range(day_changes):
                    wait_until_drawn(started.d, user.key("Right"), quiet=0.15)
                use["growth"] = (before, read_proc(started.process.pid, "VmRSS") / 1024)
            return use
        finally:
            started.close()
    finally:
        screen.close()


# ---------------------------------------------------------------- the table

def spread(values, unit, scale=1.0, digits=0):
    values = [v * scale for v in values]
    f = f"{{:.{digits}f}}"
    return f"{f.format(statistics.median(values))} {unit} ({f.format(min(values))}–{f.format(max(values))})"


def start_rows(way, results, floor, programs):
    words = {"warm": "warmed display with openbox", "bare": "fresh bare display each run"}[way]
    rows = []
    seconds = {p.label: [s for s, _ in results[p.label]] for p in programs}
    peaks = {p.label: [m for _, m in results[p.label]] for p in programs}
    n = len(seconds[floor.label])
    rows.append([f"Start to window with the day, {words} (median, min–max, n={n})"] +
                [spread(seconds[p.label], "ms", 1000) for p in programs])
    rows.append([f"  ratio to the floor, per run ({words})"] +
                ["1"] + [spread([a / b for a, b in zip(seconds[p.label], seconds[floor.label])], "×", digits=2)
                         for p in programs[1:]])
    rows.append([f"Peak resident memory, {words}"] + [spread(peaks[p.label], "MiB", digits=1) for p in programs])
    rows.append([f"  ratio to the floor, per run ({words})"] +
                ["1"] + [spread([a / b for a, b in zip(peaks[p.label], peaks[floor.label])], "×", digits=2)
                         for p in programs[1:]])
    return rows


def use_rows(uses, programs, presses, day_changes):
    def row(title, cell):
        return [title, "—"] + [cell(uses[p.label]) for p in programs[1:]]

    rows = [
        row(f"Another day: arrow key to the last drawing (n={presses})", lambda u: spread(u["day"], "ms", 1000)),
        row("Font step: keypad + / − to the last drawing", lambda u: spread(u["font key"], "ms", 1000)),
        row("Font step: Ctrl+wheel on the reading pane to the last drawing", lambda u: spread(u["font wheel"], "ms", 1000)),
        row(f"Tab switch: click to the last drawing, with the fade's {TAB_FADE_PAUSES * 1000:.0f} ms of pauses",
            lambda u: spread(u["tab"], "ms", 1000)),
        row("Tab switch without the fade's pauses",
            lambda u: spread([t - TAB_FADE_PAUSES for t in u["tab"]], "ms", 1000)),
    ]
    if all("idle" in uses[p.label] for p in programs[1:]):
        rows.append(row("CPU while idle after the reveal", lambda u: f"{u['idle']:.2f} s"))
    if day_changes:
        rows.append(row(f"Resident memory around {day_changes} more day changes",
                        lambda u: f"{u['growth'][0]:.1f} → {u['growth'][1]:.1f} MiB"))
    return rows


def markdown(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


def parse_program(text):
    label, sep, path = text.partition("=")
    return (label, path) if sep else (os.path.basename(os.path.dirname(os.path.abspath(text))) + "/" +
                                      os.path.basename(text), text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="where the sample server is built")
    parser.add_argument("--program", action="append", metavar="[LABEL=]PATH",
                        help="a program to measure; repeatable (default: the build's own)")
    parser.add_argument("--floor", help="the floor program (default: the build's)")
    parser.add_argument("--runs", type=int, default=7, help="starts of each program in each way (0: none)")
    parser.add_argument("--ways", default="warm,bare", help="warm, bare or both")
    parser.add_argument("--presses", type=int, default=20, help="inputs of each kind")
    parser.add_argument("--idle-seconds", type=int, default=0, help="CPU used while idle (0: not measured)")
    parser.add_argument("--day-changes", type=int, default=0, help="memory growth over this many day changes")
    args = parser.parse_args()

    reason = enter_private_network()
    if reason:
        print(f"warning: on the shared network ({reason}); another server on a sample port would answer",
              file=sys.stderr)

    floor = Program("floor", args.floor or os.path.join(args.build, "bench", "lumora-floor"), "Floor")
    programs = [floor] + [Program(*parse_program(p), "Lumora")
                          for p in (args.program or [os.path.join(args.build, "src", "lumora")])]
    ports = {p.content_port() for p in programs[1:]} - {None}
    servers = start_sample_servers(os.path.join(args.build, "server", "lumora-sample-server"), ports)
    try:
        rows = []
        for way in args.ways.split(",") if args.runs else []:
            rows += start_rows(way, measure_starts(programs, args.runs, way), floor, programs)
        if args.presses:
            uses = {p.label: measure_use(p, floor, args.presses, args.idle_seconds, args.day_changes) for p in programs[1:]}
            rows += use_rows(uses, programs, args.presses, args.day_changes)
    finally:
        for server in servers:
            stop(server)
    print(markdown(["What"] + [p.label for p in programs], rows))
    print(f"\n{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}; load average "
          f"{os.getloadavg()[0]:.1f} at the end; {os.cpu_count()} cores.")


if __name__ == "__main__":
    sys.exit(main())
