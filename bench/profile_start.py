#!/usr/bin/python3
"""Instruction counts of a program's start, from the exec to its window's map, under callgrind.

Counts hold still on a busy machine where times do not, so they decide what a change to the start
gained. The program starts on a warmed display with openbox, as in the harness; the profile is dumped
the moment its window maps, then the program ends.

Usage: bench/profile_start.py [--build DIR] [--out FILE] [--top N] PROGRAM
Prints the total and the top inclusive items; the whole profile stays in FILE for callgrind_annotate.
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import time

import harness
from testbed import Display, enter_private_network, stop


def dumps_of(out):
    """Callgrind's files for this name: the name itself, and .1, .2, ... for the dumps asked for."""
    return sorted(p for p in glob.glob(out + "*") if re.fullmatch(re.escape(out) + r"(\.\d+)?", p))


def control(started, *options):
    subprocess.run(["callgrind_control", *options, str(started.process.pid)], capture_output=True, timeout=120)


def profile_input(started, kind):
    """Counts from the input to its last drawing alone (the second dump)."""
    time.sleep(harness.SETTLE_SECONDS * 3)
    user = harness.focus(started.d, started.window)
    harness.prepare(started.d, user, kind, 0)
    harness.settle(started.d, quiet=2.0)
    control(started, "--zero")
    # A day waits for its reply between two drawings: the quiet must outlast that wait at valgrind's pace.
    harness.wait_until_drawn(started.d, harness.send(user, kind, 0), quiet=8.0, limit=300)
    control(started, "--dump=" + kind.replace(" ", "-"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--build", default=os.path.join(harness.ROOT, "build"))
    parser.add_argument("--out", default="callgrind.start")
    parser.add_argument("--top", type=int, default=40)
    parser.add_argument("--title", default="Lumora", help="the window's title (Floor for the floor program)")
    parser.add_argument("--input", choices=harness.INPUTS,
                        help="profile this input (to its last drawing) instead of the start")
    args = parser.parse_args()
    if enter_private_network():
        print("warning: on the shared network", file=sys.stderr)

    program = harness.Program("profiled", args.program, args.title)
    floor = harness.Program("floor", os.path.join(args.build, "bench", "lumora-floor"), "Floor")
    servers = harness.start_sample_servers(os.path.join(args.build, "server", "lumora-sample-server"),
                                           {program.content_port()} - {None})
    screen = Display(window_manager=True)
    out = os.path.abspath(args.out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    for stale in dumps_of(out):
        os.remove(stale)
    try:
        harness.warm_up(screen, floor)
        started = harness.Started(screen, program, prefix=["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out],
                                  seconds=600)
        control(started, "--dump=map")
        if args.input:
            profile_input(started, args.input)
        time.sleep(1)
        started.close()
    finally:
        screen.close()
        for server in servers:
            stop(server)
    dumps = dumps_of(out)
    wanted = [d for d in dumps if d.endswith(".2" if args.input else ".1")] or dumps
    print(f"profile of {args.input or 'the start to the map'}: {wanted[0]}")
    report = subprocess.run(["callgrind_annotate", "--inclusive=yes", wanted[0]], capture_output=True, text=True)
    lines = report.stdout.splitlines()
    start = next(i for i, line in enumerate(lines) if "PROGRAM TOTALS" in line or "Ir" in line)
    print("\n".join(lines[start:start + args.top + 8]))


if __name__ == "__main__":
    sys.exit(main())
