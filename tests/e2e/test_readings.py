"""The bundled readings against the bundled text: every verse of a year of days equals the data file, passages
are whole sections that never run across an empty verse, the plan covers the New Testament and the Psalms
within the year and the rest over its cycle, and the exported files are the live answers byte for byte."""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest
import urllib.request
import xml.etree.ElementTree as ET

from test_sample_server import ServerCase

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEXT = ROOT / 'server' / 'data' / 'karoli-1908.tsv'
SERVER = os.environ.get('LUMORA_SERVER_BIN', 'build/server/lumora-sample-server')
YEAR = 2027
FEAST = re.compile(r'<b>(Nagypéntek|Húsvét|Áldozócsütörtök|Pünkösd|Karácsony): ')
GAP = re.compile(r'^<i>\(ebben a szövegben nincs külön vers: (\S+) (\d+),(\d+)(?:-(\d+))?\)</i>$')


class Text:
    """The data file read on its own: verses in order, each with its book, title and text."""

    def __init__(self, path):
        self.verses = []
        for line in path.read_text(encoding='utf-8').splitlines():
            if line.startswith('#') or not line:
                continue
            book, abbreviation, chapter, verse, title, text = line.split('\t')[:6]
            self.verses.append((book, abbreviation, int(chapter), int(verse), title, text))
        self.index = {(v[1], v[2], v[3]): i for i, v in enumerate(self.verses)}
        self.new_testament = {v[1] for v in self.verses[self.index[('Mát', 1, 1)]:]}

    def text(self, i):
        return self.verses[i][5]

    def starts_section(self, i):
        """A titled verse, or a book's first; a title on a book's last verse heads the next book."""
        if i == 0 or self.verses[i - 1][0] != self.verses[i][0]:
            return True
        last_of_book = i + 1 == len(self.verses) or self.verses[i + 1][0] != self.verses[i][0]
        return bool(self.verses[i][4]) and not last_of_book

    def ends_section(self, i):
        return i + 1 == len(self.verses) or self.starts_section(i + 1)

    def reference_verses(self, reference):
        """Verse indices a reference names: "Csel 12,1-5.7-19", "Ján 20,30-31; 21,2-25", "Jel 7,9-8,13"."""
        book, rest = reference.split(' ', 1)
        found, chapter = [], None
        for part in rest.split('; '):
            for piece in part.split('.'):
                start, _, end = piece.partition('-')
                if ',' in start:
                    chapter, start = start.split(',')
                first = self.index[(book, int(chapter), int(start))]
                if ',' in end:
                    chapter, end = end.split(',')
                last = self.index[(book, int(chapter), int(end or start))]
                found.append((first, last))
        return found


TEXT_DATA = Text(TEXT)


def elements(xml_bytes):
    return {child.tag: child.text or '' for child in ET.fromstring(xml_bytes)}


def shown_verses(test, karoli, reference):
    """Checks the Károli pane of one answer line by line against the data file; gives the verse indices shown."""
    data = TEXT_DATA
    body, _, tail = karoli.partition('<div align="right">')
    test.assertEqual(tail, '(%s, Károli-fordítás, 1908)</div>' % reference)
    book = reference.split(' ')[0]
    chapter = data.verses[data.reference_verses(reference)[0][0]][2]
    shown, heading = [], None
    for line in body.split('<br>'):
        verse = re.fullmatch(r'<sup>(?:(\d+),)?(\d+)</sup>(.*)', line)
        if verse:
            chapter = int(verse.group(1) or chapter)
            i = data.index[(book, chapter, int(verse.group(2)))]
            test.assertEqual(verse.group(3), data.text(i), '%s %d,%s' % (book, chapter, verse.group(2)))
            if heading is not None:
                # A heading stands before the verse its section starts with (or a link's first verse).
                test.assertTrue(data.verses[i][4].startswith(heading) or not shown, (reference, heading))
            shown.append(i)
            heading = None
        elif line.startswith('<b>'):
            heading = line[3:-4]
        else:
            gap = GAP.match(line)
            test.assertTrue(gap, line)
            first = data.index[(gap.group(1), int(gap.group(2)), int(gap.group(3)))]
            last = data.index[(gap.group(1), int(gap.group(2)), int(gap.group(4) or gap.group(3)))]
            test.assertTrue(all(not data.text(i) for i in range(first, last + 1)), line)
    # What is shown is exactly what the reference names, and no named range runs across an empty verse.
    named = []
    for first, last in data.reference_verses(reference):
        test.assertTrue(all(data.text(i) for i in range(first, last + 1)), reference)
        named += range(first, last + 1)
    test.assertEqual(shown, named, reference)
    return shown


