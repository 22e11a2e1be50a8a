#!/usr/bin/env python3
"""A content server that misbehaves on request, for tests. Binds 127.0.0.1 on a free port and prints
"PORT <n>" as its first line. Each fault is chosen by the request path (any query is ignored except
where noted):

  /day                 a good day reply          /partial     only "day" and "nameday"
  /otherday            a good reply for another day (other texts)
  /golden              a good link-target reply: only the golden saying, with other words
  /emptyroot           a root without children   /refuse      closes the connection without a word
  /silent              accepts, never answers    /trickle     a good reply, one byte every 2 s
  /404  /500           that status, small body   /redirect    302 to /day with an HTML body
  /truncated           says 1000 bytes, sends 100 and closes
  /stall               says 1000 bytes, sends 100, then stays silent (until the client goes)
  /wronglength         says fewer bytes than the reply has
  /endless             no length, a body that never ends (until the client goes)
  /huge                50 MiB flat XML with its length    /notutf8     Latin-1 bytes declared UTF-8
  /htmlerror           an HTML error page, status 200      /bomb        an entity-expansion bomb
  /deepnest            200,000 nested elements
  /version             a good version file (the program's own version, or ?v=TEXT)
  /flaky/N/<name>      503 for the first N requests of that path, then fault <name> (a good day
                       reply when <name> is not a fault, e.g. /flaky/2/x)
  /hits?path=P         how many requests path P got so far (plain text)
  /route?path=P&fault=F   from now on, requests of path P get fault F (e.g. path=/Lumora.php
                       fault=bomb); the program's own paths (/version.xml, /Lumora.php and the day's
                       link target /golden.php) answer with a good reply until routed
  /reset               forgets routes and hit counts

With --route P=F (repeatable) routes are set from the start.

A request in proxy form ("GET http://any.host/day") is answered as if for its path, and also counted
under "/proxied", so the server stands in for an HTTP proxy too.

With --exit-on-stdin-eof the server ends when its standard input closes (its parent has gone).
"""
import argparse
import collections
import http.server
import socket
import socketserver
import sys
import threading
import time

GOOD_DAY = (
    '<?xml version="1.0" encoding="UTF-8"?>\n<lumora>\n'
    '<day>2026. december 16., szerda</day>\n<nameday>Etelka, Aletta</nameday>\n'
    '<karoli><![CDATA[<sup>1</sup>Test <b>reading</b>]]></karoli>\n'
    '<magyarazat>plain explanation</magyarazat>\n'
    '<goldenphraseverse>Mt 5,8</goldenphraseverse>\n'
    '<goldenphraseverse_karoli>golden.php?v=karoli</goldenphraseverse_karoli>\n'
    '<goldenphraseverse_bibliatarsulat>golden.php?v=bt</goldenphraseverse_bibliatarsulat>\n'
    '<goldenphrase_karoli>Boldogok, akiknek szívök tiszta</goldenphrase_karoli>\n'
    '<goldenphrase_bibliatarsulat>Boldogok a tiszta szívűek</goldenphrase_bibliatarsulat>\n</lumora>\n'
).encode()
OTHER_DAY = (
    '<?xml version="1.0" encoding="UTF-8"?>\n<lumora>\n'
    '<day>2026. december 17., csütörtök</day>\n<nameday>Lázár, Olimpia</nameday>\n'
    '<karoli><![CDATA[<sup>2</sup>Other <b>reading</b>]]></karoli>\n'
    '<bibliatarsulat>Another day, another passage, long enough to fill a line or two.</bibliatarsulat>\n'
    '</lumora>\n'
).encode()
GOLDEN = (
    '<?xml version="1.0" encoding="UTF-8"?>\n<lumora>\n'
    '<goldenphraseverse>Jn 3,16</goldenphraseverse>\n'
    '<goldenphrase_karoli>Mert úgy szerette Isten e világot</goldenphrase_karoli>\n'
    '<goldenphrase_bibliatarsulat>Mert úgy szerette Isten a világot</goldenphrase_bibliatarsulat>\n</lumora>\n'
).encode()
PARTIAL = b'<r><day>partial day</day><nameday>partial name</nameday></r>'

PROGRAM_VERSION = '2.0.1'

hits = collections.Counter()
hits_lock = threading.Lock()
# Path -> fault name for the program's own requests; a path not listed gets its good reply.
routes = {}
GOOD_ROUTES = {'/version.xml': 'version', '/Lumora.php': 'day', '/golden.php': 'golden'}


def set_route(path, fault):
    with hits_lock:
        routes[path] = fault
        hits[path] = 0


def reset():
    with hits_lock:
        routes.clear()
        hits.clear()


def parse_query(query):
    return dict(p.split('=', 1) for p in query.split('&') if '=' in p)


def version_file(text=PROGRAM_VERSION):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<lumora><version>%s</version></lumora>\n' % text).encode()


