#!/usr/bin/env python3
"""One run of the real program against one fault, inside a network namespace of its own.

The program's content address is fixed when it is built (127.0.0.1 and the build's sample port).
Other people's servers may hold that port on the machine's loopback, so each run gets a private
loopback (unshare -n, as root) where the fault server takes the build's port, and a display of its
own. Prints one JSON line with what it saw.

  unshare -n python3 fault_runner.py --port P --stage start|later|shows --path /Lumora.php --fault F

Stage "shows" is for replies that must be read: the window has to come, then the runner may click
links (--click upper|lower), reports the requests that paths got (--count P) and the target a path's
latest request carried (--target P), and times a close request.
"""
import argparse
import ctypes
import faulthandler
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

import faultserver

LUMORA = os.environ.get('LUMORA_BIN', 'build/src/lumora')
DAY = '/Lumora.php'


def bring_loopback_up():
    subprocess.run(['ip', 'link', 'set', 'lo', 'up'], check=True)


def start_display(size='1280x1024'):
    # -noreset: a server that resets whenever its last client leaves (each xdotool sample) refuses
    # whoever connects during the reset, and the program would fail to open its display.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', size + 'x24', '-nolisten', 'tcp',
                               '-noreset'], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    # Ready once a client gets in (without another display's cookie).
    env = {k: v for k, v in os.environ.items() if k != 'XAUTHORITY'}
    env['DISPLAY'] = ':' + number
    if not display_answers(env, 60):
        server.terminate()
        raise RuntimeError('the test display :%s never took a client' % number)
    return server, ':' + number


def display_answers(env, seconds):
    until = time.monotonic() + seconds
    while subprocess.run(['xdotool', 'getdisplaygeometry'], env=env, capture_output=True).returncode != 0:
        if time.monotonic() >= until:
            return False
        time.sleep(0.2)
    return True


def peak_resident_kib(pid):
    try:
        with open('/proc/%d/status' % pid) as f:
            for line in f:
                if line.startswith('VmHWM:'):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def visible_windows(env):
    try:
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '.'], env=env,
                               capture_output=True, text=True, timeout=20)
    except subprocess.TimeoutExpired:
        return None  # a machine too busy to answer: no sample
    return sorted(found.stdout.split())


class X11:
    """Just enough Xlib to ask a window to close as a window manager's close button does."""

    def __init__(self, display):
        self.lib = ctypes.cdll.LoadLibrary('libX11.so.6')
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.lib.XOpenDisplay(display.encode())

    def request_close(self, window):
        class ClientMessage(ctypes.Structure):
            _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                        ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                        ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('pad', ctypes.c_long * 12)]
        protocols = self.lib.XInternAtom(self.display, b'WM_PROTOCOLS', 0)
        delete = self.lib.XInternAtom(self.display, b'WM_DELETE_WINDOW', 0)
        event = ClientMessage(type=33, send_event=1, display=self.display, window=window,
                              message_type=protocols, format=32)
        event.data[0] = delete
        event.data[1] = 0  # CurrentTime
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.lib.XFlush(self.display)

    def close(self):
        self.lib.XCloseDisplay(self.display)


