"""What every end-to-end script, the bench harness and the screenshot tool share: a private display
(with openbox when a window manager is wanted), a private network, the build's settings, and bounded
waits."""
import argparse
import fcntl
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import time

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD_DIR = os.environ.get('LUMORA_BUILD_DIR', os.path.join(SOURCE_DIR, 'build'))
PRIVATE_NETWORK_MARK = 'LUMORA_E2E_PRIVATE_NET'


def build_setting(name, build_dir=None):
    """A value from the build's CMake cache (LUMORA_SAMPLE_PORT, CMAKE_PROJECT_VERSION, …)."""
    with open(os.path.join(build_dir or BUILD_DIR, 'CMakeCache.txt'), encoding='utf-8') as cache:
        found = re.search(r'^%s:\w+=(.*)$' % re.escape(name), cache.read(), re.M)
    if not found:
        raise KeyError(name)
    return found.group(1)


def program_version():
    """The project's version: CMake hands it to the tests; by hand it comes from the build's cache."""
    return os.environ.get('LUMORA_VERSION') or build_setting('CMAKE_PROJECT_VERSION')


def wait_until(condition, seconds, step=0.1):
    """The condition's first true value within `seconds`, else its last value."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()


def loopback_port_answers(port):
    """Whether a server takes connections on 127.0.0.1:`port`."""
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=1):
            return True
    except OSError:
        return False


def stop(process, seconds=5):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def can_isolate():
    """Root with unshare: the build's fixed server address can belong to one test alone."""
    if os.geteuid() != 0 or not shutil.which('unshare'):
        return False
    return subprocess.run(['unshare', '-n', 'true'], capture_output=True).returncode == 0


def bring_loopback_up():
    """Through the kernel's interface flags: no ip tool needed, inside a user namespace too."""
    siocgifflags, siocsifflags, iff_up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        request = struct.pack('16sH14s', b'lo', 0, b'')
        flags = struct.unpack('16sH14s', fcntl.ioctl(sock, siocgifflags, request))[1]
        fcntl.ioctl(sock, siocsifflags, struct.pack('16sH14s', b'lo', flags | iff_up, b''))


def enter_private_network(mounts=False):
    """Re-runs this script in a network namespace of its own, with its loopback up; returns a reason
    when it cannot (the caller then skips). With `mounts`, in a mount namespace too, and where not
    root, inside a user namespace of its own."""
    if os.environ.get(PRIVATE_NETWORK_MARK):
        bring_loopback_up()
        return None
    if mounts:
        unshare = ['unshare', '--net', '--mount'] + ([] if os.geteuid() == 0 else ['--map-root-user'])
    elif can_isolate():
        unshare = ['unshare', '--net']
    else:
        return 'needs root and unshare for a private network'
    env = dict(os.environ, **{PRIVATE_NETWORK_MARK: '1'})
    os.execvpe('unshare', unshare + ['--', sys.executable] + sys.argv, env)


class Display:
    """A private Xvfb, announced through -displayfd so no number is guessed, with openbox when a
    window manager is wanted. -noreset: a server that resets whenever its last client leaves (each
    xdotool sample) refuses whoever connects during the reset."""

    def __init__(self, window_manager=False, size='1280x1024'):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', size + 'x24',
                                      '-nolisten', 'tcp', '-noreset'], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            stop(self.xvfb)
            raise RuntimeError('Xvfb did not start')
        self.name = ':' + number
        # Clients get in without another display's cookie.
        self.env = {k: v for k, v in os.environ.items() if k != 'XAUTHORITY'}
        self.env['DISPLAY'] = self.name
        self.wm = None
        if not wait_until(lambda: self.run(['xdotool', 'getdisplaygeometry']).returncode == 0, 60, 0.2):
            self.close()
            raise RuntimeError('the test display %s never took a client' % self.name)
        if window_manager:
            # Its output goes nowhere: a window manager left behind must not hold a test runner's pipe.
            self.wm = subprocess.Popen(['openbox'], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: self.run(['wmctrl', '-m']).returncode == 0, 10)

    def run(self, argv, **kwargs):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, **kwargs)

    def visible_windows(self, name):
        return self.windows('^%s$' % name)

    def windows(self, pattern, visible_only=True):
        """Ids of the windows whose name matches the pattern."""
        shown = ['--onlyvisible'] if visible_only else []
        return self.run(['xdotool', 'search'] + shown + ['--name', pattern], timeout=30).stdout.split()

    def is_iconic(self, window):
        return 'Iconic' in self.run(['xprop', '-id', window, 'WM_STATE']).stdout

    def close_window(self, window):
        """A close request through the window manager, as the title bar's cross would send."""
        return self.run(['wmctrl', '-i', '-c', window]).returncode == 0

    def screenshot(self, path):
        return self.run(['import', '-window', 'root', path]).returncode == 0

    def close(self):
        stop(self.wm)
        stop(self.xvfb)


def run_on_display(argv):
    """For the shell tools: `testbed.py [--size WxH] [--window-manager] -- COMMAND...` runs the
    command on a private display of its own (DISPLAY set) and ends the display after it."""
    parser = argparse.ArgumentParser(prog='testbed.py')
    parser.add_argument('--size', default='1280x1024')
    parser.add_argument('--window-manager', action='store_true')
    parser.add_argument('command', nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    command = args.command[1:] if args.command[:1] == ['--'] else args.command
    if not command:
        parser.error('no command')
    display = Display(window_manager=args.window_manager, size=args.size)
    try:
        return subprocess.run(command, env=display.env).returncode
    finally:
        display.close()


if __name__ == '__main__':
    sys.exit(run_on_display(sys.argv[1:]))
