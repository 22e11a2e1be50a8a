"""The update path with the real programs.

An installed copy of the program finds another version on the sample server, shows the update
dialog, downloads the program signed for that version, checks it and starts it; the started program
(hand-over mode) opens the forum page, replaces the installed file and starts it. A download that
is missing, tampered with, signed with a foreign key, for another version or platform, truncated or
unsigned, and a program file this user cannot replace, start nothing, leave the installed program as
it was and end with the day shown; the same offer is not downloaded again that day.

The program's server address is fixed when it is built (the sample server's fixed port on
127.0.0.1). So that no other server on this machine is reached or disturbed, the whole test
runs in a private network namespace of its own, with its own virtual display.
"""
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import e2e_main
import testbed
from testbed import Display, build_setting, enter_private_network, loopback_port_answers, program_version, wait_until

BUILD_DIR = pathlib.Path(testbed.BUILD_DIR)
PROGRAM = pathlib.Path(os.environ.get("LUMORA_BIN", BUILD_DIR / "src/lumora"))
SERVER = pathlib.Path(os.environ.get("LUMORA_SERVER_BIN", BUILD_DIR / "server/lumora-sample-server"))
SIGN_TOOL = BUILD_DIR / "tools/lumora-sign/lumora-sign"
DEV_KEY = BUILD_DIR / "update-keys/update-signing.key"
DIALOG_TITLE = "Lumora frissítés"
OFFERED_VERSION = "2.0.2"


def processes_running(path):
    """Pids of the processes whose program file is `path` (as it is now)."""
    try:
        wanted = os.stat(path)
    except FileNotFoundError:
        return []
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            info = os.stat(f"/proc/{entry}/exe")
        except OSError:
            continue
        if (info.st_dev, info.st_ino) == (wanted.st_dev, wanted.st_ino):
            pids.append(int(entry))
    return pids


def processes_under(folder):
    folder = str(folder)
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            exe = os.readlink(f"/proc/{entry}/exe")
        except OSError:
            continue
        if exe.startswith(folder + "/"):
            pids.append(int(entry))
    return pids


def kill_all(pids):
    for pid in pids:
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass


