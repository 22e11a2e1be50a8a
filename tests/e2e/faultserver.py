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
  /tables/N            a good day whose reading nests N tables deep (the current verse and the
                       golden saying 7,000 at most), in CDATA: a reply the XML limits let through
  /pictures            a good day whose texts show pictures from PICTURE_PORT, from a file and as
                       a background
  /panelinks           a good day whose current verse links to a file and whose golden saying
                       links to a page on PICTURE_PORT (the golden saying's reference is empty)
  /oddlink             a good day whose golden saying's reference targets ODD_TARGET
  /doctype             a good day under a plain document type  /doctypeentity   one defining an entity
  /versiondoctype      the program's own version file under a plain document type
  /version             a good version file (the program's own version, or ?v=TEXT)
  /flaky/N/<name>      503 for the first N requests of that path, then fault <name> (a good day
                       reply when <name> is not a fault, e.g. /flaky/2/x)
  /hits?path=P         how many requests path P got so far (plain text)
  /target?path=P       the request target of P's latest request, as it came on the request line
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

import testbed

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

PROGRAM_VERSION = testbed.program_version()
# Where /pictures and /panelinks point: another server of the test, never asked by the program.
PICTURE_PORT = 8099
# A relative link target with the characters a server's query may carry; the apostrophe comes as a
# character reference, since the reference link quotes its target with apostrophes.
ODD_TARGET = "extra.xml?q=Jn+3,16;5&#39;x%41 y"
ODD_TARGET_SENT = "/extra.xml?q=Jn+3,16;5'x%41%20y"


def day_with(**texts):
    """The good day with some texts replaced (CDATA, so markup goes through)."""
    body = GOOD_DAY.decode()
    extra = ''.join('<%s><![CDATA[%s]]></%s>\n' % (key, value, key) for key, value in texts.items())
    return body.replace('</lumora>', extra + '</lumora>').encode()


def nested_tables(depth):
    return '<table><tr><td>' * depth + 'deep' + '</td></tr></table>' * depth


def pictures():
    remote = 'http://127.0.0.1:%d/pixel.png' % PICTURE_PORT
    shown = '<img src="%s"> <img src="file:///usr/share/pixmaps/debian-logo.png">' \
            '<table background="%s"><tr><td>t</td></tr></table><body background="%s">' % (remote, remote, remote)
    return day_with(bibliatarsulat='Picture: ' + shown, goldenphrase_bibliatarsulat=shown, currentbibleverse=shown)


def pane_links():
    return day_with(currentbibleverse='<a href="file:///etc/hostname">HOSTNAME FILE</a>',
                    goldenphrase_bibliatarsulat='<a href="http://127.0.0.1:%d/page">ANOTHER HOST PAGE</a>' % PICTURE_PORT,
                    goldenphraseverse='')

hits = collections.Counter()
hits_lock = threading.Lock()
# Path -> the raw request target of its latest request.
targets = {}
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
        targets.clear()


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
            targets[path] = self.path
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
        elif path == '/target':
            asked = parse_query(query).get('path', '')
            with hits_lock:
                found = targets.get(asked)
            self.reply(200 if found is not None else 404, (found or '').encode('latin-1'), 'text/plain')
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
        elif path.startswith('/tables/'):
            depth = int(path.split('/')[2])
            shallower = nested_tables(min(depth, 7000))
            self.reply(200, day_with(bibliatarsulat=nested_tables(depth), currentbibleverse=shallower,
                                     goldenphrase_bibliatarsulat=shallower))
        elif path == '/pictures':
            self.reply(200, pictures())
        elif path == '/panelinks':
            self.reply(200, pane_links())
        elif path == '/oddlink':
            self.reply(200, day_with(goldenphraseverse_bibliatarsulat=ODD_TARGET))
        elif path == '/doctype':
            self.reply(200, GOOD_DAY.replace(b'<lumora>', b'<!DOCTYPE lumora>\n<lumora>', 1))
        elif path == '/doctypeentity':
            self.reply(200, GOOD_DAY.replace(b'<lumora>', b'<!DOCTYPE lumora [<!ENTITY who "Etelka">]>\n<lumora>', 1)
                       .replace(b'Etelka, Aletta', b'&who;'))
        elif path == '/versiondoctype':
            self.reply(200, version_file().replace(b'<lumora>', b'<!DOCTYPE lumora PUBLIC "-//Lumora//Version//EN" '
                                                               b'"version.dtd">\n<lumora>', 1))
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
          '/redirect', '/truncated', '/stall', '/wronglength', '/endless', '/huge', '/notutf8', '/htmlerror', '/bomb',
          '/deepnest', '/version', '/pictures', '/panelinks', '/oddlink', '/doctype', '/doctypeentity', '/versiondoctype'}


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
