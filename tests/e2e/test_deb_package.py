"""The Debian package CPack makes: what it depends on, what it holds, and that apt
on this machine would install it."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from install_layout import BUILD_DIR, cache_value, cmake_tool, expected_files
import e2e_main

# Runtime packages the program cannot start or read well without.
REQUIRED_DEPENDS = {"libwxgtk3.2-1", "libwxbase3.2-1", "fonts-liberation", "fonts-dejavu-core"}


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=300)


def needed_libraries(binary):
    done = run("readelf", "-d", binary)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", done.stdout)


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="lumora-deb-")
        done = run(cmake_tool("cpack"), "--config", str(BUILD_DIR / "CPackConfig.cmake"),
                   "-G", "DEB", "-B", cls.tmp.name)
        if done.returncode != 0:
            raise AssertionError(f"cpack failed:\n{done.stdout}{done.stderr}")
        debs = glob.glob(os.path.join(cls.tmp.name, "lumora_*.deb"))
        if len(debs) != 1:
            raise AssertionError(f"expected one lumora_*.deb, found {debs}")
        cls.deb = debs[0]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).stdout.strip()

    def depends(self):
        names = set()
        for clause in self.field("Depends").split(","):
            for alternative in clause.split("|"):
                names.add(alternative.split("(")[0].strip())
        return names

    def test_depends_on_the_toolkit_and_the_fonts(self):
        self.assertLessEqual(REQUIRED_DEPENDS, self.depends(), self.field("Depends"))

    def test_depends_on_every_library_the_program_links(self):
        # dpkg-shlibdeps turns each linked library into its package; spot the ones we know.
        known = {"libsodium.so.23": "libsodium23", "libwx_gtk3u_core-3.2.so.0": "libwxgtk3.2-1",
                 "libwx_baseu-3.2.so.0": "libwxbase3.2-1"}
        linked = needed_libraries(str(BUILD_DIR / "src/lumora"))
        self.assertTrue(linked, "readelf found no libraries")
        for library in linked:
            if library in known:
                with self.subTest(library=library):
                    self.assertIn(known[library], self.depends())

    def test_holds_the_installation_under_usr(self):
        listing = run("dpkg-deb", "--contents", self.deb).stdout
        paths = {line.split()[-1].lstrip(".") for line in listing.splitlines()}
        files = {p for p in paths if not p.endswith("/")}
        self.assertEqual(files, {"/usr/" + relative for relative in expected_files()})
        self.assertRegex(listing, r"-rwxr-xr-x root/root .* \./usr/bin/lumora\n")

    def test_carries_the_program_version(self):
        self.assertEqual(self.field("Package"), "lumora")
        self.assertEqual(self.field("Version"), cache_value("CMAKE_PROJECT_VERSION"))

    @unittest.skipUnless(shutil.which("apt-get"), "apt-get not available")
    def test_apt_would_install_it_here(self):
        # A simulation: resolves the dependencies against this machine, changes nothing.
        done = run("apt-get", "install", "--simulate", "--no-install-recommends", self.deb)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertRegex(done.stdout, r"(?m)^Inst lumora ")


if __name__ == "__main__":
    e2e_main.main()
