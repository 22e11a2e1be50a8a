"""The real program against a content server of the test's own, inside a private network
namespace: the build's fixed server address (127.0.0.1 and the sample port) belongs to the
test there and to no one else on the machine. Each test gets its own X display."""
import http.server
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

LUMORA = os.environ.get('LUMORA_BIN', 'build/src/lumora')
BUILD_DIR = os.environ.get('LUMORA_BUILD_DIR', 'build')
REEXEC_MARK = 'LUMORA_E2E_PRIVATE_NET'


def content_address():
    """(host, port) of the content server the program was built for."""
    with open(os.path.join(BUILD_DIR, 'CMakeCache.txt'), encoding='utf-8') as cache:
        url = re.search(r'^LUMORA_CONTENT_URL:STRING=(.*)$', cache.read(), re.M).group(1)
    parts = urllib.parse.urlsplit(url)
    return parts.hostname, parts.port or 80


def enter_private_network():
    """Re-runs this script in a network namespace of its own; returns a reason when it cannot."""
    if os.environ.get(REEXEC_MARK):
        subprocess.run(['ip', 'link', 'set', 'lo', 'up'], check=True)
        return None
    if not shutil.which('unshare') or os.geteuid() != 0:
        return 'needs root and unshare for a private network'
    env = dict(os.environ, **{REEXEC_MARK: '1'})
    os.execvpe('unshare', ['unshare', '--net', '--', sys.executable] + sys.argv, env)


class ContentServer:
    """Answers version.xml with `version_body` and day requests with a reply naming the day."""

    def __init__(self, host, port, version_body):
        self.version_body = version_body
        self.requests = []
        self.lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                with server.lock:
                    server.requests.append(self.path)
                path, _, query = self.path.partition('?')
                if path.endswith('/version.xml'):
                    body = server.version_body
                elif path.endswith('/Lumora.php'):
                    q = dict(urllib.parse.parse_qsl(query))
                    body = ('<?xml version="1.0" encoding="UTF-8"?><lumora>'
                            '<day>%s.%s.%s</day><nameday>Teszt</nameday>'
                            '<bibliatarsulat>Olvasmány</bibliatarsulat><magyarazat>Magyarázat</magyarazat>'
                            '</lumora>' % (q.get('ev'), q.get('ho'), q.get('nap'))).encode()
                else:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header('Content-Type', 'text/xml; charset=utf-8')
                self.send_header('Content-Length', str(len(body)))
                self.end_headers()
                self.wfile.write(body)

        self.httpd = http.server.ThreadingHTTPServer((host, port), Handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def day_requests(self):
        with self.lock:
            return [r for r in self.requests if '/Lumora.php' in r]

    def all_requests(self):
        with self.lock:
            return list(self.requests)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def day_request_for(year, month, day):
    return 'Lumora.php?ev=%d&ho=%d&nap=%d' % (year, month, day)


class Display:
    """A private Xvfb, with openbox when a window manager is wanted."""

    def __init__(self, window_manager=False, size='1280x1024'):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', size + 'x24',
                                      '-nolisten', 'tcp', '-noreset'], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.name = ':' + numbers.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(['openbox'], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: self.run(['wmctrl', '-m']).returncode == 0, 10)

    def run(self, argv):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True)

    def visible_windows(self, name):
        return self.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % name]).stdout.split()

    def is_iconic(self, window):
        return 'Iconic' in self.run(['xprop', '-id', window, 'WM_STATE']).stdout

    def close_window(self, window):
        """A close request through the window manager, as the title bar's cross would send."""
        return self.run(['wmctrl', '-i', '-c', window]).returncode == 0

    def screenshot(self, path):
        return self.run(['import', '-window', 'root', path]).returncode == 0

    def close(self):
        for process in (self.wm, self.xvfb):
            if process:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class Program:
    """The program in a scratch home; `prefix` runs it under another command (faketime)."""

    def __init__(self, display, args=(), prefix=(), extra_env=None, home=None):
        self.home = home or tempfile.mkdtemp(prefix='lumora-e2e-')
        env = dict(display.env, HOME=self.home, XDG_RUNTIME_DIR=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, '.config'), XDG_CONFIG_DIRS=os.path.join(self.home, 'xdg'))
        env.update(extra_env or {})
        self.process = subprocess.Popen(list(prefix) + [LUMORA] + list(args), env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def settings_text(self):
        path = os.path.join(self.home, '.config', 'Lumora', 'Lumora.xml')
        if not os.path.exists(path):
            return None
        with open(path, encoding='utf-8') as f:
            return f.read()

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait()


def wait_until(condition, seconds, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()
