#!/usr/bin/env python3
"""The window on a laptop-style screen: 2560 x 1600 under openbox, at GDK_SCALE 1 and 2; and on
an old 1024 x 768 one, whose 80 % is narrower than the window's controls need.

The toolkit reads the scale once, when it starts, so each scale gets a process of its own: the
window tests of tests/density (lumora_density_tests) check faces, strips and layout from inside;
the real program shows, once its grace period is over, the doubled drawing of the red close
button pixel for pixel in the window's top right corner.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

import e2e_main
from startup_harness import OWN_VERSION, ContentServer, Program, content_address
from testbed import BUILD_DIR, SOURCE_DIR, Display, enter_private_network, wait_until

TESTS = os.path.join(BUILD_DIR, 'tests', 'lumora_density_tests')
SKIP_REASON = enter_private_network() or (
    None if os.access(TESTS, os.X_OK) and shutil.which('Xvfb') and shutil.which('openbox')
    else 'needs the built lumora_density_tests, Xvfb and openbox')
SCREEN = (2560, 1600)
CLOSE_BUTTON = os.path.join(SOURCE_DIR, 'src', 'ui', 'skin', 'png-2x', 'imgCloseNormal.png')


@unittest.skipIf(SKIP_REASON, SKIP_REASON or '')
class ScreenDensity(unittest.TestCase):
    def display(self, screen=SCREEN):
        display = Display(window_manager=True, size='%dx%d' % screen)
        self.addCleanup(display.close)
        return display

    def run_window_tests(self, scale, screen=SCREEN):
        display = self.display(screen)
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

    def test_small_screen(self):
        self.run_window_tests(1, (1024, 768))

    def test_the_real_program_shows_the_doubled_close_button_one_to_one(self):
        server = ContentServer(*content_address(), OWN_VERSION)
        self.addCleanup(server.close)
        display = self.display()
        display.run(['xdotool', 'mousemove', '0', '0'])  # no hover glow
        program = Program(display, extra_env={'GDK_SCALE': '2'})
        self.addCleanup(program.stop)
        windows = wait_until(lambda: display.visible_windows('Lumora'), 20)
        self.assertTrue(windows, 'the main window did not show')

        # 80 % of the 1280 x 800 logical screen, centred: in screen pixels twice that.
        def geometry():
            out = display.run(['xdotool', 'getwindowgeometry', '--shell', windows[0]]).stdout
            values = dict(line.split('=', 1) for line in out.split())
            return tuple(int(values[k]) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))
        self.assertTrue(wait_until(lambda: geometry() == (256, 160, 2048, 1280), 10), geometry())

        work = tempfile.mkdtemp(prefix='lumora-density-shot-')
        self.addCleanup(shutil.rmtree, work, True)
        shot, corner = os.path.join(work, 'screen.png'), os.path.join(work, 'corner.png')

        def differing_pixels():
            if not display.screenshot(shot):
                return None
            x, y, width, _ = geometry()
            subprocess.run(['convert', shot, '-crop', '72x60+%d+%d' % (x + width - 72, y), '+repage', corner],
                           check=True, timeout=30)
            compared = subprocess.run(['compare', '-metric', 'AE', corner, CLOSE_BUTTON, 'null:'],
                                      capture_output=True, text=True, timeout=30)
            return compared.stderr.strip()

        # The grace period (5 seconds after the reveal) ends with the fade to the red face.
        self.assertTrue(wait_until(lambda: differing_pixels() == '0', 20, 0.5),
                        'pixels off the doubled close button: %s' % differing_pixels())
        self.assertTrue(program.running())


if __name__ == '__main__':
    e2e_main.main()
