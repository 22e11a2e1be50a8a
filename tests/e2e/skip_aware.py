"""Runs a script's tests and tells ctest when nothing could run, so a skip never reads as a pass."""
import sys
import unittest

SKIPPED = 77  # the e2e tests' SKIP_RETURN_CODE


def main():
    result = unittest.main(exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    # A skip in setUpClass counts as one skip and no test run.
    nothing_ran = bool(result.skipped) and result.testsRun <= len(result.skipped)
    sys.exit(SKIPPED if nothing_ran else 0)
