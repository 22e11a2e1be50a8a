#!/usr/bin/env python3
"""The window as a screen reader finds it: the accessibility tree read over AT-SPI, on a private
session bus, with the program on its own display against the sample content server. Every
button and tab has a name and a role, the reading panes carry the passage on show as text, a
new day reaches the pane's text, and the tabs can be reached and pressed from the keyboard."""
import datetime
import warnings
import html
import os
import re
import subprocess
import sys
import time
import unittest
import urllib.request
import xml.etree.ElementTree as ElementTree

warnings.filterwarnings('ignore', category=DeprecationWarning)  # pyatspi's own calls
SYSTEM_PYTHON = '/usr/bin/python3'
BUS_MARK = 'LUMORA_E2E_PRIVATE_BUS'


def find_pyatspi():
    """pyatspi comes with the system's Python: a script started by another one moves over to it."""
    try:
        import pyatspi  # noqa: F401
        return None
    except ImportError:
        pass
    if (os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON)
            and subprocess.run([SYSTEM_PYTHON, '-c', 'import pyatspi'], capture_output=True).returncode == 0):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    return 'needs python3-pyatspi'


SKIP_REASON = find_pyatspi()

import e2e_main  # noqa: E402
from startup_harness import (Display, Program, content_address, enter_private_network,  # noqa: E402
                             wait_until)

SKIP_REASON = SKIP_REASON or enter_private_network()


def enter_private_bus():
    """Re-runs this script on a session bus of its own, where the accessibility bus is started."""
    if os.environ.get(BUS_MARK):
        return None
    if not (subprocess.run(['which', 'dbus-run-session'], capture_output=True).returncode == 0
            and os.path.exists('/usr/libexec/at-spi-bus-launcher')):
        return 'needs dbus-run-session and at-spi2-core'
    env = {k: v for k, v in os.environ.items() if k not in ('AT_SPI_BUS_ADDRESS', 'DBUS_SESSION_BUS_ADDRESS')}
    env.update({BUS_MARK: '1', 'NO_AT_BRIDGE': '0'})
    os.execvpe('dbus-run-session', ['dbus-run-session', '--', sys.executable] + sys.argv, env)


SKIP_REASON = SKIP_REASON or enter_private_bus()
SERVER = os.environ.get('LUMORA_SERVER_BIN', 'build/server/lumora-sample-server')

TOOL_BUTTONS = ['Beállítások (F2)', 'Információk (F1)', 'Lekicsinyítés (Esc)', 'Teljes Képernyő (Enter)']
CLOSE_BUTTON = ('Lekicsinyítés', 'Kilépés')  # before and after the grace period
FONT_BUTTONS = ['Betűméret nagyítása (+)', 'Betűméret kicsinyítése (-)']
TABS = ['Károli', 'Bibliatársulat', 'Kommentár', 'Magyarázat', 'Káté', 'Ének']


def shown_text(page):
    """What a page shows, read line by line: verse numbers before their verse, no markup."""
    page = re.sub(r'<sup>\s*([\d,]+)\s*</sup>', r'\1. ', page)
    page = re.sub(r'<(br|/?p|/?div|/?center)\b[^>]*>', '\n', page, flags=re.I)
    text = html.unescape(re.sub(r'<[^>]+>', '', page))
    lines = (' '.join(line.split()) for line in text.split('\n'))
    return '\n'.join(line for line in lines if line)


class Node:
    def __init__(self, accessible, depth):
        self.accessible = accessible
        self.depth = depth
        self.role = accessible.getRoleName()
        self.name = accessible.name or ''
        states = accessible.getState()
        import pyatspi
        self.selected = states.contains(pyatspi.STATE_SELECTED)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)

    def text(self):
        return self.accessible.queryText().getText(0, -1)

    def line(self):
        marks = [m for m, on in (('selected', self.selected), ('focused', self.focused)) if on]
        return '%s[%s] %s%s' % ('  ' * self.depth, self.role, self.name, (' (' + ', '.join(marks) + ')') if marks else '')


