"""What the Wine end-to-end steps share: the checks' record and a Wine prefix on a display."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
from testbed import loopback_port_answers, wait_until  # noqa: E402,F401  (for the steps)

failures = []


def check(condition, what):
    print(('ok    ' if condition else 'FAIL  ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def skip(what):
    print('skip  ' + what, flush=True)


class Wine:
    def __init__(self, prefix, display):
        # A Hungarian user's Windows: Wine takes the user's locale from the Linux one (C when missing).
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEARCH='win64', WINEDEBUG='-all',
                        WINEDLLOVERRIDES='mscoree,mshtml=', DISPLAY=display, LANG='hu_HU.UTF-8',
                        LC_ALL='hu_HU.UTF-8')
        self.env.pop('XAUTHORITY', None)

    def run(self, *args, timeout=300):
        return subprocess.run(['wine', *args], env=self.env, capture_output=True, text=True, timeout=timeout)

    def start(self, *args, output=None):
        output = output or subprocess.DEVNULL
        return subprocess.Popen(['wine', *args], env=self.env, stdout=output, stderr=subprocess.STDOUT)

    def folder(self, variable):
        """A Windows folder variable (LocalAppData, AppData, Temp) as a Linux path."""
        windows = self.run('cmd', '/c', 'echo', '%' + variable + '%').stdout.strip()
        return self.unix_path(windows)

    def unix_path(self, windows):
        return subprocess.run(['winepath', '-u', windows], env=self.env, capture_output=True,
                              text=True).stdout.strip()

    def windows_path(self, unix):
        return subprocess.run(['winepath', '-w', unix], env=self.env, capture_output=True,
                              text=True).stdout.strip()

    def reg_query(self, key, value=None):
        args = ['reg', 'query', key] + (['/v', value] if value else [])
        result = self.run(*args)
        return result.stdout if result.returncode == 0 else None

    def reg_add(self, key, value, kind, data):
        self.run('reg', 'add', key, '/v', value, '/t', kind, '/d', data, '/f')

    def window(self, name, visible=True):
        found = subprocess.run(['xdotool', 'search', *(['--onlyvisible'] if visible else []), '--name',
                                '^%s$' % name], env=self.env, capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def programs_running(self, file_name):
        """The program files (real Linux paths) of this prefix's running processes started from a
        file of this name."""
        running = []
        for entry in os.listdir('/proc'):
            if not entry.isdigit():
                continue
            try:
                with open('/proc/%s/cmdline' % entry, 'rb') as f:
                    first = f.read().split(b'\0')[0].decode(errors='replace')
                with open('/proc/%s/environ' % entry, 'rb') as f:
                    ours = ('WINEPREFIX=' + self.env['WINEPREFIX']).encode() in f.read().split(b'\0')
            except OSError:
                continue
            # Wine shows a process's program first in its command line: the path it was started
            # with, a Linux one from the wine command, a Windows one from another Windows program.
            if ours and first.replace('\\', '/').lower().endswith('/' + file_name.lower()):
                running.append(os.path.realpath(self.unix_path(first) if '\\' in first else first))
        return running
