"""`cmake --install` into a fresh prefix gives a desktop program: binaries, menu entry,
icons, software-centre metadata and a manual page, all of them valid."""
import configparser
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import e2e_main
import xml.etree.ElementTree as ET

from install_layout import (BUILD_DIR, METAINFO_ID, cache_value, expected_files, icon_sources,
                            png_size)


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=300)


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="lumora-install-")
        cls.prefix = cls.tmp.name
        done = run(cache_value("CMAKE_COMMAND"), "--install", str(BUILD_DIR), "--prefix", cls.prefix)
        if done.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{done.stdout}{done.stderr}")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_every_file_lands_where_the_desktop_looks(self):
        for relative in expected_files():
            with self.subTest(file=relative):
                self.assertTrue(os.path.isfile(self.path(relative)), "not installed")
        for program in ("bin/lumora", "bin/lumora-sample-server"):
            if program in expected_files():
                self.assertTrue(os.access(self.path(program), os.X_OK), program)

    def test_icons_are_the_drawn_ones_at_their_sizes(self):
        for relative, source in icon_sources().items():
            with self.subTest(icon=relative):
                with open(self.path(relative), "rb") as installed:
                    self.assertEqual(installed.read(), source.read_bytes())
                size = re.search(r"/(\d+)x(\d+)/", relative)
                if size:
                    self.assertEqual(png_size(source), (int(size.group(1)), int(size.group(2))))

    def test_desktop_entry_starts_the_installed_program(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.path("share/applications/lumora.desktop"), encoding="utf-8")
        section = entry["Desktop Entry"]
        self.assertEqual(section["Exec"].split()[0], "lumora")
        self.assertTrue(os.path.isfile(self.path("bin/lumora")))
        self.assertEqual(section["Icon"], "lumora")
        self.assertTrue(section["Name[hu]"] and section["Comment[hu]"] and section["Comment"])

    @unittest.skipUnless(shutil.which("desktop-file-validate"), "desktop-file-utils not installed")
    def test_desktop_entry_validates(self):
        done = run("desktop-file-validate", self.path("share/applications/lumora.desktop"))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout + done.stderr, "", "the validator has remarks")

    @unittest.skipUnless(shutil.which("appstreamcli"), "appstream not installed")
    def test_metadata_validates_offline(self):
        done = run("appstreamcli", "validate", "--no-net",
                   self.path(f"share/metainfo/{METAINFO_ID}.metainfo.xml"))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # The tree check also ties the metadata to the installed desktop entry.
        done = run("appstreamcli", "validate-tree", "--no-net", self.prefix)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_metadata_and_manual_carry_the_program_version(self):
        version = cache_value("CMAKE_PROJECT_VERSION")
        root = ET.parse(self.path(f"share/metainfo/{METAINFO_ID}.metainfo.xml")).getroot()
        self.assertEqual(root.findtext("id"), METAINFO_ID)
        self.assertEqual(root.find("launchable").text, "lumora.desktop")
        self.assertEqual(root.find("releases/release").get("version"), version)
        with gzip.open(self.path("share/man/man1/lumora.1.gz"), "rt", encoding="utf-8") as page:
            header = page.readline()
        self.assertTrue(header.startswith(".TH LUMORA 1 "), header)
        self.assertIn(f"Lumora {version}", header)

    @unittest.skipUnless(shutil.which("man"), "man not installed")
    def test_manual_page_renders_without_warnings(self):
        done = subprocess.run(["man", "--warnings", "-l", self.path("share/man/man1/lumora.1.gz")],
                              capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, MANPAGER="cat", MANWIDTH="80"))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        self.assertIn("lumora - daily Bible reading companion", done.stdout)


if __name__ == "__main__":
    e2e_main.main()
