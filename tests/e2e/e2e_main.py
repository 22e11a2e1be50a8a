"""The one way an end-to-end script ends: ctest must tell a script that could not run here from one
that passed, so a run in which no test ran to its end exits with SKIP_CODE (ctest's SKIP_RETURN_CODE)."""
import sys
import unittest

SKIP_CODE = 77


def main():
    result = unittest.main(argv=[sys.argv[0]], verbosity=2, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    # A skip in setUpClass is listed under a stand-in, not a test, and counts as no test run.
    skipped_tests = sum(1 for test, _ in result.skipped if isinstance(test, unittest.TestCase))
    sys.exit(SKIP_CODE if result.testsRun - skipped_tests == 0 else 0)
