"""The sample content server: a full reading set for any day, the other pages, loopback only."""
import os
import socket
import subprocess
import time
import unittest
import urllib.error
import urllib.request
import xml.etree.ElementTree as ET

from faultserver import closed_port
from testbed import program_version
import e2e_main

SERVER = os.environ.get('LUMORA_SERVER_BIN', 'build/server/lumora-sample-server')
DAY_KEYS = ['day', 'nameday', 'bibleverse', 'currentbibleverse', 'helpbibleverse', 'karoli', 'bibliatarsulat',
            'kommentar', 'magyarazat', 'kate', 'enek', 'goldenphraseverse', 'goldenphraseverse_karoli',
            'goldenphraseverse_bibliatarsulat', 'goldenphrase_karoli', 'goldenphrase_bibliatarsulat']
GOLDEN_KEYS = [k for k in DAY_KEYS if k.startswith('golden')]


class ServerCase(unittest.TestCase):
    """A sample server of its own on a free loopback port for the tests of one class."""

    @classmethod
    def setUpClass(cls):
        cls.port = closed_port()
        cls.process = subprocess.Popen([SERVER, '--port', str(cls.port)], stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                socket.create_connection(('127.0.0.1', cls.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError('sample server did not start')

    @classmethod
    def tearDownClass(cls):
        cls.process.terminate()
        cls.process.wait(timeout=10)
        cls.process.stdout.close()
        cls.process.stderr.close()

    def get(self, path):
        with urllib.request.urlopen('http://127.0.0.1:%d/%s' % (self.port, path), timeout=10) as reply:
            return reply.status, reply.read()

    def elements(self, path):
        status, body = self.get(path)
        self.assertEqual(status, 200)
        return [(child.tag, child.text or '') for child in ET.fromstring(body)]


class SampleServer(ServerCase):

    def test_day_reply_has_every_key_in_cdata(self):
        status, body = self.get('Lumora.php?ev=2026&ho=12&nap=16')
        # The passage opens with its section title, then the verses with superscript numbers.
        self.assertRegex(body, rb'<karoli><!\[CDATA\[<b>[^<]+</b><br><sup>[0-9]+</sup>[^<]+<br>')
        day = dict(self.elements('Lumora.php?ev=2026&ho=12&nap=16'))
        self.assertEqual(sorted(day), sorted(DAY_KEYS))
        self.assertEqual(day['day'], '2026. december 16., szerda')
        self.assertEqual(day['nameday'], 'Etelka, Aletta')
        for key in DAY_KEYS:
            self.assertTrue(day[key], key)
        for key in ('kommentar', 'magyarazat', 'kate', 'enek'):
            self.assertIn('Mintaszöveg', day[key], key)  # marked as sample text
        # The second translation's place holds the Károli text, marked as such.
        self.assertTrue(day['bibliatarsulat'].endswith(day['karoli']))
        self.assertIn('helyette a Károli-fordítás', day['bibliatarsulat'])
        self.assertEqual(day['goldenphrase_bibliatarsulat'], day['goldenphrase_karoli'] + ' <i>(Károli-fordítás)</i>')
        self.assertFalse(day['goldenphraseverse_karoli'].startswith('http://'))

    def test_any_date_and_the_leap_day_rule(self):
        cases = {
            (2010, 1, 1): ('2010. január 1., péntek', 'Fruzsina'),
            (2009, 12, 31): ('2009. december 31., csütörtök', 'Szilveszter'),
            (2028, 2, 24): ('2028. február 24., csütörtök', ''),
            (2028, 2, 25): ('2028. február 25., péntek', 'Mátyás'),
            (2028, 2, 29): ('2028. február 29., kedd', 'Elemér'),
            (2027, 2, 24): ('2027. február 24., szerda', 'Mátyás'),
        }
        readings = set()
        for (year, month, day), (line, names) in cases.items():
            reply = dict(self.elements('Lumora.php?ev=%d&ho=%d&nap=%d' % (year, month, day)))
            self.assertEqual(reply['day'], line)
            self.assertIn(names, reply['nameday'])
            readings.add(reply['karoli'])
        self.assertGreater(len(readings), 1)

    def test_days_of_many_years_asked_at_once_are_the_days_asked_one_by_one(self):
        # More years than the server keeps plans for, so plans are dropped while others are being read.
        from concurrent.futures import ThreadPoolExecutor
        paths = ['Lumora.php?ev=%d&ho=%d&nap=%d' % (year, 1 + year % 12, 1 + year % 28) for year in range(2030, 2054)]
        with ThreadPoolExecutor(max_workers=4) as pool:
            together = list(pool.map(lambda path: self.get(path)[1], paths * 2))
        for path, body in zip(paths * 2, together):
            self.assertEqual(body, self.get(path)[1], path)

    def test_bad_dates_are_refused(self):
        for query in ('ev=2027&ho=2&nap=29', 'ev=2026&ho=13&nap=1', 'ev=x&ho=1&nap=1', 'ho=1&nap=1'):
            with self.assertRaises(urllib.error.HTTPError) as caught:
                self.get('Lumora.php?' + query)
            self.assertEqual(caught.exception.code, 400)

    def test_version_golden_link_and_pages(self):
        version = ET.fromstring(self.get('version.xml')[1])
        self.assertEqual(version[0].text, program_version())
        day = dict(self.elements('Lumora.php?ev=2026&ho=12&nap=16'))
        # The golden saying's link loads its context: the section around the verse, with its reference.
        self.assertEqual(day['goldenphraseverse_karoli'], day['goldenphraseverse_bibliatarsulat'])
        linked = self.elements(day['goldenphraseverse_karoli'])
        self.assertEqual([tag for tag, _ in linked], ['bibleverse', 'currentbibleverse', 'karoli', 'bibliatarsulat'])
        context = dict(linked)
        self.assertIn(day['goldenphrase_karoli'], context['karoli'])
        self.assertEqual(context['currentbibleverse'].split(' ')[0], day['goldenphraseverse'].split(' ')[0])
        self.assertTrue(context['bibliatarsulat'].endswith(context['karoli']))
        for page in ('aranymondasok.php', 'forum/viewtopic.php?f=5&t=5', 'site'):
            status, body = self.get(page)
            self.assertEqual(status, 200)
            self.assertIn(b'<html', body)
        self.assertIn(day['goldenphrase_karoli'].encode(), self.get('aranymondasok.php')[1])

    def test_binds_loopback_only_and_says_when_the_port_is_taken(self):
        listening = subprocess.run(['ss', '-ltnH', 'sport = :%d' % self.port], capture_output=True, text=True)
        if listening.returncode == 0:
            self.assertIn('127.0.0.1:%d' % self.port, listening.stdout)
            self.assertNotIn('0.0.0.0:%d' % self.port, listening.stdout)
        second = subprocess.run([SERVER, '--port', str(self.port)], capture_output=True, text=True, timeout=10)
        self.assertNotEqual(second.returncode, 0)
        self.assertIn('already in use', second.stderr)


if __name__ == '__main__':
    e2e_main.main()
