"""The installed program, with the installed sample server running, starts and shows the day.

Both come from a fresh `cmake --install` prefix. The program's content address is fixed at build
time (the sample port on 127.0.0.1), and other people's servers may hold that port on this
machine's loopback, so the pair runs in a private network namespace with a loopback of its own.
"""
import datetime
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

from install_layout import BUILD_DIR, build_has_sample_server, cache_value
from testbed import Display, bring_loopback_up, can_isolate, stop, wait_until
import e2e_main

INSIDE = "--inside-private-network"


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **kwargs)


def visible_window(name, env):
    found = run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", env=env)
    return found.stdout.split()[0] if found.stdout.split() else None


def reply_field(reply, key):
    try:
        return ET.fromstring(reply.encode("utf-8")).findtext(key)
    except ET.ParseError:
        return None


def window_geometry(window, env):
    shell = run("xdotool", "getwindowgeometry", "--shell", window, env=env).stdout
    return {k: int(v) for k, v in re.findall(r"^(X|Y|WIDTH|HEIGHT)=(\d+)$", shell, re.M)}


def copy_upper_pane(window, env):
    """Copies the upper pane's text through its menu, as a reader would, and returns it."""
    g = window_geometry(window, env)
    if len(g) < 4:
        return ""
    x, y = g["X"] + g["WIDTH"] * 3 // 10, g["Y"] + g["HEIGHT"] * 4 // 10
    run("xdotool", "mousemove", str(x), str(y), "click", "3", env=env)
    time.sleep(0.5)
    # The menu opens below and right of the pointer; its one item is clicked with the mouse, since
    # keys sent while it is not open yet would reach the window (Enter toggles full screen).
    run("xdotool", "mousemove", str(x + 30), str(y + 15), "click", "1", env=env)
    time.sleep(0.5)
    return run("timeout", "5", "xclip", "-o", "-selection", "clipboard", env=env).stdout


def copy_day_passage(window, env, reply):
    """The upper pane's text once it holds the day's passage (the panes fill once the day has been
    read; until then the copy has no passage); the pointer is moved away afterwards."""
    verse = reply_field(reply or "", "currentbibleverse") or "\0"

    def copied_passage():
        text = copy_upper_pane(window, env)
        return text if text.startswith(verse) else None
    text = wait_until(copied_passage, 60, step=1) or copy_upper_pane(window, env)
    run("xdotool", "mousemove", "0", "0", env=env)
    return text


def run_in_private_network(script, out_dir, seen_file, *arguments):
    """Runs `script` again with the inside marker in a network namespace of its own; gives what it saw."""
    os.makedirs(out_dir, exist_ok=True)
    inside = run("unshare", "--net", sys.executable, os.path.abspath(script), INSIDE, *arguments)
    if inside.returncode != 0:
        raise AssertionError(f"the run in the private network failed:\n{inside.stdout}{inside.stderr}")
    with open(os.path.join(out_dir, seen_file), encoding="utf-8") as f:
        return json.load(f)