def bomb():
    entities = ['<!ENTITY a0 "lollollollollollollollollollol">']
    for i in range(1, 10):
        entities.append('<!ENTITY a%d "%s">' % (i, ('&a%d;' % (i - 1)) * 10))
    return ('<?xml version="1.0"?>\n<!DOCTYPE r [\n%s\n]>\n<r><day>&a9;</day></r>' % '\n'.join(entities)).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type='text/xml; charset=utf-8', length=None):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        target = self.path
        if target.startswith('http://'):
            target = '/' + target[len('http://'):].partition('/')[2]
            with hits_lock:
                hits['/proxied'] += 1
        path, _, query = target.partition('?')
        with hits_lock:
            hits[path] += 1
            count = hits[path]
            fault = routes.get(path, GOOD_ROUTES.get(path))
        try:
            if fault is not None:
                self.route('/' + fault, '', count)
            else:
                self.route(path, query, count)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def route(self, path, query, count):
        if path == '/hits':
            asked = parse_query(query).get('path', '')
            with hits_lock:
                self.reply(200, str(hits[asked]).encode(), 'text/plain')
        elif path == '/route':
            asked = parse_query(query)
            set_route(asked.get('path', ''), asked.get('fault', 'day'))
            self.reply(200, b'ok', 'text/plain')
        elif path == '/reset':
            reset()
            self.reply(200, b'ok', 'text/plain')
        elif path == '/version':
            self.reply(200, version_file(parse_query(query).get('v', PROGRAM_VERSION)))
        elif path == '/day':
            self.reply(200, GOOD_DAY)
        elif path == '/otherday':
            self.reply(200, OTHER_DAY)
        elif path == '/golden':
            self.reply(200, GOLDEN)
        elif path == '/partial':
            self.reply(200, PARTIAL)
        elif path == '/emptyroot':
            self.reply(200, b'<?xml version="1.0"?><root/>')
        elif path == '/refuse':
            self.connection.shutdown(socket.SHUT_RDWR)
        elif path == '/silent':
            self.wait_for_client_to_leave(120)
        elif path == '/trickle':
            self.send_response(200)
            self.send_header('Content-Length', str(len(GOOD_DAY)))
            self.end_headers()
            for byte in GOOD_DAY:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(2)
        elif path in ('/404', '/500'):
            self.reply(int(path[1:]), b'<html><body>error</body></html>', 'text/html')
        elif path == '/redirect':
            self.send_response(302)
            self.send_header('Location', '/day')
            body = b'<html><head><title>Moved</title></head><body><a href="/day">here</a></body></html>'
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        elif path == '/truncated':
            self.reply(200, GOOD_DAY[:100], length=1000)
        elif path == '/stall':
            self.send_response(200)
            self.send_header('Content-Length', '1000')
            self.end_headers()
            self.wfile.write(GOOD_DAY[:100])
            self.wfile.flush()
            self.wait_for_client_to_leave(120)
        elif path == '/wronglength':
            self.reply(200, GOOD_DAY, length=len(GOOD_DAY) // 2)
        elif path == '/endless':
            self.send_response(200)
            self.end_headers()
            self.wfile.write(b'<r><day>')
            chunk = b'x' * 65536
            for _ in range(4000):  # bounded: about 250 MiB at most
                self.wfile.write(chunk)
        elif path == '/huge':
            size = 50 * 1024 * 1024
            head, tail = b'<r><day>', b'</day></r>'
            self.send_response(200)
            self.send_header('Content-Length', str(size))
            self.end_headers()
            self.wfile.write(head)
            filler = size - len(head) - len(tail)
            chunk = b'x' * 65536
            while filler > 0:
                self.wfile.write(chunk[:min(filler, len(chunk))])
                filler -= len(chunk)
            self.wfile.write(tail)
        elif path == '/notutf8':
            self.reply(200, '<?xml version="1.0" encoding="UTF-8"?><r><day>Árvíztűrő</day></r>'.encode('latin-1', 'replace'))
        elif path == '/htmlerror':
            self.reply(200, b'<html><head><title>Error</title></head><body><h1>Internal error<br></h1></body></html>',
                       'text/html')
        elif path == '/bomb':
            self.reply(200, bomb())
        elif path == '/deepnest':
            self.reply(200, b'<a>' * 200000 + b'</a>' * 200000)
        elif path.startswith('/flaky/'):
            parts = path.split('/')
            failures = int(parts[2])
            then = '/' + '/'.join(parts[3:])
            if count <= failures:
                self.reply(503, b'busy', 'text/plain')
            elif then in FAULTS:
                self.route(then, '', count)
            else:
                self.reply(200, GOOD_DAY)
        else:
            self.reply(404, b'unknown fault', 'text/plain')

    def wait_for_client_to_leave(self, seconds):
        self.connection.settimeout(seconds)
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass


# Every fault a route may name (the paths above, without their slash in --route and /route).
FAULTS = {'/day', '/otherday', '/golden', '/partial', '/emptyroot', '/refuse', '/silent', '/trickle', '/404', '/500',
          '/redirect', '/truncated', '/stall', '/wronglength', '/endless', '/huge', '/notutf8', '/htmlerror', '/bomb', '/deepnest',
          '/version'}


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def start(port=0):
    """Starts a server in this process; returns it (server.server_address[1] is the port)."""
    server = Server(('127.0.0.1', port), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def closed_port():
    """A loopback port with nothing listening: connections to it are refused."""
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--exit-on-stdin-eof', action='store_true')
    parser.add_argument('--route', action='append', default=[], metavar='PATH=FAULT')
    args = parser.parse_args()
    for item in args.route:
        path, _, fault = item.partition('=')
        set_route(path, fault)
    server = start(args.port)
    print('PORT %d' % server.server_address[1], flush=True)
    if args.exit_on_stdin_eof:
        sys.stdin.read()
    else:
        threading.Event().wait()


if __name__ == '__main__':
    main()