class Run:
    def __init__(self, args):
        self.args = args
        self.result = {'stage': args.stage, 'path': args.path, 'fault': args.fault, 'died': None,
                       'windows': [], 'peak_kib': 0, 'requests': 0}
        self.home = tempfile.mkdtemp(prefix='lumora-fault-')
        self.base = 'http://127.0.0.1:%d' % args.port

    def hits(self, path):
        with urllib.request.urlopen('%s/hits?path=%s' % (self.base, path), timeout=5) as reply:
            return int(reply.read())

    def watch(self, seconds, expected_windows):
        """Samples the process for `seconds`: alive, peak memory, no window but the expected ones."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if self.program.poll() is not None:
                self.result['died'] = self.program.returncode
                self.errors.seek(0)
                self.result['stderr'] = self.errors.read()[-600:].decode(errors='replace')
                return
            self.result['peak_kib'] = max(self.result['peak_kib'], peak_resident_kib(self.program.pid))
            shown = visible_windows(self.env)
            if shown is not None and shown != expected_windows and shown not in self.result['windows']:
                self.result['windows'].append(shown)
            time.sleep(0.2)

    def wait_for_window(self, seconds):
        until = time.monotonic() + seconds
        while time.monotonic() < until and self.program.poll() is None:
            shown = visible_windows(self.env)
            if shown:
                return shown
            time.sleep(0.2)
        return []

    def close_and_time(self, window):
        """Asks the window to close; how long until the process has ended (None: it did not)."""
        x11 = X11(self.env['DISPLAY'])
        asked = time.monotonic()
        x11.request_close(int(window))
        x11.close()
        try:
            self.program.wait(timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return round(time.monotonic() - asked, 2)

    def execute(self):
        bring_loopback_up()
        faultserver.start(self.args.port)
        display, shown_on = start_display()
        self.env = dict({k: v for k, v in os.environ.items() if k != 'XAUTHORITY'}, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, '.config'),
                        XDG_CONFIG_DIRS=os.path.join(self.home, 'xdg'), DISPLAY=shown_on)
        try:
            if self.args.stage == 'start':
                self.at_start_up()
            elif self.args.stage == 'shows':
                self.shows()
            else:
                self.later()
        finally:
            program = getattr(self, 'program', None)
            if program and program.poll() is None:
                program.kill()
                program.wait()
            display.terminate()
            display.wait()
        return self.result

    def launch(self):
        self.errors = tempfile.TemporaryFile()
        self.program = subprocess.Popen([LUMORA], env=self.env, stdout=subprocess.DEVNULL, stderr=self.errors)

    def at_start_up(self):
        # Until a whole good reply arrives, the window is not shown: any window is a dialog.
        faultserver.set_route(self.args.path, self.args.fault)
        self.launch()
        # The watch starts with the first request, however slowly the program came up.
        until = time.monotonic() + 30
        while self.hits(self.args.path) == 0 and time.monotonic() < until and self.result['died'] is None:
            self.watch(0.3, [])
        self.watch(self.args.seconds, [])
        self.result['requests'] = self.hits(self.args.path)
        if self.args.recover and self.result['died'] is None:
            # Healing the route starts its count afresh.
            faultserver.set_route(self.args.path, 'version' if self.args.path == '/version.xml' else 'day')
            healed = time.monotonic()
            self.result['window_after_s'] = None
            if self.wait_for_window(self.args.recover):
                self.result['window_after_s'] = round(time.monotonic() - healed, 1)
            self.result['requests_after_healing'] = self.hits(self.args.path)

    def later(self):
        """The first day is good; then the next day (Right) or the golden saying's link is asked for
        under the fault. The reading must stay as it was, and with --recover the healed reply must
        replace it after the retry pause."""
        self.launch()
        first = self.wait_for_window(20)
        self.result['first_window'] = bool(first)
        if not first:
            return
        window = first[0]
        # The five-second grace period ends; from then on a close request ends the program.
        self.watch(6, first)
        before = self.reading(window)
        faultserver.set_route(self.args.path, self.args.fault)
        if self.args.path == DAY:
            subprocess.run(['xdotool', 'windowfocus', '--sync', window], env=self.env, capture_output=True)
            subprocess.run(['xdotool', 'key', '--delay', '50', 'Right'], env=self.env, capture_output=True)
        elif not self.click_golden_link(window, before):
            self.result['link_not_found'] = True
            return
        self.watch(self.args.seconds, first)
        self.result['requests'] = self.hits(self.args.path)
        self.result['reading_kept'] = self.reading(window) == before
        if self.args.recover and self.result['died'] is None:
            faultserver.set_route(self.args.path, 'otherday' if self.args.path == DAY else 'golden')
            self.result['changed_after_s'] = self.wait_for_change(window, before, self.args.recover)
            self.result['requests_after_healing'] = self.hits(self.args.path)
        if self.result['died'] is None:
            self.result['close_s'] = self.close_and_time(window)

    def shows(self):
        """The reply under test is read: the window comes, answers clicks and closes at once."""
        faultserver.set_route(self.args.path, self.args.fault)
        faultserver.start(faultserver.PICTURE_PORT)  # the "other host" of pictures and links
        launched = time.monotonic()
        self.launch()
        first = self.wait_for_window(40)
        self.result['window_s'] = round(time.monotonic() - launched, 1) if first else None
        if not first:
            return
        window = first[0]
        # The five-second grace period ends; from then on a close request ends the program.
        self.watch(6, first)
        before = self.reading(window)
        self.result['links_clicked'] = 0
        for half in self.args.click:
            found = before.find_link(half)
            if found is None:
                continue
            x, y = found
            subprocess.run(['xdotool', 'mousemove', '--window', window, str(x), str(y), 'click', '1'], env=self.env,
                           capture_output=True)
            self.result['links_clicked'] += 1
            self.watch(2, first)
        if self.args.click:
            # Away from the links, so that no hover is left in the picture.
            subprocess.run(['xdotool', 'mousemove', '--window', window, '1', '1'], env=self.env, capture_output=True)
            self.watch(1, first)
            self.result['reading_kept'] = self.reading(window) == before
        self.result['counts'] = {path: self.hits(path) for path in self.args.count}
        self.result['targets'] = {path: self.target(path) for path in self.args.target}
        if self.result['died'] is None:
            self.result['close_s'] = self.close_and_time(window)

    def target(self, path):
        try:
            with urllib.request.urlopen('%s/target?path=%s' % (self.base, path), timeout=5) as reply:
                return reply.read().decode('latin-1')
        except urllib.error.HTTPError:
            return None

    def reading(self, window):
        """The window's pixels left of the calendar: date line, reading pane and golden saying."""
        return Picture.of(window, self.env).crop(0, 0, READING_WIDTH, None)

    def wait_for_change(self, window, before, seconds):
        started = time.monotonic()
        while time.monotonic() - started < seconds and self.program.poll() is None:
            if self.reading(window) != before:
                return round(time.monotonic() - started, 1)
            time.sleep(0.5)
        return None

    def click_golden_link(self, window, picture):
        found = picture.find_link_in_lower_half()
        if found is None:
            return False
        x, y = found
        subprocess.run(['xdotool', 'mousemove', '--window', window, str(x), str(y), 'click', '1'], env=self.env,
                       capture_output=True)
        return True


