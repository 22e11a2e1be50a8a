#!/usr/bin/env python3
"""The Windows program on screens of other densities under Wine, whose screen scale is the
LogPixels setting (96 at 100 %, 144 at 150 %, 192 at 200 %).

For each scale, on a 2560 x 1600 display of its own: the window's density tests
(lumora_density_tests.exe: faces, strips and the calendar at the screen's scale, every control
inside the window after the grace period, while hovering and at every font step). With --port,
the built Lumora.exe is also shown against the sample server at each scale and its window cut
out of the screen into windows-wine-<percent>.png (kept with --screenshots); at 200 % its top
right corner must be the red close button's doubled drawing, one to one. Exit status 0 only
when every run passed.

  wine_density.py --dist build-windows/dist --prefix DIR [--scales 150,200]
                  [--port P [--screenshots DIR]]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
from fault_runner import X11  # noqa: E402
from testbed import Display  # noqa: E402
from wine_e2e import Wine, wait_until  # noqa: E402

SCREEN = '2560x1600'
CLOSE_BUTTON_2X = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'ui', 'skin', 'png-2x',
                               'imgCloseNormal.png')
BASE_DPI = 96
# Wine's graphics layer reads the per-user value; older prefixes keep the machine-wide one too.
DPI_KEYS = (r'HKCU\Control Panel\Desktop',
            r'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts')


def set_screen_scale(wine, percent):
    dpi = BASE_DPI * percent // 100
    for key in DPI_KEYS:
        wine.reg_add(key, 'LogPixels', 'REG_DWORD', str(dpi))
    # A running Wine keeps the scale it started with.
    subprocess.run(['wineserver', '-k'], env=wine.env, capture_output=True)
    subprocess.run(['wineserver', '-w'], env=wine.env, capture_output=True)


def run_density_tests(wine, dist, percent):
    env = dict(wine.env, LUMORA_TEST_SCALE=str(percent / 100))
    result = subprocess.run(['wine', os.path.join(dist, 'lumora_density_tests.exe'), '--gtest_brief=1'],
                            env=env, capture_output=True, text=True, timeout=300)
    passed = result.returncode == 0 and '[  PASSED  ]' in result.stdout
    print(('ok    ' if passed else 'FAIL  ') + 'density tests at %d %%' % percent, flush=True)
    if not passed:
        print(result.stdout[-6000:] + result.stderr[-2000:])
    return passed


def window_geometry(wine, window):
    out = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', window], env=wine.env,
                         capture_output=True, text=True).stdout
    values = dict(line.split('=', 1) for line in out.split())
    return tuple(int(values[k]) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))


def corner_matches_doubled_close_button(window_shot):
    """At 200 % the window's top right corner is the red close button's doubled drawing, one to
    one, inside the thin border Windows draws around a window without a caption."""
    corner = window_shot + '.corner.png'
    differing = []
    for border in range(3):
        subprocess.run(['convert', window_shot, '-gravity', 'NorthEast', '-crop', '72x60+%d+%d' % (border, border),
                        '+repage', corner], check=True, timeout=60)
        compared = subprocess.run(['compare', '-metric', 'AE', corner, CLOSE_BUTTON_2X, 'null:'],
                                  capture_output=True, text=True, timeout=60)
        differing.append(compared.stderr.strip())
    os.remove(corner)
    return '0' in differing, '/'.join(differing)


def show_program(wine, dist, port, percent, into):
    """The built program against the sample server: its window cut out of the screen into
    windows-wine-<percent>.png; at 200 % its close button must be the doubled drawing."""
    # Started after the scale: setting it ends every Wine process.
    server = wine.start(os.path.join(dist, 'lumora-sample-server.exe'), '--port', str(port))
    program = wine.start(os.path.join(dist, 'Lumora.exe'))
    try:
        if not wait_until(lambda: wine.window('Lumora') is not None, 120):
            print('FAIL  the window did not show at %d %%' % percent)
            return False
        window = wine.window('Lumora')
        time.sleep(8)  # the fade-in, and past the grace period: the close button is red
        x, y, width, height = window_geometry(wine, window)
        shot = os.path.join(into, 'windows-wine-%d.png' % percent)
        screen = shot + '.screen.png'
        subprocess.run(['import', '-window', 'root', screen], env=wine.env, check=True, timeout=60)
        subprocess.run(['convert', screen, '-crop', '%dx%d+%d+%d' % (width, height, x, y), '+repage',
                        '-strip', shot], check=True, timeout=60)
        os.remove(screen)
        print('ok    %s: window %d x %d at %d,%d' % (shot, width, height, x, y), flush=True)
        whole = True
        if percent == 200:
            whole, differing = corner_matches_doubled_close_button(shot)
            print(('ok    ' if whole else 'FAIL  ') + 'the close button at 200 %% is the doubled drawing '
                  '(pixels differing inside a border of 0, 1, 2: %s)' % differing, flush=True)
        x11 = X11(wine.env['DISPLAY'])
        x11.request_close(int(window))
        x11.close()
        wait_until(lambda: program.poll() is not None, 30)
        return whole
    finally:
        for process in (program, server):
            if process.poll() is None:
                process.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dist', required=True)
    parser.add_argument('--prefix', required=True)
    parser.add_argument('--scales', default='150,200', help='percentages, comma-separated')
    parser.add_argument('--port', type=int, help="also show the built program against the sample server on this port")
    parser.add_argument('--screenshots', help='keep its windows-wine-<percent>.png in this folder')
    args = parser.parse_args()
    dist = os.path.abspath(args.dist)
    scales = [int(s) for s in args.scales.split(',')]

    shots = args.screenshots or tempfile.mkdtemp(prefix='lumora-wine-density-')
    screen = Display(size=SCREEN)
    display = screen.name
    wine = Wine(os.path.abspath(args.prefix), display)
    failed = []
    try:
        for percent in scales:
            set_screen_scale(wine, percent)
            if not run_density_tests(wine, dist, percent):
                failed.append('density tests at %d %%' % percent)
            if args.port and not show_program(wine, dist, args.port, percent, shots):
                failed.append('window at %d %%' % percent)
    finally:
        set_screen_scale(wine, 100)  # the prefix's other tests run at the usual scale
        screen.close()
        if not args.screenshots:
            shutil.rmtree(shots, ignore_errors=True)
    if failed:
        print('failed: ' + ', '.join(failed))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
