"""A year exported as static files, served by Debian's nginx with the exported configuration, and the program
showing the day from it.

The program's content address is fixed at build time (the sample port on 127.0.0.1), and other servers may hold
that port on this machine's loopback, so nginx and the program run in a private network namespace whose loopback
has the port free. nginx runs in the foreground as a child with its own prefix and configuration in a temporary
folder, and is stopped at the end.
"""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.parse
import urllib.request

import e2e_main
from install_layout import BUILD_DIR, cache_value
from test_installed_program import INSIDE, copy_day_passage, passage_chunks, reply_field, run, \
    run_in_private_network, visible_window
from testbed import Display, bring_loopback_up, can_isolate, stop, wait_until

SERVER = os.environ.get("LUMORA_SERVER_BIN", str(BUILD_DIR / "server/lumora-sample-server"))
PROGRAM = os.environ.get("LUMORA_BIN", str(BUILD_DIR / "src/lumora"))


def nginx_configuration(work, site, port):
    temp = {name: os.path.join(work, name) for name in ("body", "proxy", "fastcgi", "uwsgi", "scgi")}
    for folder in temp.values():
        os.makedirs(folder, exist_ok=True)
    return f"""daemon off;
worker_processes 1;
pid {work}/nginx.pid;
error_log {work}/error.log;
events {{ worker_connections 64; }}
http {{
    access_log {work}/access.log;
    client_body_temp_path {temp['body']};
    proxy_temp_path {temp['proxy']};
    fastcgi_temp_path {temp['fastcgi']};
    uwsgi_temp_path {temp['uwsgi']};
    scgi_temp_path {temp['scgi']};
    server {{
        listen 127.0.0.1:{port};
        include {site}/lumora-nginx.conf;
    }}
}}
"""


def fetch(url):
    try:
        with urllib.request.urlopen(url, timeout=5) as reply:
            return reply.status, reply.headers.get("Content-Type", ""), reply.read()
    except urllib.error.HTTPError as error:
        return error.code, "", b""
    except OSError:
        return None, "", b""


def run_inside(work, out_dir, port):
    """Runs in the private namespace: export, nginx, program, copy, screenshot; writes what it saw."""
    result = {}
    bring_loopback_up()
    env = {k: v for k, v in os.environ.items() if k.lower() not in ("http_proxy", "https_proxy", "all_proxy")}
    today = datetime.date.today()
    site = os.path.join(work, "site")
    export = run(SERVER, "--export", site, "--year", str(today.year))
    result["export"] = export.returncode
    # nginx's workers may run as another user: the exported files must be readable to them.
    for folder, _, _ in os.walk(work):
        os.chmod(folder, 0o755)
    conf = os.path.join(work, "nginx.conf")
    with open(conf, "w") as f:
        f.write(nginx_configuration(work, site, port))
    base = f"http://127.0.0.1:{port}/"
    nginx = subprocess.Popen(["nginx", "-e", os.path.join(work, "error.log"), "-p", work, "-c", conf],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, ".config", "Lumora"))
    # The reader's favourite translation is the Károli one, so the window opens on the real text.
    with open(os.path.join(home, ".config", "Lumora", "Lumora.xml"), "w") as f:
        f.write("<?xml version='1.0' encoding='UTF-8'?>\n<config><favoriteBible>1</favoriteBible></config>\n")
    env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_CONFIG_DIRS=os.path.join(home, "xdg"))
    display = program = None
    try:
        day_path = f"Lumora.php?ev={today.year}&ho={today.month}&nap={today.day}"
        day = wait_until(lambda: fetch(base + day_path)[0] == 200 and fetch(base + day_path), 20)
        result["day_status"] = day[0] if day else None
        result["day_type"] = day[1] if day else ""
        result["reply"] = day[2].decode("utf-8") if day else ""
        with open(os.path.join(site, "nap", f"{today.year}-{today.month}-{today.day}.xml"), encoding="utf-8") as f:
            result["exported"] = f.read()
        target = reply_field(result["reply"], "goldenphraseverse_karoli") or ""
        result["context_status"], _, context = fetch(base + target)
        result["context"] = context.decode("utf-8")
        result["statuses"] = {path: fetch(base + path)[0] for path in (
            "version.xml", "site", "aranymondasok.php", "forum/viewtopic.php?f=5&t=5",
            f"Lumora.php?ho={today.month}&ev={today.year}&nap={today.day}",
            "Lumora.php?ev=../../etc/passwd&ho=1&nap=1", f"Lumora.php?ev={today.year + 1}&ho=1&nap=1")}

        display = Display()
        env["DISPLAY"] = display.name
        with open(os.path.join(out_dir, "nginx-program.log"), "w") as log:
            program = subprocess.Popen([PROGRAM], env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT)
        window = wait_until(lambda: visible_window("Lumora", env), 60)
        result["window"] = window
        if window:
            result["clipboard"] = copy_day_passage(window, env, result["reply"])
        run("import", "-window", "root", os.path.join(out_dir, "nginx-day.png"), env=env)
    finally:
        stop(program, 10)
        if display:
            display.close()
        stop(nginx, 10)
    result["nginx_stopped"] = nginx.poll() is not None
    with open(os.path.join(work, "access.log"), encoding="utf-8", errors="replace") as f:
        result["access_log"] = f.read()
    with open(os.path.join(out_dir, "nginx-seen.json"), "w", encoding="utf-8") as f:
        json.dump(result, f)