class UpdatePath(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        cls.website = build_setting("LUMORA_WEBSITE_URL")
        cls.content = build_setting("LUMORA_CONTENT_URL")
        address = urllib.parse.urlsplit(cls.content)
        if address.hostname != "127.0.0.1":
            raise unittest.SkipTest("the build talks to a server elsewhere")
        cls.port = address.port or 80
        cls.signed = pathlib.Path(tempfile.mkdtemp(prefix="lumora-update-offer-")) / "signed"
        cls.signed = cls.sign(DEV_KEY, cls.signed, OFFERED_VERSION)

    @staticmethod
    def sign(key, output, version, *options):
        subprocess.run([str(SIGN_TOOL), "sign", "--version", version, *options, str(key), str(PROGRAM),
                        str(output)], check=True, timeout=120)
        return output

    @classmethod
    def tearDownClass(cls):
        cls.display.close()
        shutil.rmtree(cls.signed.parent, ignore_errors=True)

    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="lumora-update-e2e-"))
        self.addCleanup(shutil.rmtree, self.root, True)
        # Installed under a path with a blank: the hand-over gets it back from two arguments.
        self.installed = self.root / "Lumora Program" / "lumora"
        self.installed.parent.mkdir()
        shutil.copy2(PROGRAM, self.installed)
        self.installed_bytes = self.installed.read_bytes()
        self.runtime = self.root / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.home = self.root / "home"
        (self.home / ".config").mkdir(parents=True)
        # A stub browser: what would be opened is written down.
        self.browsed = self.root / "browsed.txt"
        stubs = self.root / "stubs"
        stubs.mkdir()
        for name in ("xdg-open", "x-www-browser", "sensible-browser"):
            stub = stubs / name
            stub.write_text(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.browsed}"\n')
            stub.chmod(0o755)
        self.env = dict(os.environ, DISPLAY=self.display.name, HOME=str(self.home),
                        XDG_CONFIG_HOME=str(self.home / ".config"), XDG_RUNTIME_DIR=str(self.runtime),
                        TMPDIR=str(self.root), PATH=f"{stubs}:{os.environ['PATH']}",
                        BROWSER=str(stubs / "xdg-open"))
        self.addCleanup(lambda: kill_all(processes_under(self.root)))

    def offer(self, program_bytes, version=OFFERED_VERSION):
        """Offers `version` with `program_bytes` as its download (None: no download, 404)."""
        program = []
        if program_bytes is not None:
            offered = self.root / "offered.exe"
            offered.write_bytes(program_bytes)
            program = ["--offer-update", str(offered)]
        log = open(self.root / "server.log", "w")
        self.addCleanup(log.close)
        server = subprocess.Popen(
            [str(SERVER), "--port", str(self.port), *program, "--offer-version", version, "--offer-pace", "30"],
            stdout=log, stderr=subprocess.STDOUT, env=self.env)
        self.addCleanup(lambda: (server.terminate(), server.wait(timeout=30)))
        self.assertTrue(wait_until(lambda: loopback_port_answers(self.port), 15), "the sample server does not answer")

    def server_said(self, text):
        return text in (self.root / "server.log").read_text(errors="replace")

    def server_count(self, text):
        return (self.root / "server.log").read_text(errors="replace").count(text)

    def start_installed(self):
        program = subprocess.Popen([str(self.installed)], cwd=self.root, env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: program.poll() is None and program.kill())
        return program

    def run_installed_until_it_ends(self):
        program = self.start_installed()
        self.assertTrue(wait_until(lambda: self.server_said("offer: version.xml"), 60, step=0.2),
                        "the program did not ask for the current version")
        self.assertTrue(wait_until(lambda: self.display.windows(DIALOG_TITLE, visible_only=False), 60),
                        "the update dialog did not show")
        program.wait(timeout=120)

    def run_installed_until_the_day_shows(self, dialog=True):
        """Starts the installed program; returns it once its main window shows, and the seconds
        from the version offer to that moment."""
        asked_before = self.server_count("offer: version.xml")
        program = self.start_installed()
        self.assertTrue(wait_until(lambda: self.server_count("offer: version.xml") > asked_before, 60, step=0.02),
                        "the program did not ask for the current version")
        offered_at = time.monotonic()
        if dialog:
            self.assertTrue(wait_until(lambda: self.display.windows(DIALOG_TITLE, visible_only=False), 60),
                            "the update dialog did not show")
        self.assertTrue(wait_until(lambda: self.display.windows("^Lumora$"), 90, step=0.05),
                        "the day was not shown")
        seconds = time.monotonic() - offered_at
        self.assertIsNone(program.poll(), "the program ended")
        self.assertFalse(self.display.windows(DIALOG_TITLE, visible_only=False), "the update dialog is still there")
        return program, seconds

    def downloads_left(self):
        return sorted(self.runtime.glob("lumora-update-*")) + sorted(self.root.glob("lumora-update-*"))

    def browsed_pages(self):
        return self.browsed.read_text().splitlines() if self.browsed.exists() else []

    def test_a_signed_update_replaces_the_installed_program_and_starts_it(self):
        new_bytes = self.signed.read_bytes()
        self.offer(new_bytes)
        self.run_installed_until_it_ends()

        self.assertTrue(wait_until(lambda: self.installed.read_bytes() == new_bytes, 30),
                        "the installed file was not replaced")
        restarted = wait_until(lambda: processes_running(self.installed), 30)
        self.assertTrue(restarted, "the replaced program was not started")
        # The server still offers the version it was signed for, and the program (its own version
        # text unchanged) tried it today: it shows the day instead of updating again.
        self.assertTrue(wait_until(lambda: self.display.windows("^Lumora$"), 90), "the day was not shown")
        self.assertEqual(self.server_count("offer: Lumora.exe requested"), 1, "downloaded again")
        kill_all(restarted)
        self.assertEqual(self.browsed_pages(), [self.content + "forum/viewtopic.php?f=5&t=5"])
        self.assertTrue(wait_until(lambda: not self.downloads_left(), 30),
                        f"the download was not cleaned up: {self.downloads_left()}")
        self.assertEqual(sorted(p.name for p in self.installed.parent.iterdir()), ["lumora"])

    def assert_refused(self, offered, version=OFFERED_VERSION, downloads=1):
        """The update fails: the day shows, nothing changes or starts, and a second start the same
        day shows the day without downloading again."""
        self.offer(offered, version)
        for start in ("first", "second"):
            with self.subTest(start=start):
                program, seconds = self.run_installed_until_the_day_shows(dialog=start == "first" and downloads > 0)
                print(f"\n{self.id()}: {start} start, offer to day shown: {seconds:.1f} s", file=sys.stderr)
                self.assertEqual(self.installed.read_bytes(), self.installed_bytes)
                self.assertEqual(processes_under(self.root), [program.pid], "something else was started")
                self.assertEqual(self.browsed_pages(), [])
                self.assertEqual(self.downloads_left(), [], "something of the download was kept")
                self.assertEqual(self.server_count("offer: Lumora.exe requested"), downloads)
                program.kill()
                program.wait(timeout=30)

    def test_an_offer_without_a_download_shows_the_day(self):
        self.assert_refused(None)

    def test_a_program_signed_for_another_version_starts_nothing(self):
        self.assert_refused(self.sign(DEV_KEY, self.root / "old-release", "1.0.0").read_bytes())

    def test_a_program_signed_for_another_platform_starts_nothing(self):
        self.assert_refused(self.sign(DEV_KEY, self.root / "windows", OFFERED_VERSION, "--platform",
                                      "windows-x86_64").read_bytes())

    def test_an_offered_version_with_a_trailing_blank_starts_nothing(self):
        self.assert_refused(self.signed.read_bytes(), version=OFFERED_VERSION + " ")

    def test_a_program_file_this_user_cannot_replace_is_not_updated(self):
        # As a system-wide install is to its user: here the program's folder is made read-only
        # (a bind mount in this test's own mount namespace), since a file mode alone does not
        # stop the namespace's root.
        folder = str(self.installed.parent)
        subprocess.run(["mount", "--bind", folder, folder], check=True, timeout=30)
        self.addCleanup(subprocess.run, ["umount", folder], timeout=30)
        subprocess.run(["mount", "-o", "remount,bind,ro", folder], check=True, timeout=30)
        self.assert_refused(self.signed.read_bytes(), downloads=0)

    def test_stale_download_folders_are_removed_at_start(self):
        stale = self.runtime / "lumora-update-Ab12Cd"
        stale.mkdir(mode=0o700)
        (stale / "Lumora.exe").write_bytes(b"left over")
        fresh = self.runtime / "lumora-update-Ef34Gh"
        fresh.mkdir(mode=0o700)
        hour_ago = time.time() - 2 * 3600
        os.utime(stale / "Lumora.exe", (hour_ago, hour_ago))
        os.utime(stale, (hour_ago, hour_ago))
        self.offer(None, program_version())
        program = self.start_installed()
        self.assertTrue(wait_until(lambda: self.display.windows("^Lumora$"), 90), "the day was not shown")
        self.assertFalse(stale.exists(), "a stale download folder was kept")
        self.assertTrue(fresh.exists(), "a download that may still be running was removed")
        program.kill()
        program.wait(timeout=30)

    def test_a_tampered_byte_starts_nothing(self):
        tampered = bytearray(self.signed.read_bytes())
        tampered[len(tampered) // 2] ^= 0x01
        self.assert_refused(bytes(tampered))

    def test_a_program_signed_with_a_foreign_key_starts_nothing(self):
        foreign_key = self.root / "foreign.key"
        subprocess.run([str(SIGN_TOOL), "keygen", str(foreign_key), str(self.root / "foreign.pub")],
                       check=True, timeout=60)
        foreign = self.sign(foreign_key, self.root / "foreign-signed", OFFERED_VERSION)
        self.assert_refused(foreign.read_bytes())

    def test_a_truncated_body_starts_nothing(self):
        signed = self.signed.read_bytes()
        self.assert_refused(signed[: len(signed) - 1000])

    def test_an_unsigned_program_starts_nothing(self):
        self.assert_refused(PROGRAM.read_bytes())

if __name__ == "__main__":
    enter_private_network(mounts=True)
    e2e_main.main()
