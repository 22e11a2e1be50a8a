#!/usr/bin/env python3
"""The real program against every fault of the content server, at start-up and later.

Each run has a loopback of its own (a network namespace: needs root and unshare), where the fault
server takes the port the program was built to ask, and a display of its own. Runs go two at a time.
The program must never die, never show a window other than its own main window, keep its peak
resident size under PEAK_BOUND_KIB, and answer a close request within a second.
"""
import concurrent.futures
import json
import os
import shutil
import signal
import subprocess
import sys
import unittest
import e2e_main

# A wait on the network must not hold a close request. The bound is against a hang (a silent server holds
# its request for half a minute), with room for a loaded machine: about 0.3 s alone, 1.4 s seen under load.
CLOSE_BOUND_S = 2.0

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import faultserver  # noqa: E402  (beside this file)
import testbed  # noqa: E402

# The program alone, at rest, peaks near 98 MiB here; a reply is held to 4 MiB before it is read.
# A sanitizer build keeps shadow memory and freed blocks, and sets its own bound.
PEAK_BOUND_KIB = int(os.environ.get('LUMORA_PEAK_BOUND_MIB', '160')) * 1024
FAULTS = ['refuse', 'silent', 'trickle', '404', '500', 'redirect', 'truncated', 'wronglength', 'endless', 'huge',
          'notutf8', 'htmlerror', 'bomb', 'deepnest', 'doctypeentity']
DAY = '/Lumora.php'
LINK = '/golden.php'  # the golden saying's link in the fault server's day


def sample_port():
    return int(testbed.build_setting('LUMORA_SAMPLE_PORT'))


def can_isolate():
    return bool(shutil.which('Xvfb') and shutil.which('xdotool')) and testbed.can_isolate()


def run(stage, path, fault, seconds=6, recover=0, extra=()):
    command = ['unshare', '-n', sys.executable, os.path.join(HERE, 'fault_runner.py'), '--port', str(sample_port()),
               '--stage', stage, '--path', path, '--fault', fault, '--seconds', str(seconds),
               '--recover', str(recover)] + list(extra)
    runner = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              start_new_session=True)
    try:
        out, err = runner.communicate(timeout=180)
    except subprocess.TimeoutExpired:
        os.killpg(runner.pid, signal.SIGKILL)  # the runner's display and program go with it
        out, err = runner.communicate()
    done = subprocess.CompletedProcess(command, runner.returncode, out, err)
    lines = [line for line in done.stdout.splitlines() if line.startswith('{')]
    if not lines:
        raise AssertionError('runner failed: %s' % done.stderr[-2000:])
    return json.loads(lines[-1])


def run_all(cases):
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        return list(pool.map(lambda case: run(*case), cases))


