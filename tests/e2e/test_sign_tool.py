"""The signing tool: what it signs is what it says, and it never throws a key away."""
import os
import pathlib
import subprocess
import tempfile
import unittest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = pathlib.Path(os.environ.get("LUMORA_BUILD_DIR", SOURCE_DIR / "build"))
SIGN_TOOL = BUILD_DIR / "tools/lumora-sign/lumora-sign"


def sign_tool(*args):
    return subprocess.run([str(SIGN_TOOL), *map(str, args)], capture_output=True, text=True, timeout=60)


class SignTool(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="lumora-sign-")
        self.addCleanup(self.folder.cleanup)
        self.dir = pathlib.Path(self.folder.name)
        self.key, self.pub = self.dir / "k.key", self.dir / "k.pub"
        self.assertEqual(sign_tool("keygen", self.key, self.pub).returncode, 0)
        self.program = self.dir / "program"
        self.program.write_bytes(os.urandom(20000))

    def test_verify_prints_what_was_signed(self):
        out = self.dir / "signed"
        done = sign_tool("sign", "--version", "2.0.2", "--platform", "windows-x86_64", self.key, self.program, out)
        self.assertEqual(done.returncode, 0, done.stderr)
        checked = sign_tool("verify", self.pub.read_text().strip(), out)
        self.assertEqual(checked.returncode, 0)
        self.assertEqual(checked.stdout.splitlines(),
                         ["valid", "product: Lumora", "platform: windows-x86_64", "version: 2.0.2"])

    def test_a_signature_needs_a_version_that_fits(self):
        for version in ([], ["--version", ""], ["--version", "1" * 33]):
            with self.subTest(version=version):
                out = self.dir / "signed"
                self.assertNotEqual(sign_tool("sign", *version, self.key, self.program, out).returncode, 0)
                self.assertFalse(out.exists())

    def test_dev_key_never_replaces_a_key_file_it_cannot_read(self):
        keys = self.dir / "keys"
        keys.mkdir()
        damaged = keys / "update-signing.key"
        damaged.write_text("not a key\n")
        done = sign_tool("dev-key", keys, self.dir / "UpdatePublicKey.h")
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("update-signing.key", done.stderr)
        self.assertEqual(damaged.read_text(), "not a key\n")
        self.assertFalse((self.dir / "UpdatePublicKey.h").exists())
        # Missing, it is made; present and whole, it is kept.
        damaged.unlink()
        self.assertEqual(sign_tool("dev-key", keys, self.dir / "UpdatePublicKey.h").returncode, 0)
        made = damaged.read_text()
        self.assertEqual(sign_tool("dev-key", keys, self.dir / "UpdatePublicKey.h").returncode, 0)
        self.assertEqual(damaged.read_text(), made)


if __name__ == "__main__":
    unittest.main()
