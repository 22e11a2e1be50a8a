#!/usr/bin/env python3
"""A start-to-quit run of the program under valgrind's memcheck, in a private loopback with a good
content server on the build's port and a display of its own. Run as root:

  unshare -n python3 tools/hardening/valgrind_run.py build/src/lumora 8480 valgrind.log

The window is asked to close once the grace period is over; the log's error summary is printed.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'e2e'))
import fault_runner  # noqa: E402
import faultserver  # noqa: E402


def main(program, port, log):
    fault_runner.bring_loopback_up()
    faultserver.start(int(port))
    display, name = fault_runner.start_display()
    home = tempfile.mkdtemp(prefix='lumora-valgrind-')
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
               XDG_CONFIG_DIRS=os.path.join(home, 'xdg'), DISPLAY=name)
    run = subprocess.Popen(['valgrind', '--tool=memcheck', '--log-file=' + log, '--num-callers=30',
                            '--leak-check=full', '--show-leak-kinds=definite', program], env=env)
    try:
        window = []
        until = time.monotonic() + 240
        while not window and time.monotonic() < until and run.poll() is None:
            time.sleep(1)
            window = fault_runner.visible_windows(env)
        time.sleep(12)  # the grace period, slowly under valgrind
        if window:
            x11 = fault_runner.X11(name)
            x11.request_close(int(window[0]))
            x11.close()
        run.wait(timeout=180)
    finally:
        if run.poll() is None:
            run.kill()
        display.terminate()
    with open(log) as f:
        text = f.read()
    print('window shown:', bool(window), 'exit code:', run.returncode)
    print('\n'.join(re.findall(r'==\d+== (ERROR SUMMARY.*|   definitely lost.*)', text)))


if __name__ == '__main__':
    main(*sys.argv[1:4])