def run_inside(prefix, home, out_dir, port):
    """Runs in the private namespace: server, program, copy, screenshot; writes what it saw."""
    result = {}
    bring_loopback_up()
    # Nothing on this private loopback goes through a proxy of the machine.
    env = {k: v for k, v in os.environ.items() if k.lower() not in ("http_proxy", "https_proxy", "all_proxy")}
    os.environ.clear()
    os.environ.update(env)
    env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CONFIG_DIRS=os.path.join(home, "xdg"), XDG_DATA_HOME=os.path.join(home, ".local/share"))
    # A display of its own, so that the clicks land on no other test's window. Started inside the
    # private network, its abstract socket is the one clients there reach.
    display = Display()
    env["DISPLAY"] = display.name
    server = subprocess.Popen([os.path.join(prefix, "bin/lumora-sample-server"), "--port", str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        today = datetime.date.today()
        day_url = f"http://127.0.0.1:{port}/Lumora.php?ev={today.year}&ho={today.month}&nap={today.day}"

        def reply():
            try:
                return urllib.request.urlopen(day_url, timeout=2).read().decode("utf-8")
            except OSError:
                return None
        result["reply"] = wait_until(reply, 20)
        with open(os.path.join(out_dir, "installed-program.log"), "w") as log:
            program = subprocess.Popen([os.path.join(prefix, "bin/lumora")], env=env, cwd=home,
                                       stdout=log, stderr=subprocess.STDOUT)
        started = time.monotonic()
        window = wait_until(lambda: visible_window("Lumora", env), 60)
        result["window"] = window
        result["seconds_to_window"] = round(time.monotonic() - started, 1)
        if not window and program.poll() is None and shutil.which("gdb"):
            # Where the program stands, for whoever reads the failure.
            result["stacks"] = run("gdb", "-batch", "-p", str(program.pid), "-ex", "thread apply all bt").stdout
        if window:
            result["clipboard"] = copy_day_passage(window, env, result["reply"])
        run("import", "-window", "root", os.path.join(out_dir, "installed-program.png"), env=env)
        result["still_running"] = program.poll() is None
    finally:
        stop(program, 10)
        stop(server, 10)
        display.close()
    with open(os.path.join(out_dir, "seen.json"), "w", encoding="utf-8") as f:
        json.dump(result, f)


def passage_chunks(reply):
    """Runs of plain text (20 characters or more) of the day's two translations."""
    chunks = []
    for key in ("karoli", "bibliatarsulat"):
        chunks += [html.unescape(c).strip() for c in re.split(r"<[^>]*>", reply_field(reply, key) or "")]
    return [c for c in chunks if len(c) >= 20]


class InstalledProgramShowsTheDay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not build_has_sample_server():
            raise unittest.SkipTest("the build has no sample server")
        for tool in ("Xvfb", "unshare", "ip", "xdotool", "xclip", "import"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is not installed")
        if not can_isolate():
            raise unittest.SkipTest("cannot make a private network namespace here")
        url = urllib.parse.urlsplit(cache_value("LUMORA_CONTENT_URL"))
        if url.hostname != "127.0.0.1" or not url.port:
            raise unittest.SkipTest("the build reads from a server other than the sample one")

        cls.tmp = tempfile.TemporaryDirectory(prefix="lumora-installed-")
        cls.addClassCleanup(cls.tmp.cleanup)
        prefix = os.path.join(cls.tmp.name, "prefix")
        home = os.path.join(cls.tmp.name, "home")
        os.makedirs(home)
        done = run(cache_value("CMAKE_COMMAND"), "--install", str(BUILD_DIR), "--prefix", prefix)
        if done.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{done.stdout}{done.stderr}")
        cls.out_dir = str(BUILD_DIR / "test-output")
        cls.seen = run_in_private_network(__file__, cls.out_dir, "seen.json", prefix, home, cls.out_dir, str(url.port))

    def test_the_installed_server_answers_for_today(self):
        self.assertTrue(self.seen["reply"], "no reply from the installed sample server")
        self.assertIn("<currentbibleverse>", self.seen["reply"])

    def test_the_window_shows_the_passage_of_today(self):
        self.assertTrue(self.seen["window"], "no visible window named Lumora within a minute\n"
                        + self.seen.get("stacks", ""))
        self.assertTrue(self.seen["still_running"])
        verse = reply_field(self.seen["reply"], "currentbibleverse")
        copied = self.seen.get("clipboard") or ""
        self.assertTrue(copied.startswith(verse + ":"), f"copied text: {copied!r}")
        self.assertTrue(any(chunk in copied for chunk in passage_chunks(self.seen["reply"])),
                        f"none of today's passage in the copied text: {copied!r}")


if __name__ == "__main__":
    if len(sys.argv) == 6 and sys.argv[1] == INSIDE:
        run_inside(*sys.argv[2:5], int(sys.argv[5]))
    else:
        e2e_main.main()
