#!/usr/bin/env python3
"""A start-to-quit run of the program under valgrind's memcheck, in a private loopback with a good
content server on the build's port and a display of its own. Run as root:

  unshare -n python3 tests/e2e/valgrind_run.py build/src/lumora 8480 valgrind.log

The window is asked to close once the grace period is over. Reports that come from the system's
libraries alone are suppressed (valgrind.supp beside this file); prints one JSON line: whether the
window came, the exit code, and the errors and definitely lost bytes that remain.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

import fault_runner
import faultserver
from testbed import Display, bring_loopback_up

SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'valgrind.supp')


def memcheck(program, port, log):
    bring_loopback_up()
    faultserver.start(int(port))
    display = Display()
    home = tempfile.mkdtemp(prefix='lumora-valgrind-')
    env = dict(display.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
               XDG_CONFIG_DIRS=os.path.join(home, 'xdg'))
    # A child forked by the toolkit (before it runs another program) would report into the same log.
    run = subprocess.Popen(['valgrind', '--tool=memcheck', '--log-file=' + log, '--num-callers=40',
                            '--suppressions=' + SUPPRESSIONS, '--child-silent-after-fork=yes',
                            '--leak-check=full', '--show-leak-kinds=definite', '--errors-for-leak-kinds=definite',
                            program], env=env)
    window = []
    try:
        until = time.monotonic() + 240
        while not window and time.monotonic() < until and run.poll() is None:
            time.sleep(1)
            window = fault_runner.visible_windows(env) or []
        time.sleep(12)  # the grace period, slowly under valgrind
        if window:
            x11 = fault_runner.X11(display.name)
            x11.request_close(int(window[0]))
            x11.close()
        run.wait(timeout=180)
    finally:
        if run.poll() is None:
            run.kill()
            run.wait()
        display.close()
    with open(log) as f:
        text = f.read()
    errors = re.search(r'ERROR SUMMARY: (\d+) errors', text)
    lost = re.search(r'definitely lost: ([\d,]+) bytes', text)
    return {'window': bool(window), 'exit_code': run.returncode,
            'errors': int(errors.group(1)) if errors else None,
            'definitely_lost': int(lost.group(1).replace(',', '')) if lost else 0}


if __name__ == '__main__':
    print(json.dumps(memcheck(*sys.argv[1:4])), flush=True)
