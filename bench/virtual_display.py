"""A virtual X display (Xvfb) of its own for the windowed benchmarks."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from typing import Iterator


@contextmanager
def virtual_display() -> Iterator[str]:
    """Starts Xvfb on a free display number and yields its name (":N"); stops it afterwards."""
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb is not installed (scripts/setup installs it)")
    # A bench stopped with a signal still stops its display and game on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    with tempfile.TemporaryFile() as number:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(number.fileno()), "-screen", "0",
                                   "1920x1080x24", "-nolisten", "tcp"],
                                  pass_fds=(number.fileno(),), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        try:
            # Xvfb writes its display number once it accepts clients, maybe in pieces.
            for _ in range(200):
                number.seek(0)
                text = number.read().decode()
                if text.endswith("\n"):
                    break
                time.sleep(0.025)
            else:
                raise SystemExit("Xvfb did not start")
            yield ":" + text.strip()
        finally:
            server.terminate()
            server.wait()


def windowed_env(display: str, home: str) -> dict[str, str]:
    """The environment of a windowed game run on `display` whose caches live under `home`."""
    return dict(os.environ, DISPLAY=display, XDG_CACHE_HOME=os.path.join(home, "cache"),
                ALSOFT_DRIVERS="null")
