#!/usr/bin/env python3
"""The window on a laptop-style screen: 2560 x 1600 under openbox, at GDK_SCALE 1 and 2.

The toolkit reads the scale once, when it starts, so each scale gets a process of its own: the
window tests of tests/density (lumora_density_tests) check faces, strips and layout from inside.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

import e2e_main
from testbed import BUILD_DIR, Display

TESTS = os.path.join(BUILD_DIR, 'tests', 'lumora_density_tests')
SKIP_REASON = (None if os.access(TESTS, os.X_OK) and shutil.which('Xvfb') and shutil.which('openbox')
               else 'needs the built lumora_density_tests, Xvfb and openbox')


@unittest.skipIf(SKIP_REASON, SKIP_REASON or '')
class ScreenDensity(unittest.TestCase):
    def run_window_tests(self, scale):
        display = Display(window_manager=True, size='2560x1600')
        self.addCleanup(display.close)
        home = tempfile.mkdtemp(prefix='lumora-density-')
        self.addCleanup(shutil.rmtree, home, True)
        env = dict(display.env, GDK_SCALE=str(scale), HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'))
        env.pop('GDK_DPI_SCALE', None)
        result = subprocess.run([TESTS], env=env, capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stdout[-6000:] + result.stderr[-2000:])
        self.assertIn('[  PASSED  ]', result.stdout)

    def test_single_density(self):
        self.run_window_tests(1)

    def test_double_density(self):
        self.run_window_tests(2)


if __name__ == '__main__':
    e2e_main.main()
