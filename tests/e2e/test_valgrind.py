#!/usr/bin/env python3
"""The program from start to quit under valgrind's memcheck: no invalid access and nothing definitely
lost, apart from the system libraries' own reports in valgrind.supp."""
import json
import os
import shutil
import subprocess
import sys
import unittest
import e2e_main
import testbed

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = testbed.BUILD_DIR
LUMORA = os.environ.get('LUMORA_BIN', os.path.join(BUILD, 'src', 'lumora'))


def sample_port():
    return int(testbed.build_setting('LUMORA_SAMPLE_PORT'))


def can_run():
    return all(shutil.which(tool) for tool in ('valgrind', 'Xvfb', 'xdotool')) and testbed.can_isolate()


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
