#!/usr/bin/env python3
"""The Windows program end to end under Wine, on a display and a Wine prefix of its own.

Installs LumoraSetup.exe silently, starts the installed Lumora.exe against lumora-sample-server.exe
on loopback with a system proxy set in the registry (loopback must stay direct), takes a
screenshot, quits, checks the settings file and the Run value, then updates the installed program
(tests/windows/wine_update.py), uninstalls silently and checks that only the settings are left.
Exit status 0 only when every check held.

  wine_e2e.py --dist build-windows/dist --port P --prefix DIR [--screenshot FILE] [--signing-key FILE]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winetest import Wine, check, failures, wait_until  # noqa: E402
from wine_update import UpdateRun  # noqa: E402
from fault_runner import X11  # noqa: E402
from testbed import Display  # noqa: E402

RUN_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora'
INTERNET_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dist', required=True)
    parser.add_argument('--port', type=int, required=True)
    parser.add_argument('--prefix', required=True)
    parser.add_argument('--screenshot')
    parser.add_argument('--signing-key', help="the build's development key; without it the update is skipped")
    args = parser.parse_args()
    dist = os.path.abspath(args.dist)

    screen = Display()
    display = screen.name
    wine = Wine(os.path.abspath(args.prefix), display)
    server = None
    program = None
    scratch = tempfile.mkdtemp(prefix='lumora-wine-update-')
    try:
        started = time.monotonic()
        check(wine.run(os.path.join(dist, 'LumoraSetup.exe'), '/S').returncode == 0, 'silent install ran')
        programs = os.path.join(wine.folder('LocalAppData'), 'Programs', 'Lumora')
        app_data = wine.folder('AppData')
        installed = os.path.join(programs, 'Lumora.exe')
        shortcut = os.path.join(app_data, 'Microsoft', 'Windows', 'Start Menu', 'Programs', 'Lumora.lnk')
        settings = os.path.join(app_data, 'Lumora', 'Lumora.xml')
        check(os.path.isfile(installed), 'Lumora.exe in %LocalAppData%\\Programs\\Lumora')
        check(os.path.isfile(os.path.join(programs, 'Uninstall.exe')), 'uninstaller beside it')
        check(os.path.isfile(shortcut), 'Start-menu shortcut')
        entry = wine.reg_query(UNINSTALL_KEY) or ''
        check('Uninstall.exe' in entry and 'DisplayName' in entry, 'per-user uninstall key')

        # A proxy nobody listens on: the loopback content server must still be reached directly.
        wine.reg_add(INTERNET_KEY, 'ProxyEnable', 'REG_DWORD', '1')
        wine.reg_add(INTERNET_KEY, 'ProxyServer', 'REG_SZ', '127.0.0.1:9')

        server = wine.start(os.path.join(dist, 'lumora-sample-server.exe'), '--port', str(args.port))
        program = wine.start(installed)
        # The window shows itself only after the version check and the day's reading have arrived.
        shown = wait_until(lambda: wine.window('Lumora') is not None, 120)
        check(shown, 'window shown with the day (through the registry proxy setting, loopback direct)')
        if shown:
            time.sleep(8)  # the fade-in, and past the grace period in which closing only minimises
            if args.screenshot:
                subprocess.run(['import', '-window', 'root', args.screenshot], env=wine.env, check=False)
            x11 = X11(display)
            x11.request_close(int(wine.window('Lumora')))
            x11.close()
            check(wait_until(lambda: program.poll() is not None, 30), 'program quit on the close request')
        check(wait_until(lambda: os.path.isfile(settings), 10), 'settings file in %AppData%\\Lumora after the quit')

        run_value = wine.reg_query(RUN_KEY, 'Lumora') or ''
        windows_path = subprocess.run(['winepath', '-w', installed], env=wine.env, capture_output=True,
                                      text=True).stdout.strip()
        check('"%s" autostart' % windows_path in run_value, 'Run value holds the quoted command: %s'
              % run_value.strip().splitlines()[-1] if run_value.strip() else 'Run value present')

        server.kill()
        server.wait(timeout=30)
        UpdateRun(wine, dist, args.port, scratch, installed, args.signing_key).run()

        wine.run(os.path.join(programs, 'Uninstall.exe'), '/S')
        # The uninstaller runs on from a copy of itself in Temp: wait for its work.
        check(wait_until(lambda: not os.path.exists(programs), 60), 'uninstall removed the program folder')
        check(not os.path.exists(shortcut), 'uninstall removed the shortcut')
        check(wine.reg_query(RUN_KEY, 'Lumora') is None, 'uninstall removed the Run value')
        check(wine.reg_query(UNINSTALL_KEY) is None, 'uninstall removed its key')
        check(os.path.isfile(settings), 'the settings stay')
        print('wine end-to-end run took %.0f s' % (time.monotonic() - started))
    finally:
        for process in (program, server):
            if process is not None and process.poll() is None:
                process.kill()
        subprocess.run(['wineserver', '-k'], env=wine.env, capture_output=True)
        screen.close()
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print('%d check(s) failed' % len(failures))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
