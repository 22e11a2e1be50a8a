#!/usr/bin/env python3
"""Start-up with the real program: the version check decides between the reveal and the
update (which, failing, ends in the reveal too), the grace period only minimises, and the reading turns to the new day after local
midnight even when nothing happens on the screen (also after the 23-hour spring day)."""
import datetime
import os
import re
import sys
import time
import unittest
import e2e_main

from faultserver import PROGRAM_VERSION
from startup_harness import (OWN_VERSION, ContentServer, Display, Program, build_setting, content_address,
                             day_request_for, enter_private_network, wait_until)

SKIP_REASON = enter_private_network()


@unittest.skipIf(SKIP_REASON, SKIP_REASON or '')
class StartUp(unittest.TestCase):
    def start(self, version_body=OWN_VERSION, window_manager=False, **program):
        host, port = content_address()
        self.server = ContentServer(host, port, version_body)
        self.addCleanup(self.server.close)
        self.display = Display(window_manager)
        self.addCleanup(self.display.close)
        self.program = Program(self.display, **program)
        self.addCleanup(self.program.stop)

    def main_window(self, seconds=15):
        windows = wait_until(lambda: self.display.visible_windows('Lumora'), seconds)
        self.assertTrue(windows, 'the main window did not show; server saw %s' % self.server.all_requests())
        return windows[0]

    def test_own_version_reveals_todays_reading(self):
        self.start()
        self.main_window()
        today = datetime.date.today()
        requests = self.server.all_requests()
        self.assertTrue(requests and requests[0].endswith('/version.xml'), requests)
        self.assertTrue(any(r.endswith(day_request_for(today.year, today.month, today.day)) for r in requests),
                        requests)

    def test_fetches_the_day_without_mapping_a_tls_library(self):
        # Every address is plain HTTP. Debian's compiled cpp-httplib would bring OpenSSL and the brotli
        # encoder; the build compiles the library's header in without them when it can.
        if build_setting('LUMORA_HTTPLIB_TLS') != 'OFF':
            self.skipTest('this build links the compiled cpp-httplib, TLS and all')
        self.start()
        self.main_window()
        self.assertTrue(wait_until(self.server.day_requests, 10), 'the day was not fetched')
        with open('/proc/%d/maps' % self.program.process.pid, encoding='utf-8') as maps:
            mapped = {os.path.basename(line.split()[-1]) for line in maps if '.so' in line}
        unwanted = sorted(name for name in mapped if re.match(r'lib(ssl|crypto|brotlienc|cpp-httplib)\.so', name))
        self.assertEqual(unwanted, [])

    def test_any_other_version_text_tries_the_update_then_shows_the_day(self):
        # This server has no program to download: the update fails, says so, and the day follows.
        for text in ('<lumora><version> %s</version></lumora>', '<lumora>%s</lumora>',
                     '<lumora><!-- v --><version>%s</version></lumora>'):
            body = (text % PROGRAM_VERSION).encode()
            with self.subTest(body=body):
                try:
                    self.start(version_body=body)
                    self.main_window(seconds=30)
                    requests = self.server.all_requests()
                    self.assertTrue(requests[0].endswith('/version.xml'), requests)
                    self.assertEqual(sum(r.endswith('/Lumora.exe') for r in requests), 1, requests)
                    download = next(i for i, r in enumerate(requests) if r.endswith('/Lumora.exe'))
                    self.assertTrue(all('/Lumora.php' not in r for r in requests[:download]),
                                    'the reading was fetched before the update was tried')
                    self.assertTrue(self.server.day_requests(), 'the day was not fetched')
                finally:
                    self.doCleanups()

    def test_grace_period_minimises_then_close_quits(self):
        self.start(window_manager=True)
        window = self.main_window()
        revealed = time.monotonic()
        self.assertTrue(self.display.close_window(window))
        self.assertTrue(wait_until(lambda: self.display.is_iconic(window), 3), 'not minimised')
        self.assertTrue(self.program.running(), 'quit during the grace period')
        # Nothing happens on the screen from here on: the grace period has to end by itself.
        time.sleep(max(0.0, revealed + 7 - time.monotonic()))
        self.assertTrue(self.display.close_window(window))
        self.assertTrue(wait_until(lambda: not self.program.running(), 10), 'still running after close')
        self.assertEqual(self.program.process.returncode, 0)
        midnight = int(time.mktime(datetime.date.today().timetuple()))
        self.assertIn('<lastStart>%d</lastStart>' % midnight, self.program.settings_text() or '')

    def rollover(self, start_at, first_day, next_day):
        self.start(prefix=('faketime', '-f', '@' + start_at), extra_env={'TZ': 'Europe/Budapest'})
        self.main_window()
        first, following = day_request_for(*first_day), day_request_for(*next_day)
        self.assertTrue(any(r.endswith(first) for r in self.server.day_requests()), self.server.day_requests())
        self.assertTrue(wait_until(lambda: any(r.endswith(following) for r in self.server.day_requests()), 25),
                        'no request for the new day: %s' % self.server.day_requests())

    def test_rollover_into_the_short_spring_day(self):
        self.rollover('2026-03-28 23:59:50', (2026, 3, 28), (2026, 3, 29))

    def test_rollover_after_the_short_spring_day(self):
        self.rollover('2026-03-29 23:59:50', (2026, 3, 29), (2026, 3, 30))


if __name__ == '__main__':
    e2e_main.main()
