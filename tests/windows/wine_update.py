"""The installed program's update under Wine, as a user meets it.

The sample server offers another version for "windows-x86_64"; the installed Lumora.exe, started
as from its shortcut, downloads it, checks its signature and hands over. Signed with the build's
key, the download replaces the installed file and the new one runs; tampered with, nothing changes
and nothing else starts, and the day shows.
"""
import os
import subprocess
import time

from winetest import check, loopback_port_answers, skip, wait_until
from fault_runner import X11  # noqa: E402  (winetest puts it on the path)

DIALOG_TITLE = 'Lumora frissítés'
FORUM_PAGE = 'forum/viewtopic.php?f=5&t=5'
BROWSER_KEY = r'HKCU\Software\Wine\WineBrowser'
# Both differ from the build's own version; each is tried once a day, so each case has its own.
SIGNED_VERSION = '2.0.2'
TAMPERED_VERSION = '2.0.3'


class UpdateRun:
    def __init__(self, wine, dist, port, scratch, installed, signing_key):
        self.wine, self.dist, self.port, self.scratch = wine, dist, port, scratch
        self.installed = installed
        self.signing_key = signing_key
        self.temp = wine.folder('Temp')
        self.server_log = os.path.join(scratch, 'server.log')
        self.browsed = os.path.join(scratch, 'browsed.txt')
        self.server = None
        self.program = None

    def sign(self, version, output):
        """Lumora.exe signed for `version` by the build's own signing tool and key."""
        signed = self.wine.run(os.path.join(self.dist, 'lumora-sign.exe'), 'sign', '--version', version,
                               self.wine.windows_path(self.signing_key),
                               self.wine.windows_path(os.path.join(self.dist, 'Lumora.exe')),
                               self.wine.windows_path(output))
        return signed.returncode == 0 and os.path.isfile(output)

    def stub_browser(self):
        # Wine hands a web address to the Linux programs named here: one that only writes it down.
        stub = os.path.join(self.scratch, 'browser')
        with open(stub, 'w') as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % self.browsed)
        os.chmod(stub, 0o755)
        self.wine.reg_add(BROWSER_KEY, 'Browsers', 'REG_SZ', stub)

    def browsed_pages(self):
        if not os.path.isfile(self.browsed):
            return []
        with open(self.browsed) as f:
            return f.read().split()

    def offer(self, offered_file, version):
        self.stop()
        log = open(self.server_log, 'w')
        self.server = self.wine.start(os.path.join(self.dist, 'lumora-sample-server.exe'), '--port', str(self.port),
                                      '--offer-update', self.wine.windows_path(offered_file),
                                      '--offer-version', version, output=log)
        log.close()
        return check(wait_until(lambda: loopback_port_answers(self.port), 60, 0.5),
                     'the sample server offers %s' % version)

    def downloads_served(self):
        with open(self.server_log, errors='replace') as f:
            return f.read().count('offer: Lumora.exe requested')

    def downloads_left(self):
        return sorted(name for name in os.listdir(self.temp) if name.startswith('lumora-update-'))

    def installed_bytes(self):
        with open(self.installed, 'rb') as f:
            return f.read()

    def start_installed(self):
        self.program = self.wine.start(self.installed)
        return check(wait_until(lambda: self.wine.window(DIALOG_TITLE, visible=False), 120, 0.3),
                     'the update dialog shows')

    def close_day_window(self, what):
        window = self.wine.window('Lumora')
        if window is None:
            return
        time.sleep(8)  # past the grace period in which closing only minimises
        x11 = X11(self.wine.env['DISPLAY'])
        x11.request_close(int(window))
        x11.close()
        check(wait_until(lambda: not self.wine.programs_running('Lumora.exe'), 30), what + ' quit on the close request')

    def tampered_download_changes_nothing(self, work):
        signed = os.path.join(work, 'tampered.exe')
        if not check(self.sign(TAMPERED_VERSION, signed), 'lumora-sign.exe signed %s' % TAMPERED_VERSION):
            return
        with open(signed, 'r+b') as f:
            f.seek(os.path.getsize(signed) // 2)
            byte = f.read(1)
            f.seek(-1, os.SEEK_CUR)
            f.write(bytes([byte[0] ^ 1]))
        before = self.installed_bytes()
        if not self.offer(signed, TAMPERED_VERSION) or not self.start_installed():
            return
        shown = wait_until(lambda: self.wine.window('Lumora') is not None, 120)
        check(shown, 'after a tampered download the day shows')
        check(self.program.poll() is None, 'the installed program runs on')
        check(self.downloads_served() == 1, 'the tampered download was fetched once')
        check(self.installed_bytes() == before, 'the installed Lumora.exe is untouched')
        running = self.wine.programs_running('Lumora.exe')
        check(running == [os.path.realpath(self.installed)], 'no other Lumora.exe started (running: %s)' % running)
        check(self.downloads_left() == [], 'the tampered download was removed from Temp')
        check(self.browsed_pages() == [], 'no web page opened')
        self.close_day_window('the program')

    def signed_update_replaces_the_installed_program(self, work):
        signed = os.path.join(work, 'signed.exe')
        if not check(self.sign(SIGNED_VERSION, signed), 'lumora-sign.exe signed %s' % SIGNED_VERSION):
            return
        with open(signed, 'rb') as f:
            offered = f.read()
        check(offered != self.installed_bytes(), 'the offered file differs from the installed one')
        if not self.offer(signed, SIGNED_VERSION) or not self.start_installed():
            return
        check(wait_until(lambda: self.program.poll() is not None, 120), 'the old program ended for the hand-over')
        check(wait_until(lambda: self.installed_bytes() == offered, 60), 'the installed Lumora.exe is the offered file')
        installed = os.path.realpath(self.installed)
        check(wait_until(lambda: installed in self.wine.programs_running('Lumora.exe'), 60),
              'the new Lumora.exe runs from %LocalAppData%\\Programs\\Lumora')
        check(wait_until(lambda: self.wine.window('Lumora') is not None, 120), 'the new program shows the day')
        check(self.downloads_served() == 1, 'the update was fetched once')
        check(any(page.endswith(FORUM_PAGE) for page in self.browsed_pages()),
              'the hand-over opened the news page through the shell: %s' % self.browsed_pages())
        self.close_day_window('the new program')

    def run(self):
        if not self.signing_key or not os.path.isfile(self.signing_key):
            skip('the update: the build has no development signing key (a publisher key was configured)')
            return
        work = os.path.join(self.scratch, 'offers')
        os.makedirs(work, exist_ok=True)
        self.stub_browser()
        try:
            self.tampered_download_changes_nothing(work)
            self.signed_update_replaces_the_installed_program(work)
        finally:
            self.stop()

    def stop(self):
        if self.server is not None and self.server.poll() is None:
            self.server.kill()
            self.server.wait(timeout=30)
        self.server = None