# Wide enough for the reading pane and the golden saying, short of the calendar's selected day.
READING_WIDTH = 600


class Picture:
    """A window's pixels as raw RGB bytes (ImageMagick's import)."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @staticmethod
    def of(window, env):
        geometry = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', window], env=env, capture_output=True,
                                  text=True).stdout
        size = dict(line.split('=', 1) for line in geometry.split() if '=' in line)
        pixels = subprocess.run(['import', '-window', window, '-depth', '8', 'rgb:-'], env=env,
                                capture_output=True).stdout
        return Picture(int(size.get('WIDTH', 0)), int(size.get('HEIGHT', 0)), pixels)

    def crop(self, left, top, width, height):
        width = min(width, self.width - left)
        height = self.height - top if height is None else height
        rows = [self.pixels[((top + y) * self.width + left) * 3:((top + y) * self.width + left + width) * 3]
                for y in range(height)]
        return Picture(width, height, b''.join(rows))

    def __eq__(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)

    def find_link_in_lower_half(self):
        """The middle of the blue link text in the lower half (the golden saying's reference)."""
        return self.find_link('lower')

    def find_link(self, half):
        """The middle of the blue link text in the upper or lower half."""
        xs, ys = [], []
        rows = range(self.height // 2, self.height) if half == 'lower' else range(0, self.height // 2)
        for y in rows:
            row = self.pixels[y * self.width * 3:(y + 1) * self.width * 3]
            for x in range(0, len(row) // 3):
                r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
                if b > 180 and r < 80 and g < 80:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--port', type=int, required=True)
    parser.add_argument('--stage', choices=['start', 'later', 'shows'], required=True)
    parser.add_argument('--path', required=True)
    parser.add_argument('--fault', required=True)
    parser.add_argument('--seconds', type=float, default=6)
    parser.add_argument('--recover', type=float, default=0, help='then heal the fault and wait this long for the window')
    parser.add_argument('--click', action='append', default=[], choices=['upper', 'lower'])
    parser.add_argument('--count', action='append', default=[], metavar='PATH')
    parser.add_argument('--target', action='append', default=[], metavar='PATH')
    args = parser.parse_args()
    # A run that hangs says where, and ends.
    faulthandler.dump_traceback_later(150, exit=True)
    print(json.dumps(Run(args).execute()), flush=True)


if __name__ == '__main__':
    sys.exit(main())
