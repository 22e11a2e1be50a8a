#!/usr/bin/env python3
"""The program from start to quit under valgrind's memcheck: no invalid access and nothing definitely
lost, apart from the system libraries' own reports in valgrind.supp."""
import json
import os
import re
import shutil
import subprocess
import sys
import unittest
import e2e_main

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.environ.get('LUMORA_BUILD_DIR', 'build')
LUMORA = os.environ.get('LUMORA_BIN', os.path.join(BUILD, 'src', 'lumora'))


def sample_port():
    with open(os.path.join(BUILD, 'CMakeCache.txt')) as f:
        return int(re.search(r'^LUMORA_SAMPLE_PORT:\w+=(\d+)$', f.read(), re.M).group(1))


def can_run():
    tools = ('unshare', 'valgrind', 'Xvfb', 'xdotool')
    if os.geteuid() != 0 or not all(shutil.which(tool) for tool in tools):
        return False
    return subprocess.run(['unshare', '-n', 'true'], capture_output=True).returncode == 0


@unittest.skipUnless(can_run(), 'needs root, unshare, valgrind, Xvfb and xdotool')
class StartToQuitUnderMemcheck(unittest.TestCase):
    def test_no_error_and_nothing_definitely_lost(self):
        out = os.path.join(BUILD, 'test-output')
        os.makedirs(out, exist_ok=True)
        log = os.path.join(out, 'valgrind.log')
        done = subprocess.run(['unshare', '-n', sys.executable, os.path.join(HERE, 'valgrind_run.py'), LUMORA,
                               str(sample_port()), log], capture_output=True, text=True, timeout=500)
        lines = [line for line in done.stdout.splitlines() if line.startswith('{')]
        self.assertTrue(lines, done.stderr[-2000:])
        result = json.loads(lines[-1])
        with open(log) as f:
            report = f.read()[-6000:]
        self.assertTrue(result['window'], 'the window never came')
        self.assertEqual(result['exit_code'], 0, report)
        self.assertEqual(result['errors'], 0, report)
        self.assertEqual(result['definitely_lost'], 0, report)


if __name__ == '__main__':
    e2e_main.main()