def export_year(folder, year):
    done = subprocess.run([SERVER, '--export', folder, '--year', str(year)], capture_output=True, text=True,
                          timeout=120)
    if done.returncode != 0:
        raise AssertionError(done.stderr)


class ReadingsOfAYear(ServerCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.TemporaryDirectory(prefix='lumora-export-')
        cls.addClassCleanup(cls.folder.cleanup)
        export_year(cls.folder.name, YEAR)
        cls.root = pathlib.Path(cls.folder.name)

    def day_file(self, month, day):
        return (self.root / 'nap' / ('%d-%d-%d.xml' % (YEAR, month, day))).read_bytes()

    def days(self):
        for name in sorted((self.root / 'nap').iterdir()):
            yield name, elements(name.read_bytes())

    def test_every_verse_of_the_year_is_exact_and_every_passage_whole(self):
        data = TEXT_DATA
        seen = set()
        longest = (0, '')
        days = 0
        for name, day in self.days():
            days += 1
            shown = shown_verses(self, day['karoli'], day['currentbibleverse'])
            first = data.reference_verses(day['currentbibleverse'])[0][0]
            last = data.reference_verses(day['currentbibleverse'])[-1][1]
            self.assertTrue(data.starts_section(first), name)
            end = last
            while end + 1 < len(data.verses) and not data.text(end + 1) and not data.starts_section(end + 1):
                end += 1
            self.assertTrue(data.ends_section(end), name)
            self.assertIn(data.verses[first][4].split(' / ')[0], day['bibleverse'], name)
            seen.update(shown)
            longest = max(longest, (sum(len(data.text(i)) for i in shown), day['currentbibleverse']))
            # The golden saying is a verse of the passage, word for word, with its reference.
            golden = data.reference_verses(day['goldenphraseverse'])
            self.assertEqual(golden[0][0], golden[0][1])
            self.assertIn(golden[0][0], shown)
            self.assertEqual(day['goldenphrase_karoli'], data.text(golden[0][0]))
            for key in ('kommentar', 'magyarazat', 'kate', 'enek'):
                self.assertIn('Mintaszöveg', day[key], (name, key))
            self.assertTrue(day['bibliatarsulat'].endswith(day['karoli']), name)
            self.assertTrue(day['goldenphrase_bibliatarsulat'].startswith(day['goldenphrase_karoli']), name)
        self.assertEqual(days, 365)

        def covered(books):
            verses = [i for i, v in enumerate(data.verses) if v[1] in books and v[5]]
            return sum(1 for i in verses if i in seen), len(verses)
        new_testament = covered(data.new_testament)
        psalms = covered({'Zsolt'})
        self.assertEqual(new_testament[0], new_testament[1])
        self.assertEqual(psalms[0], psalms[1])
        print('\n%d: New Testament %d/%d verses, Psalms %d/%d; longest passage %s, %d characters'
              % (YEAR, *new_testament, *psalms, longest[1], longest[0]), file=sys.stderr)

    def test_cross_references_and_the_golden_context_load_exact_verses(self):
        targets = set()
        for name, day in self.days():
            links = re.findall(r"<a href='(vers/[^']+)'>([^<]+)</a>", day['helpbibleverse'])
            self.assertTrue(day['helpbibleverse'].startswith('<center><i>Vö. ') and links, name)
            for target, text in links:
                targets.add((target, text))
            targets.add((day['goldenphraseverse_karoli'], None))
        for target, text in sorted(targets, key=lambda t: t[0]):
            self.assertRegex(target, r'^vers/[1-3]?[A-Za-z]+\.[0-9]+\.[0-9]+(-([0-9]+\.)?[0-9]+)?\.xml$')
            exported = (self.root / target).read_bytes()
            self.assertEqual(exported, self.get(target)[1], target)
            reply = elements(exported)
            self.assertEqual(sorted(reply), ['bibleverse', 'bibliatarsulat', 'currentbibleverse', 'karoli'])
            shown_verses(self, reply['karoli'], reply['currentbibleverse'])
            if text:
                self.assertEqual(reply['currentbibleverse'], text)

    def test_the_export_is_the_live_answers(self):
        for month, day in ((1, 1), (2, 28), (3, 28), (5, 16), (12, 25), (12, 31)):
            self.assertEqual(self.day_file(month, day), self.get('Lumora.php?ev=%d&ho=%d&nap=%d' % (YEAR, month, day))[1])
        for name in ('version.xml', 'forum/viewtopic.php'):
            self.assertEqual((self.root / name).read_bytes(), self.get(name)[1])
        self.assertEqual((self.root / 'site.html').read_bytes(), self.get('site')[1])
        self.assertFalse((self.root / 'nap' / ('%d-2-29.xml' % YEAR)).exists())

    def test_feast_days_read_their_feast(self):
        # 2027: Good Friday 26 March, Easter 28 March, Ascension 6 May, Pentecost 16 May.
        feasts = {(3, 26): ('Nagypéntek', 'halála'), (3, 28): ('Húsvét', 'feltámad'),
                  (5, 6): ('Áldozócsütörtök', 'mennybemenetel'), (5, 16): ('Pünkösd', 'Szentlélek'),
                  (12, 25): ('Karácsony', 'születése')}
        for (month, day), (feast, word) in feasts.items():
            reply = elements(self.day_file(month, day))
            self.assertEqual(FEAST.search(reply['bibleverse']).group(1), feast)
            self.assertIn(word, reply['bibleverse'].lower() if word.islower() else reply['bibleverse'])

    def test_weekdays_read_the_new_testament_sundays_the_psalms_saturdays_the_old_testament(self):
        import datetime
        for offset in range(0, 365, 11):
            date = datetime.date(YEAR, 1, 1) + datetime.timedelta(days=offset)
            reply = elements(self.day_file(date.month, date.day))
            if FEAST.search(reply['bibleverse']):
                continue
            book = reply['currentbibleverse'].split(' ')[0]
            expected = ('Zsolt' if date.weekday() == 6 else 'OT' if date.weekday() == 5 else 'NT')
            actual = 'Zsolt' if book == 'Zsolt' else 'NT' if book in TEXT_DATA.new_testament else 'OT'
            self.assertEqual(actual, expected, date)

    def test_the_old_testament_cycle_reads_every_verse_once_from_genesis(self):
        """Saturday after Saturday from the cycle's start until Genesis comes round again."""
        import datetime
        data = TEXT_DATA
        saturday = datetime.date(2026, 1, 3)
        seen, passages = [], 0
        while passages < 2000:
            reply = elements(self.get('Lumora.php?ev=%d&ho=%d&nap=%d' % (saturday.year, saturday.month, saturday.day))[1])
            reference = reply['currentbibleverse']
            if not FEAST.search(reply['bibleverse']):
                if passages and reference.startswith('1Móz 1,1-'):
                    break
                seen += [i for first, last in data.reference_verses(reference) for i in range(first, last + 1)]
                passages += 1
            saturday += datetime.timedelta(days=7)
        old_testament = [i for i, v in enumerate(data.verses)
                         if v[5] and v[1] != 'Zsolt' and v[1] not in data.new_testament]
        self.assertEqual(seen, old_testament)
        print('\nOld Testament cycle: %d Saturdays, until %s' % (passages, saturday), file=sys.stderr)


if __name__ == '__main__':
    unittest.main()
