"""The one way an end-to-end script ends: ctest must tell a script that could not run here from one
that passed, so a run in which every test was skipped exits with SKIP_CODE (ctest's SKIP_RETURN_CODE)."""
import sys
import unittest

SKIP_CODE = 77


def main():
    program = unittest.main(argv=[sys.argv[0]], verbosity=2, exit=False)
    result = program.result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun == len(result.skipped):
        sys.exit(SKIP_CODE)
    sys.exit(0)
