"""The real program against a content server of the test's own, inside a private network
namespace: the build's fixed server address (127.0.0.1 and the sample port) belongs to the
test there and to no one else on the machine. Each test gets its own X display."""
import http.server
import os
import subprocess
import tempfile
import threading
import urllib.parse

# Shared with the other scripts; the start-up tests import them from here.
from faultserver import version_file
from testbed import Display, build_setting, enter_private_network, wait_until  # noqa: F401

# The version file that lets the program start without an update.
OWN_VERSION = version_file()
LUMORA = os.environ.get('LUMORA_BIN', 'build/src/lumora')


def content_address():
    """(host, port) of the content server the program was built for."""
    parts = urllib.parse.urlsplit(build_setting('LUMORA_CONTENT_URL'))
    return parts.hostname, parts.port or 80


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