@unittest.skipUnless(can_isolate(), 'needs root, unshare, Xvfb and xdotool for a private loopback and display')
class ProgramUnderFaults(unittest.TestCase):
    def check_sound(self, result):
        label = '%s %s %s' % (result['stage'], result['path'], result['fault'])
        self.assertIsNone(result['died'], '%s: the program ended: %s' % (label, result.get('stderr')))
        self.assertEqual(result['windows'], [], '%s: another window appeared' % label)
        self.assertLess(result['peak_kib'], PEAK_BOUND_KIB, '%s: peak resident size' % label)
        self.assertGreater(result['peak_kib'], 0, label)

    def test_first_day_under_every_fault_shows_nothing_and_keeps_running(self):
        results = run_all([('start', DAY, fault) for fault in FAULTS])
        for result in results:
            with self.subTest(fault=result['fault']):
                self.check_sound(result)
                self.assertGreaterEqual(result['requests'], 1, 'the day was asked for')
        print(json.dumps(results), file=sys.stderr)

    def test_a_reply_with_an_empty_root_is_read_and_shows_the_window(self):
        # Readable, with nothing to merge: a success that changes nothing, so the main window comes.
        result = run('start', DAY, 'emptyroot', 4)
        self.assertIsNone(result['died'])
        self.assertEqual(len(result['windows']), 1, 'the main window and nothing else')
        self.assertEqual(len(result['windows'][0]), 1, 'the main window and nothing else')
        self.assertEqual(result['requests'], 1, 'accepted at once')

    def test_failures_are_retried_after_the_pause_and_the_window_comes_with_the_first_good_reply(self):
        # One failed attempt, then the day (or the version file) is good: the window comes with the
        # second attempt, about 30 seconds after the first, not before.
        results = run_all([('start', DAY, '500', 3, 45), ('start', DAY, 'deepnest', 3, 45),
                           ('start', '/version.xml', '500', 3, 45)])
        for result in results:
            with self.subTest(path=result['path'], fault=result['fault']):
                self.check_sound(result)
                self.assertIsNotNone(result['window_after_s'], 'no window once the server healed')
                self.assertEqual(result['requests'], 1, 'one attempt in the first seconds')
                self.assertEqual(result['requests_after_healing'], 1, 'one retry, after the pause')
                self.assertGreater(result['window_after_s'], 20, 'retried before the pause was over')
                self.assertLess(result['window_after_s'], 40, 'retried long after the pause')
        print(json.dumps(results), file=sys.stderr)

    def test_another_day_or_a_link_under_faults_keeps_the_window_answering_and_the_reading(self):
        cases = [('later', DAY, fault, 5) for fault in ['silent', 'huge', 'bomb', 'deepnest', 'trickle']]
        cases += [('later', LINK, fault, 5) for fault in ['refuse', 'silent', '500', 'truncated', 'huge', 'bomb',
                                                           'deepnest']]
        results = run_all(cases)
        for result in results:
            with self.subTest(path=result['path'], fault=result['fault']):
                self.assertTrue(result['first_window'], 'the first day was good')
                self.assertNotIn('link_not_found', result, 'no link to click in the golden saying')
                self.check_sound(result)
                self.assertGreaterEqual(result['requests'], 1, 'the next day or the link was asked for')
                self.assertTrue(result['reading_kept'], 'the reading changed without a good reply')
                self.assertIsNotNone(result.get('close_s'), 'a close request did not end the program')
                self.assertLess(result['close_s'], CLOSE_BOUND_S, 'the close request waited')
        print(json.dumps(results), file=sys.stderr)

    def test_later_failures_wait_their_pause_and_the_good_reply_then_replaces_the_reading(self):
        # Five seconds of failure, then the server heals: the day is retried 30 s after its failure,
        # a link 10 s after its failure.
        results = run_all([('later', DAY, '500', 5, 45), ('later', LINK, '500', 5, 20)])
        pause = {DAY: 30, LINK: 10}
        for result in results:
            with self.subTest(path=result['path']):
                self.check_sound(result)
                self.assertEqual(result['requests'], 1, 'retried before the pause was over')
                self.assertTrue(result['reading_kept'], 'the reading changed without a good reply')
                self.assertIsNotNone(result['changed_after_s'], 'the healed reply never showed')
                self.assertEqual(result['requests_after_healing'], 1, 'one retry, after the pause')
                waited = 5 + result['changed_after_s']
                self.assertGreater(waited, pause[result['path']] - 5, 'retried before the pause was over')
                self.assertLess(waited, pause[result['path']] + 10, 'retried long after the pause')
        print(json.dumps(results), file=sys.stderr)

    def test_replies_that_must_be_read_show_the_window_in_the_usual_time_and_it_answers(self):
        # Tables nested thousands deep in the texts (the XML around them is shallow), a plain
        # document type on the day or on the version file: read, shown, and closed at once.
        cases = [('shows', DAY, 'day', 2)] + [('shows', DAY, 'tables/%d' % depth, 2) for depth in (7000, 30000, 100000)]
        cases += [('shows', DAY, 'doctype', 2),
                  ('shows', '/version.xml', 'versiondoctype', 2, 0, ['--count', '/version.dtd'])]
        results = run_all(cases)
        usual = results[0]['window_s']
        self.assertIsNotNone(usual, 'a good day showed no window')
        for result in results:
            with self.subTest(path=result['path'], fault=result['fault']):
                self.check_sound(result)
                self.assertIsNotNone(result['window_s'], 'no window')
                self.assertLess(result['window_s'], usual + 5, 'the window came late')
                self.assertIsNotNone(result.get('close_s'), 'a close request did not end the program')
                self.assertLess(result['close_s'], CLOSE_BOUND_S, 'the close request waited')
        self.assertEqual(results[-1]['counts']['/version.dtd'], 0, 'the external subset was fetched')
        print(json.dumps(results), file=sys.stderr)

    def test_panes_fetch_nothing_follow_no_link_themselves_and_link_targets_go_as_written(self):
        results = run_all([
            ('shows', DAY, 'pictures', 2, 0, ['--count', '/pixel.png']),
            ('shows', DAY, 'panelinks', 2, 0, ['--click', 'upper', '--click', 'lower', '--count', '/page']),
            ('shows', DAY, 'oddlink', 2, 0, ['--click', 'lower', '--target', '/extra.xml']),
        ])
        pictures, pane_links, odd_link = results
        for result in results:
            with self.subTest(fault=result['fault']):
                self.check_sound(result)
                self.assertIsNotNone(result['window_s'], 'no window')
                self.assertIsNotNone(result.get('close_s'), 'a close request did not end the program')
                self.assertLess(result['close_s'], CLOSE_BOUND_S, 'the close request waited')
        self.assertEqual(pictures['counts']['/pixel.png'], 0, 'a picture was fetched from another port')
        self.assertEqual(pane_links['links_clicked'], 2, 'the file and page links were not found')
        self.assertTrue(pane_links['reading_kept'], 'a pane loaded a link target')
        self.assertEqual(pane_links['counts']['/page'], 0, 'a page was fetched from another port')
        self.assertEqual(odd_link['links_clicked'], 1, 'the reference link was not found')
        self.assertEqual(odd_link['targets']['/extra.xml'], faultserver.ODD_TARGET_SENT)
        print(json.dumps(results), file=sys.stderr)

    def test_version_file_under_faults(self):
        results = run_all([('start', '/version.xml', fault, 5) for fault in ['silent', 'bomb', 'deepnest', 'huge']])
        self.assertTrue(any(result['requests'] for result in results), 'the program never asked for the version file')
        for result in results:
            with self.subTest(fault=result['fault']):
                self.check_sound(result)
        print(json.dumps(results), file=sys.stderr)


if __name__ == '__main__':
    e2e_main.main()
