#!/usr/bin/env python3
"""The once-a-day gate with the real program: a second start by the system on the same day
ends at once, without a window, and leaves the settings file as it was."""
import datetime
import os
import subprocess
import sys
import tempfile
import time
import unittest
import e2e_main

LUMORA = os.environ.get('LUMORA_BIN', 'build/src/lumora')


def local_midnight_seconds(day):
    return int(time.mktime(datetime.datetime.combine(day, datetime.time()).timetuple()))


def settings_file(home):
    return os.path.join(home, '.config', 'Lumora', 'Lumora.xml')


def write_settings(home, last_start):
    path = settings_file(home)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<config>\n'
                '  <startTime>0:0</startTime>\n  <lastStart>%d</lastStart>\n</config>\n' % last_start)
    return path


def windows_named(name, env):
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % name], env=env,
                           capture_output=True, text=True)
    return found.stdout.split()


class DailyStartGate(unittest.TestCase):
    def setUp(self):
        if not os.environ.get('DISPLAY'):
            self.skipTest('needs a display (run under xvfb-run)')
        self.home = tempfile.mkdtemp(prefix='lumora-gate-')
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, '.config'),
                        XDG_CONFIG_DIRS=os.path.join(self.home, 'xdg'))

    def test_second_autostart_on_one_day_ends_without_a_window(self):
        path = write_settings(self.home, local_midnight_seconds(datetime.date.today()))
        with open(path, 'rb') as f:
            before = f.read()
        started = time.monotonic()
        program = subprocess.Popen([LUMORA, 'autostart'], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen = []
        while program.poll() is None and time.monotonic() - started < 20:
            seen += windows_named('Lumora', self.env)
            time.sleep(0.05)
        if program.poll() is None:
            program.kill()
            program.wait()
            self.fail('the program kept running after the gate said it had started today')
        self.assertEqual(program.returncode, 0)
        self.assertEqual(seen, [], 'a window appeared')
        with open(path, 'rb') as f:
            self.assertEqual(f.read(), before, 'the settings file was touched')


if __name__ == '__main__':
    e2e_main.main()
