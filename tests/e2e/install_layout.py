"""What an installation of the build holds, shared by the install and package tests."""
import os
import pathlib
import re
import struct

from testbed import build_setting

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = pathlib.Path(os.environ.get("LUMORA_BUILD_DIR", SOURCE_DIR / "build"))
METAINFO_ID = "hu.lumora.Lumora"


def cache_value(name):
    return build_setting(name, BUILD_DIR)


def cmake_tool(tool):
    return str(pathlib.Path(cache_value("CMAKE_COMMAND")).with_name(tool))


def build_has_sample_server():
    """True when the build installs the sample server (its sources have arrived)."""
    rules = BUILD_DIR / "server/cmake_install.cmake"
    return rules.exists() and "lumora-sample-server" in rules.read_text()


def icon_sources():
    """Drawn icons and where the hicolor theme wants them, relative to the prefix."""
    icons = {}
    for png in sorted((SOURCE_DIR / "packaging/icons").glob("lumora-*.png")):
        size = re.fullmatch(r"lumora-(\d+)\.png", png.name)
        if size:
            n = size.group(1)
            icons[f"share/icons/hicolor/{n}x{n}/apps/lumora.png"] = png
    svg = SOURCE_DIR / "packaging/icons/lumora.svg"
    if svg.exists():
        icons["share/icons/hicolor/scalable/apps/lumora.svg"] = svg
    return icons


def expected_files():
    """Every file an installation must hold, relative to the prefix."""
    files = [
        "bin/lumora",
        "share/applications/lumora.desktop",
        f"share/metainfo/{METAINFO_ID}.metainfo.xml",
        "share/man/man1/lumora.1.gz",
    ]
    if build_has_sample_server():
        files.append("bin/lumora-sample-server")
    return files + list(icon_sources())


def png_size(path):
    data = pathlib.Path(path).read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    return struct.unpack(">II", data[16:24])