@unittest.skipIf(SKIP_REASON, SKIP_REASON or '')
class ScreenReader(unittest.TestCase):
    def setUp(self):
        import pyatspi
        self.pyatspi = pyatspi
        host, self.port = content_address()
        self.server = subprocess.Popen([SERVER, '--port', str(self.port)], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop_server)
        self.assertTrue(wait_until(lambda: self.reply_for(datetime.date.today()) is not None, 10), 'no server')
        self.display = Display(window_manager=True)
        self.addCleanup(self.display.close)
        self.program = Program(self.display, extra_env={'NO_AT_BRIDGE': '0'})
        self.addCleanup(self.program.stop)

    def stop_server(self):
        self.server.terminate()
        self.server.wait(10)

    def reply_for(self, day):
        return self.reply_at('Lumora.php?ev=%d&ho=%d&nap=%d' % (day.year, day.month, day.day))

    def reply_at(self, target):
        url = 'http://127.0.0.1:%d/%s' % (self.port, target)
        try:
            with urllib.request.urlopen(url, timeout=5) as reply:
                return ElementTree.fromstring(reply.read())
        except OSError:
            return None

    def passage(self, day, section):
        return shown_text(self.reply_for(day).findtext(section) or '')

    def application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or '').lower() == 'lumora':
                return app
        return None

    def tree(self):
        nodes = []

        def walk(accessible, depth):
            nodes.append(Node(accessible, depth))
            for child in accessible:
                if child is not None:
                    walk(child, depth + 1)
        app = self.application()
        if app is not None:
            walk(app, 0)
        return nodes

    def named(self, role, name):
        found = [n for n in self.tree() if n.role == role and n.name == name]
        return found[0] if found else None

    def upper_text(self):
        texts = [n for n in self.tree() if n.role == 'text' and n.name in TABS[:3]]
        return texts[0] if texts else None

    def listen(self, *event_types):
        """Starts recording (event type, source name) of AT-SPI events of the given types."""
        heard = []

        def record(event):
            heard.append((event.type.split(':')[0] + ':' + ':'.join(event.type.split(':')[1:3]),
                          event.source.name if event.source is not None else ''))
        for event_type in event_types:
            self.pyatspi.Registry.registerEventListener(record, event_type)
        self.addCleanup(lambda: [self.pyatspi.Registry.deregisterEventListener(record, t) for t in event_types])
        return heard

    def pump_until(self, condition, seconds):
        """Lets queued AT-SPI events reach their listeners until `condition` holds."""
        from gi.repository import GLib
        context = GLib.MainContext.default()

        def step():
            while context.iteration(False):
                pass
            return condition()
        return wait_until(step, seconds)

    def press(self, *keys):
        for key in keys:
            self.display.run(['xdotool', 'key', '--clearmodifiers', key])
            time.sleep(0.3)

    def reading_shown(self):
        """Waits for the window and the first day's reading; returns the upper pane's node."""
        self.assertTrue(wait_until(lambda: self.display.visible_windows('Lumora'), 20), 'no window')
        pane = wait_until(lambda: (lambda n: n if n and n.text() else None)(self.upper_text()), 20)
        self.assertIsNotNone(pane, 'the upper pane exposes no text:\n' + '\n'.join(n.line() for n in self.tree()))
        return pane

    def test_every_button_and_tab_named_with_its_role(self):
        self.reading_shown()
        nodes = self.tree()
        # What a screen reader meets first, for the record of the run.
        print('\n'.join(n.line() for n in nodes if n.name or n.focused)[:3000], file=sys.stderr)
        buttons = [n.name for n in nodes if n.role == 'push button']
        self.assertEqual(buttons[:4] + buttons[5:], TOOL_BUTTONS + FONT_BUTTONS)
        self.assertIn(buttons[4], CLOSE_BUTTON)
        tabs = [(n.name, n.selected) for n in nodes if n.role == 'page tab']
        self.assertEqual(tabs, [(name, name in ('Bibliatársulat', 'Magyarázat')) for name in TABS])
        self.assertEqual(len([n for n in nodes if n.role == 'link' and n.name]), 2, 'golden sayings and reference')
        self.assertTrue(self.named('slider', 'Betűméret változtatása'))
        self.assertEqual(self.named('slider', 'Betűméret változtatása').accessible.queryValue().currentValue, 5)
        today = datetime.date.today()
        self.assertTrue(self.named('calendar', '%d. %02d. %02d.' % (today.year, today.month, today.day)))

    def test_upper_pane_reads_the_passage_and_the_next_day_after_right(self):
        today = datetime.date.today()
        pane = self.reading_shown()
        expected = self.passage(today, 'bibliatarsulat')
        self.assertEqual(pane.name, 'Bibliatársulat')
        self.assertEqual(pane.text(), expected)
        lower = [n for n in self.tree() if n.role == 'text' and n.name == 'Magyarázat']
        self.assertEqual([n.text() for n in lower], [self.passage(today, 'magyarazat')])

        # A screen reader moves through the passage by line and by word.
        text, lines = pane.accessible.queryText(), expected.split('\n')
        verse = len(lines[0]) + 1
        second_line = lines[1] + ('\n' if len(lines) > 2 else '')
        self.assertEqual(text.getTextAtOffset(verse + 2, self.pyatspi.TEXT_BOUNDARY_LINE_START)[0], second_line)
        self.assertEqual(text.getTextAfterOffset(0, self.pyatspi.TEXT_BOUNDARY_LINE_START)[0], second_line)
        self.assertEqual(text.getTextBeforeOffset(verse, self.pyatspi.TEXT_BOUNDARY_LINE_START)[0], lines[0] + '\n')
        number, first_word = lines[1].split(' ')[:2]
        self.assertEqual(text.getTextAtOffset(verse, self.pyatspi.TEXT_BOUNDARY_WORD_START)[0], number + ' ')
        self.assertEqual(text.getTextAfterOffset(verse, self.pyatspi.TEXT_BOUNDARY_WORD_START)[0].strip(),
                         first_word)

        heard = self.listen('object:text-changed:insert', 'object:text-caret-moved')
        self.press('Right')
        following = self.passage(today + datetime.timedelta(days=1), 'bibliatarsulat')
        self.assertNotEqual(following, expected)
        self.assertTrue(wait_until(lambda: self.upper_text().text() == following, 15),
                        'the pane did not turn to the next day: %r' % self.upper_text().text())
        self.assertTrue(self.upper_text().focused, 'the reader lost their place')
        # The reader hears the new day: the pane itself says its text changed and where the caret is.
        self.assertTrue(self.pump_until(lambda: {'object:text-changed:insert', 'object:text-caret-moved'} <=
                                        {event for event, source in heard if source == 'Bibliatársulat'}, 10),
                        'no change announced: %s' % heard)

    def focused(self):
        return [(n.role, n.name) for n in self.tree() if n.focused]

    def test_tabs_reached_and_pressed_from_the_keyboard(self):
        today = datetime.date.today()
        pane = self.reading_shown()
        self.assertTrue(pane.focused, 'the reading starts in the upper pane')
        # Back from the upper pane over the verse row above it: the reading's title comes first.
        self.press(*['shift+Tab'] * 3)
        self.assertEqual([n.text() for n in self.tree() if n.focused],
                         [shown_text(self.reply_for(today).findtext('bibleverse'))])
        # The window's keys work where the focus has gone. A new day brings the focus back to the reading.
        tomorrow = self.passage(today + datetime.timedelta(days=1), 'bibliatarsulat')
        self.press('Right')
        self.assertTrue(wait_until(lambda: self.upper_text().text() == tomorrow, 15), 'Right lost in the verse row')
        self.assertEqual(self.focused(), [('text', 'Bibliatársulat')])
        # Back over the verse row and along the tabs: Ének, Káté, Magyarázat, Kommentár, Bibliatársulat, Károli.
        self.press(*['shift+Tab'] * 9)
        self.assertEqual(self.focused(), [('page tab', 'Károli')])
        slider = self.named('slider', 'Betűméret változtatása').accessible.queryValue()
        self.press('KP_Add')
        self.assertTrue(wait_until(lambda: slider.currentValue == 6, 10), 'keypad + lost on a tab')
        self.press('space')
        self.assertTrue(wait_until(lambda: self.named('page tab', 'Károli').selected, 10), 'Károli not chosen')
        self.assertFalse(self.named('page tab', 'Bibliatársulat').selected)
        upper = self.named('text', 'Károli')
        self.assertIsNotNone(upper, 'the upper pane is not called by its tab')
        self.assertRegex(upper.text(), r'\n\d+\. ', 'the verse numbers are read before their verses')
        self.assertEqual(upper.text(), self.passage(today + datetime.timedelta(days=1), 'karoli'))
        self.assertEqual(self.focused(), [('text', 'Károli')])
        # Onwards from the upper pane: the lower pane, then the golden sayings link.
        self.press('Tab', 'Tab')
        self.assertEqual(self.focused(), [('link', 'Aranymondások')])
        # The golden saying's reference is a link, followed with Space: its context comes into the reading.
        self.press('Tab')
        reference = [n for n in self.tree() if n.focused]
        self.assertEqual([n.role for n in reference], ['link'])
        target = self.reply_for(today + datetime.timedelta(days=1)).findtext('goldenphraseverse_karoli')
        context = shown_text(self.reply_at(target).findtext('karoli') or '')
        self.assertNotEqual(context, upper.text())
        self.press('space')
        self.assertTrue(wait_until(lambda: self.upper_text().text() == context, 15), 'link not followed')

if __name__ == '__main__':
    e2e_main.main()
