#!/usr/bin/python3
"""Whole-program measurements of the real binary under Xvfb, against the sample server.

Reports medians with min and max over several runs:
  * start to window shown with the day's content, beside the floor program, as a ratio
  * another day: key press to the new day drawn
  * peak resident memory after start and after many day changes
  * CPU time used while sitting idle after the reveal

Usage: bench/harness.py [--build DIR] [--runs N] [--idle-seconds S] [--day-changes N]
Needs python3-xlib, Xvfb and xdotool (scripts/setup.sh installs them).
"""
import argparse
import os
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

from Xlib import X, display as xdisplay
from Xlib.ext import damage

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from testbed import Display, build_setting, stop  # noqa: E402


def answers(url):
    try:
        urllib.request.urlopen(url, timeout=2).read()
        return True
    except OSError:
        return False


def start_sample_server(build):
    port = build_setting("LUMORA_SAMPLE_PORT", build)
    if answers(f"http://127.0.0.1:{port}/version.xml"):
        return None
    server = subprocess.Popen([os.path.join(build, "server", "lumora-sample-server"), "--port", port],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not answers(f"http://127.0.0.1:{port}/version.xml"):
        if time.monotonic() > deadline:
            raise RuntimeError("sample server did not answer")
        time.sleep(0.05)
    return server


def window_name(d, window):
    try:
        name = window.get_wm_name()
        return name if isinstance(name, str) else ""
    except Exception:
        return ""


def wait_for_map(d, title, deadline):
    """Blocks until a top-level window with this title is mapped; returns it."""
    root = d.screen().root
    while time.monotonic() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify:
                w = event.window
                if window_name(d, w) == title:
                    return w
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
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def start_and_time(screen, command, title, home):
    d = xdisplay.Display(screen.name)
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    env = dict(os.environ, DISPLAY=screen.name, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               NO_AT_BRIDGE="1")
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for_map(d, title, started + 60)
    elapsed = time.monotonic() - started
    return process, d, window, elapsed


def summary(values, unit, scale=1.0):
    values = [v * scale for v in values]
    return f"median {statistics.median(values):.3f} {unit} (min {min(values):.3f}, max {max(values):.3f}, n={len(values)})"


def wait_until_drawn(d, window, start, quiet=0.3, limit=30.0):
    """After an input made at `start`: time until the last damage before a quiet spell."""
    last = None
    while True:
        now = time.monotonic()
        if now - start > limit:
            raise TimeoutError("window never quiet" if last else "window never redrawn")
        if last is not None and now - last > quiet:
            return last - start
        if d.pending_events():
            event = d.next_event()
            if type(event).__name__ == "DamageNotify":
                last = time.monotonic()
            continue
        select.select([d], [], [], 0.005)


def measure_day_changes(screen, d, window, pid, count, report_every):
    d.damage_query_version()
    window.damage_create(damage.DamageReportRawRectangles)
    d.sync()
    env = dict(os.environ, DISPLAY=screen.name)
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], env=env, check=False)
    times = []
    for i in range(count):
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", "Right"], env=env, check=True)
        times.append(wait_until_drawn(d, window, pressed))
        if report_every and (i + 1) % report_every == 0:
            print(f"    {i + 1} day changes, VmRSS {read_proc(pid, 'VmRSS') / 1024:.1f} MiB", flush=True)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle-seconds", type=int, default=60)
    parser.add_argument("--day-changes", type=int, default=1000)
    args = parser.parse_args()

    lumora = os.path.join(args.build, "src", "lumora")
    floor = os.path.join(args.build, "bench", "lumora-floor")
    # No window manager: a mapped client is reported to the root window directly.
    screen = Display()
    server = start_sample_server(args.build)
    try:
        starts = {"lumora": [], "floor": []}
        peaks = {"lumora": [], "floor": []}
        for _ in range(args.runs):
            for name, command, title in (("floor", [floor], "Floor"), ("lumora", [lumora], "Lumora")):
                with tempfile.TemporaryDirectory() as home:
                    process, d, _, elapsed = start_and_time(screen, command, title, home)
                    starts[name].append(elapsed)
                    time.sleep(1.0)
                    peaks[name].append(read_proc(process.pid, "VmHWM") / 1024)
                    stop(process)
                    d.close()
        print("Start to window shown with the day's content")
        for name in ("lumora", "floor"):
            print(f"  {name:7s} {summary(starts[name], 's')}")
        ratios = [a / b for a, b in zip(starts["lumora"], starts["floor"])]
        print(f"  ratio   {summary(ratios, 'x')}")
        print("Peak resident memory after start")
        for name in ("lumora", "floor"):
            print(f"  {name:7s} {summary(peaks[name], 'MiB')}")
        print(f"  ratio   {statistics.median(peaks['lumora']) / statistics.median(peaks['floor']):.2f} x")

        with tempfile.TemporaryDirectory() as home:
            process, d, window, _ = start_and_time(screen, [lumora], "Lumora", home)
            time.sleep(7.0)  # past the fade-in and the grace period
            before = cpu_seconds(process.pid)
            time.sleep(args.idle_seconds)
            idle = cpu_seconds(process.pid) - before
            print(f"Idle: {idle:.3f} s of CPU in {args.idle_seconds} s after the reveal")

            rss_before = read_proc(process.pid, "VmRSS") / 1024
            hwm_before = read_proc(process.pid, "VmHWM") / 1024
            warm = measure_day_changes(screen, d, window, process.pid, 20, 0)
            print(f"Another day (key press to the new day drawn): {summary(warm, 'ms', 1000)}")
            measure_day_changes(screen, d, window, process.pid, args.day_changes, max(args.day_changes // 4, 1))
            rss_after = read_proc(process.pid, "VmRSS") / 1024
            hwm_after = read_proc(process.pid, "VmHWM") / 1024
            print(f"Memory around {args.day_changes} day changes: VmRSS {rss_before:.1f} -> {rss_after:.1f} MiB, "
                  f"VmHWM {hwm_before:.1f} -> {hwm_after:.1f} MiB")
            stop(process)
            d.close()
    finally:
        if server:
            stop(server)
        screen.close()


if __name__ == "__main__":
    sys.exit(main())
