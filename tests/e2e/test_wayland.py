#!/usr/bin/env python3
"""A Wayland session: the program runs through XWayland unless the user chose a backend, so
that it can place its window there as on X11. Weston's headless back end stands in for the
desktop."""
import datetime
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from startup_harness import OWN_VERSION, ContentServer, Program, content_address, day_request_for, enter_private_network, \
    wait_until

SKIP_REASON = enter_private_network() or (None if shutil.which('weston') and shutil.which('Xwayland')
                                          else 'needs weston and Xwayland')


class Weston:
    """A headless Weston with XWayland; `env` reaches both, as a Wayland desktop's programs see it."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix='lumora-weston-')
        os.chmod(self.runtime, 0o700)
        self.log_path = os.path.join(self.runtime, 'weston.log')
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop('DISPLAY', None)
        env.pop('GDK_BACKEND', None)
        with open(self.log_path, 'w') as log:
            self.process = subprocess.Popen(['weston', '--backend=headless-backend.so', '--xwayland',
                                             '--socket=lumora-wayland', '--idle-time=0'],
                                            env=env, stdout=log, stderr=subprocess.STDOUT)
        display = wait_until(self.x_display, 15)
        self.env = dict(env, WAYLAND_DISPLAY='lumora-wayland', DISPLAY=display or '')

    def x_display(self):
        with open(self.log_path, encoding='utf-8', errors='replace') as log:
            found = re.search(r'xserver listening on display (:\d+)', log.read())
        return found.group(1) if found else None

    def visible_windows(self, name):
        return subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % name], env=self.env,
                              capture_output=True, text=True).stdout.split()

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


@unittest.skipIf(SKIP_REASON, SKIP_REASON or '')
class WaylandSession(unittest.TestCase):
    def test_a_start_in_a_wayland_session_shows_the_day_through_xwayland(self):
        host, port = content_address()
        server = ContentServer(host, port, OWN_VERSION)
        self.addCleanup(server.close)
        desktop = Weston()
        self.addCleanup(desktop.close)
        self.assertTrue(desktop.env['DISPLAY'], 'XWayland did not start')
        program = Program(desktop, extra_env={'XDG_RUNTIME_DIR': desktop.runtime})
        self.addCleanup(program.stop)
        self.assertTrue(wait_until(lambda: desktop.visible_windows('Lumora'), 20),
                        'no window on XWayland; server saw %s' % server.all_requests())
        today = datetime.date.today()
        self.assertTrue(any(r.endswith(day_request_for(today.year, today.month, today.day))
                            for r in server.day_requests()), server.all_requests())


if __name__ == '__main__':
    unittest.main()
