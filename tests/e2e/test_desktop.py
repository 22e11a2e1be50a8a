#!/usr/bin/env python3
"""The real program on a desktop with a window manager: where the window opens, one window
per user however often the program is started, and a quick end once the window is closed."""
import re
import subprocess
import sys
import time
import unittest

from startup_harness import OWN_VERSION, ContentServer, Display, Program, content_address, enter_private_network, wait_until

SKIP_REASON = enter_private_network()
GRACE_SECONDS = 5


@unittest.skipIf(SKIP_REASON, SKIP_REASON or '')
class Desktop(unittest.TestCase):
    def start(self, size='1280x1024'):
        host, port = content_address()
        self.server = ContentServer(host, port, OWN_VERSION)
        self.addCleanup(self.server.close)
        self.display = Display(window_manager=True, size=size)
        self.addCleanup(self.display.close)
        self.program = Program(self.display)
        self.addCleanup(self.program.stop)
        windows = wait_until(lambda: self.display.visible_windows('Lumora'), 15)
        self.assertTrue(windows, 'the main window did not show')
        self.revealed = time.monotonic()
        return windows[0]

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen, as the window manager lists it."""
        for line in self.display.run(['wmctrl', '-lG']).stdout.splitlines():
            fields = line.split()
            if int(fields[0], 16) == int(window):
                return tuple(int(v) for v in fields[2:6])
        return None

    def test_the_window_opens_sized_and_centred_at_both_screen_sizes(self):
        # 80 % of the screen, truncated, in the middle of it; but on a 1024-pixel screen 819 pixels
        # are a little narrower than the controls need, and the window takes their width.
        def centred_at_least(screen_width, y, width, height):
            return lambda g: g is not None and g[2] >= width and g[0] == (screen_width - g[2]) // 2 and \
                g[1:2] + g[3:] == (y, height)
        for size, placed in (('1280x1024', lambda g: g == (128, 102, 1024, 819)),
                             ('1024x768', centred_at_least(1024, 77, 819, 614))):
            with self.subTest(size=size):
                try:
                    window = self.start(size)
                    self.assertTrue(wait_until(lambda: placed(self.geometry(window)), 5), self.geometry(window))
                finally:
                    self.doCleanups()

    def test_a_second_start_brings_the_window_forward_and_ends(self):
        window = self.start()
        self.display.run(['xdotool', 'windowminimize', window])
        self.assertTrue(wait_until(lambda: self.display.is_iconic(window), 5), 'not minimised')
        second = Program(self.display, home=self.program.home)
        self.addCleanup(second.stop)
        self.assertTrue(wait_until(lambda: not second.running(), 10), 'the second start did not end')
        self.assertEqual(second.process.returncode, 0)
        self.assertTrue(wait_until(lambda: not self.display.is_iconic(window), 5), 'the window stayed minimised')
        self.assertEqual(self.display.visible_windows('Lumora'), [window])
        self.assertTrue(self.program.running())

    def test_the_process_ends_within_a_second_of_its_window_closing(self):
        window = self.start()
        time.sleep(max(0.0, self.revealed + GRACE_SECONDS + 1.5 - time.monotonic()))
        asked = time.monotonic()
        self.assertTrue(self.display.close_window(window))
        self.assertTrue(wait_until(lambda: not self.program.running(), 5, step=0.01), 'still running')
        ended = time.monotonic() - asked
        print('ended %.2f s after the close request' % ended, file=sys.stderr)
        # What an update counts on: the old program is gone about a second after it was asked to go
        # (its close fades out over 120 ms; the rest is margin for a loaded machine).
        self.assertLess(ended, 1.0)


if __name__ == '__main__':
    unittest.main()
