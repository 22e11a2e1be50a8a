"""The window asks for "Times New Roman" and "Tahoma", which a free system lacks.

The package depends on metric-compatible free fonts; this asks fontconfig (which
the toolkit's Pango consults for every face name) what it really hands out for
each face, in the styles the window uses.
"""
import subprocess
import unittest
import e2e_main

# (pattern the toolkit sends, family fontconfig must answer with)
EXPECTED = [
    ("Times New Roman", "Liberation Serif"),
    ("Times New Roman:bold", "Liberation Serif"),
    ("Times New Roman:italic", "Liberation Serif"),
    ("Times New Roman:bold:italic", "Liberation Serif"),
    ("Tahoma", "DejaVu Sans"),
    ("Tahoma:bold", "DejaVu Sans"),
]


def matched_family(pattern):
    out = subprocess.run(["fc-match", "--format=%{family[0]}", pattern],
                         check=True, capture_output=True, text=True, timeout=30)
    return out.stdout.strip()


class FontSubstitutes(unittest.TestCase):
    def test_requested_faces_resolve_to_the_free_substitutes(self):
        for pattern, family in EXPECTED:
            with self.subTest(pattern=pattern):
                self.assertEqual(matched_family(pattern), family)


if __name__ == "__main__":
    e2e_main.main()