class NginxServesTheExport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for tool in ("nginx", "Xvfb", "unshare", "ip", "xdotool", "xclip", "import"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is not installed")
        if not os.path.exists(SERVER) or not os.path.exists(PROGRAM):
            raise unittest.SkipTest("the build has no sample server or program")
        if not can_isolate():
            raise unittest.SkipTest("cannot make a private network namespace here")
        url = urllib.parse.urlsplit(cache_value("LUMORA_CONTENT_URL"))
        if url.hostname != "127.0.0.1" or not url.port or url.path != "/":
            raise unittest.SkipTest("the build reads from a server other than one on loopback at its root")
        cls.tmp = tempfile.TemporaryDirectory(prefix="lumora-nginx-")
        cls.addClassCleanup(cls.tmp.cleanup)
        cls.out_dir = str(BUILD_DIR / "test-output")
        cls.seen = run_in_private_network(__file__, cls.out_dir, "nginx-seen.json", cls.tmp.name, cls.out_dir,
                                          str(url.port))

    def test_nginx_serves_the_exported_answers_at_the_program_addresses(self):
        seen = self.seen
        self.assertEqual(seen["export"], 0)
        self.assertEqual(seen["day_status"], 200)
        self.assertTrue(seen["day_type"].startswith("text/xml"), seen["day_type"])
        self.assertEqual(seen["reply"], seen["exported"])
        self.assertEqual(seen["context_status"], 200)
        self.assertIn(reply_field(seen["reply"], "goldenphrase_karoli"), reply_field(seen["context"], "karoli"))
        statuses = list(seen["statuses"].values())
        self.assertEqual(statuses[:4], [200, 200, 200, 200], seen["statuses"])
        # Only the program's own form of the day request is mapped, and nothing outside the exported year.
        self.assertEqual(statuses[4:], [400, 400, 404], seen["statuses"])
        self.assertTrue(seen["nginx_stopped"])

    def test_the_program_shows_the_day_from_nginx(self):
        seen = self.seen
        self.assertTrue(seen["window"], "no visible window named Lumora within a minute")
        today = datetime.date.today()
        # The program's own request (not the test's) went through the mapping.
        program_requests = [line for line in seen["access_log"].splitlines() if "Python-urllib" not in line]
        self.assertTrue(any(f'"GET /Lumora.php?ev={today.year}&ho={today.month}&nap={today.day} HTTP/1.1" 200' in line
                            for line in program_requests), program_requests)
        verse = reply_field(seen["reply"], "currentbibleverse")
        copied = seen.get("clipboard") or ""
        self.assertTrue(copied.startswith(verse + ": „"), f"copied text: {copied!r}")
        chunks = [c for c in passage_chunks(seen["reply"]) if c in reply_field(seen["reply"], "karoli")]
        self.assertTrue(chunks and all(chunk in copied for chunk in chunks[:5]), f"copied text: {copied!r}")


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == INSIDE:
        run_inside(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    else:
        e2e_main.main()
