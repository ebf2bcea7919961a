#!/usr/bin/env python3
"""The window read from outside through the desktop's accessibility bus, as a screen reader
reads it: on a private X server (Xvfb) and a private session bus, with the accessibility bus
launched on it, the window program opens the simulator program's pseudo-terminal.

Checked: no control of the window is unnamed; nor of each tool window, opened by its shortcut
typed on the window (xdotool, through the X server's test extension): the finder, the link
monitor and the trend with the port closed, the comparison and the report's dialog with it open;
the port lamp says "closed", then "open" once the open button is pressed through the bus; after
a readout the open-circuit flag of the input the simulator reports open says "active", its
neighbour "not active"; under continuous refresh the readouts' labels announce nothing by
themselves and the pulse page announces at most once per refresh period.

    atspi_window.py <window program> <simulator program> <en|hu>

Exit status 0: passed; 1: failed; 77: skipped, only because the accessibility bus could not be
started here (no session bus runner, no bus launcher, or it did not come up).
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
PATIENCE = 30.0

# What the window says, by language.
TEXTS = {
    "en": {
        "port_lamp": "Port lamp",
        "closed": "Port lamp: closed",
        "open": "Port lamp: open",
        "open_button": "Open serial port",
        "refresh": "Refresh",
        "in4_open": "IN4 open circuit: active",
        "in3_open": "IN3 open circuit: not active",
        "pulse_page": "Counted pulses, Error messages",
        "continuous": "Continuous refresh",
        # The tool windows by their titles, each opened by its shortcut: closed port first.
        "tools_closed": [("ctrl+f", "Find the instrument"), ("ctrl+m", "Link monitor"),
                         ("ctrl+t", "Pulse-rate trend")],
        "tools_open": [("ctrl+d", "Compare with the instrument"),
                       ("ctrl+p", "Commissioning report")],
        "cancel": "Cancel",
    },
    "hu": {
        "port_lamp": "Portlámpa",
        "closed": "Portlámpa: zárva",
        "open": "Portlámpa: nyitva",
        "open_button": "Soros port megnyitás",
        "refresh": "Adatok frissítése",
        "in4_open": "IN4 szakadás: aktív",
        "in3_open": "IN3 szakadás: nem aktív",
        "pulse_page": "Beszámolt impulzusok, hibaüzenetek",
        "continuous": "Folyamatos adatfrissítés",
        "tools_closed": [("ctrl+f", "A készülék keresése"), ("ctrl+m", "Kapcsolatfigyelő"),
                         ("ctrl+t", "Impulzusgyakoriság-görbe")],
        "tools_open": [("ctrl+d", "Összehasonlítás a készülékkel"),
                       ("ctrl+p", "Üzembe helyezési jegyzőkönyv")],
        "cancel": "Mégse",
    },
}

# Roles of controls a technician reads or works; Qt's inner parts (scroll bars, the tab
# widget's stack) are Qt's to name.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "list", "list item",
    "label", "panel", "page tab", "filler", "combo box", "image", "menu item", "frame",
}


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


def wait_for(what, predicate, patience=PATIENCE, describe=None):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what + ("; " + describe() if describe else ""))


def find_launcher():
    for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher",
                 "/usr/lib/at-spi2/at-spi-bus-launcher"):
        if os.access(path, os.X_OK):
            return path
    return None


def display_answers(number):
    """Whether a client can connect to the display now, as Xlib would: the abstract socket,
    else the socket file."""
    for path in ("\0/tmp/.X11-unix/X" + number, "/tmp/.X11-unix/X" + number):
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            client.connect(path)
            return True
        except OSError:
            pass
        finally:
            client.close()
    return False


def start_xvfb(env, log):
    """A private X server on the first free display, kept up while clients come and go
    (-noreset: no reset when the last client leaves). Another program may take the display in
    the moment between Xvfb choosing it and holding it; then the next one is tried."""
    for _ in range(5):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                                pass_fds=(write,), env=env, stderr=log)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        deadline = time.monotonic() + 5
        while number and xvfb.poll() is None and time.monotonic() < deadline:
            if display_answers(number):
                return xvfb, number
            time.sleep(0.1)
        if xvfb.poll() is None:
            xvfb.kill()
        xvfb.wait()
    fail("Xvfb did not start")


def accessibility_bus_address(env):
    """Asks the session bus for the accessibility bus; None while it is not there."""
    result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                            env=env, capture_output=True, text=True)
    if result.returncode != 0:
        return None
    for line in result.stdout.splitlines():
        line = line.strip()
        if line.startswith("string "):
            return line[len("string "):].strip('"')
    return None


def toolkit_part(node):
    """Parts Qt adds to a named control and shows without a name, which a screen reader passes
    over: the corner of a table with row and column headers (its select-all button), the
    viewport and scroll-bar holders of a text field, and a dialog's row of buttons (each
    button is named)."""
    parent = node.parent
    if parent is None:
        return False
    role = node.getRoleName()
    if role == "panel" and parent.getRoleName() == "table" and node.getIndexInParent() == 0:
        return True
    if role == "filler" and parent.getRoleName() == "text":
        return True
    if role == "panel" and parent.getRoleName() == "dialog" and node.childCount > 0:
        return all(node.getChildAtIndex(i) is not None
                   and node.getChildAtIndex(i).getRoleName() == "push button"
                   for i in range(node.childCount))
    return False


def tree(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from tree(child)


def inner(window_program, sim_program, language):
    # The session bus is up: say so to the outer run.
    open(os.environ["TRAVON77_ATSPI_STARTED"], "w").close()
    texts = TEXTS[language]
    work = tempfile.mkdtemp(prefix="travon77-atspi-")
    env = dict(os.environ)
    env.update({"HOME": work, "XDG_CONFIG_HOME": os.path.join(work, "config"),
                "XDG_RUNTIME_DIR": os.path.join(work, "run"), "LANG": "C.UTF-8"})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    # The window sees the system's processes and no device of the machine's own: its list
    # holds the simulator's port alone, whatever the machine has attached.
    env["TRAVON77_SYSTEM_ROOT"] = os.path.join(work, "system")
    os.makedirs(env["TRAVON77_SYSTEM_ROOT"])
    os.symlink("/proc", os.path.join(env["TRAVON77_SYSTEM_ROOT"], "proc"))
    # The window is ended by a signal at the close: its lock file stays in a folder of the
    # test's own, not in the system's lock folder.
    env["TRAVON77_LOCK_DIR"] = os.path.join(work, "locks")
    os.makedirs(env["TRAVON77_LOCK_DIR"])
    processes = []
    try:
        xvfb_log = open(os.path.join(work, "xvfb.log"), "w+")
        xvfb, number = start_xvfb(env, xvfb_log)
        processes.append(xvfb)
        env["DISPLAY"] = ":" + number

        def server_state():
            xvfb_log.flush()
            xvfb_log.seek(0)
            said = " | ".join(line.strip() for line in xvfb_log if line.strip())
            return "X server %s: %s, it said: %s" % (
                env["DISPLAY"], "running" if xvfb.poll() is None
                else "ended with %d" % xvfb.returncode, said[-800:] or "nothing")

        launcher = find_launcher()
        if launcher is None:
            skip("no accessibility bus launcher (at-spi2-core)")
        processes.append(subprocess.Popen([launcher, "--launch-immediately"], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + PATIENCE
        address = None
        while address is None and time.monotonic() < deadline:
            address = accessibility_bus_address(env)
            if address is None:
                time.sleep(0.1)
        if address is None:
            skip("the accessibility bus did not come up")
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:IsEnabled", "variant:boolean:true"], env=env, check=True)
        # The window and this reader find the accessibility bus through the session bus, as on
        # a desktop.
        os.environ["DISPLAY"] = env["DISPLAY"]

        try:
            import pyatspi
        except ImportError:
            fail("python3-pyatspi is missing (scripts/setup.sh installs it)")

        sim = subprocess.Popen([sim_program, "--quiet", "--open", "4"], env=env,
                               stdout=subprocess.PIPE, text=True)
        processes.append(sim)
        port = sim.stdout.readline().strip()
        if not port:
            fail("the simulator printed no port")

        if not display_answers(number):
            fail("the display stopped answering before the window started; " + server_state())
        window_env = dict(env)
        window_env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                           "QT_ACCESSIBILITY": "1"})
        window = subprocess.Popen([window_program], env=window_env)
        processes.append(window)
        program = os.path.basename(window_program)

        def top_level(title_matches):
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None or app.name != program:
                    continue
                for k in range(app.childCount):
                    child = app.getChildAtIndex(k)
                    if child is not None and title_matches(child.name):
                        return child
            return None

        def frame():
            # The main window, by its title.
            return top_level(lambda title: title.startswith("TRAVON77"))

        def applications():
            desktop = pyatspi.Registry.getDesktop(0)
            return [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)
                    if desktop.getChildAtIndex(i) is not None]

        main = wait_for("the window on the accessibility bus",
                        lambda: frame(), describe=lambda: "applications: %r, window program: %s; %s"
                        % (applications(), "running" if window.poll() is None
                           else "ended with %d" % window.returncode, server_state()))

        def named(name, role=None):
            for node in tree(main):
                if node.name == name and (role is None or node.getRoleName() == role):
                    return node
            return None

        def starting(prefix):
            for node in tree(main):
                if node.name.startswith(prefix):
                    return node
            return None

        def press(node):
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
                    action.doAction(i)
                    return
            fail("no press action on " + node.name)

        def all_named(window):
            """Every control a reader meets in the window is named."""
            unnamed = [node.getRoleName() + " in " + (node.parent.name if node.parent else "?")
                       for node in tree(window)
                       if node.getRoleName() in CONTROL_ROLES and not node.name.strip()
                       and not toolkit_part(node)]
            if unnamed:
                fail("unnamed controls in %r: %s" % (window.name, ", ".join(unnamed)))

        def xdotool(*arguments):
            try:
                return subprocess.run(["xdotool"] + list(arguments), env=env, timeout=PATIENCE,
                                      capture_output=True, text=True)
            except FileNotFoundError:
                fail("xdotool is missing (scripts/setup.sh installs it)")
            except subprocess.TimeoutExpired:
                fail("xdotool " + " ".join(arguments) + " did not return")

        def tool_windows(keys_and_titles):
            """Each tool window opened by its shortcut typed on the main window, as a
            technician types it, and read from outside: found by its title, every control
            named."""
            for keys, title in keys_and_titles:
                ids = xdotool("search", "--onlyvisible", "--name", "^TRAVON77").stdout.split()
                if not ids:
                    fail("the main window is not on the X server")
                # No window manager here: the keyboard goes to the main window as after a click
                # on it, then the keys are typed through the X server's test extension.
                xdotool("windowfocus", "--sync", ids[0])
                xdotool("key", keys)
                tool = wait_for("the tool window " + repr(title) + " after " + keys,
                                lambda: top_level(lambda name: name == title))
                wait_for("the controls of " + repr(title), lambda: tool.childCount > 0)
                all_named(tool)
                if tool.getRoleName() == "dialog":
                    # A dialog holds the main window until it is answered.
                    for node in tree(tool):
                        if node.name == texts["cancel"] and node.getRoleName() == "push button":
                            press(node)
                            break
                    else:
                        fail("no " + repr(texts["cancel"]) + " button in " + repr(title))
                    wait_for(repr(title) + " to close",
                             lambda: top_level(lambda name: name == title) is None)

        wait_for("the controls", lambda: named(texts["open_button"], "push button"))
        all_named(main)
        tool_windows(texts["tools_closed"])

        lamp = wait_for("the port lamp", lambda: starting(texts["port_lamp"]))
        if lamp.name != texts["closed"]:
            fail("port lamp before opening reads " + repr(lamp.name))

        port_list = wait_for("the port in the list", lambda: named(port, "list item"))
        if not port_list.getState().contains(pyatspi.STATE_SELECTED):
            port_list.queryAction().doAction(0)
        press(named(texts["open_button"], "push button"))
        wait_for(texts["open"], lambda: named(texts["open"]))
        tool_windows(texts["tools_open"])

        press(wait_for("the refresh button", lambda: named(texts["refresh"], "push button")))
        wait_for(texts["in4_open"], lambda: named(texts["in4_open"]))
        if named(texts["in3_open"]) is None:
            fail("no " + repr(texts["in3_open"]))

        # Continuous refresh on the pulse page, heard as a screen reader hears it.
        from gi.repository import GLib
        heard = []

        def listen(event):
            if event.host_application is not None and event.host_application.name == program:
                heard.append((event.type, event.source.getRoleName(), event.source.name))

        kinds = ["object:property-change:accessible-name",
                 "object:property-change:accessible-description"]
        pyatspi.Registry.registerEventListener(listen, *kinds)
        press(wait_for("the pulse page's tab", lambda: named(texts["pulse_page"], "page tab")))
        press(named(texts["continuous"]))
        seconds = 3.0
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)
        press(named(texts["continuous"]))
        pyatspi.Registry.deregisterEventListener(listen, *kinds)
        labels = [h for h in heard if h[1] == "label"]
        page = [h for h in heard if h[0].endswith("accessible-description")
                and h[2] == texts["pulse_page"]]
        if labels:
            fail("labels announced by themselves: " + repr(labels[:5]))
        if not page:
            fail("the pulse page announced nothing under continuous refresh")
        if len(page) > seconds * 10 + 2:
            fail("%d announcements in %.0f s of 100 ms refreshes" % (len(page), seconds))
        print("PASS: %s (%d announcements of the pulse page in %.0f s)"
              % (language, len(page), seconds))
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inner":
        inner(*sys.argv[2:])
        return
    if len(sys.argv) != 4 or sys.argv[3] not in TEXTS:
        print(__doc__)
        sys.exit(2)
    # A session bus of the test's own, so that nothing of the desktop it runs on is touched.
    runner = shutil.which("dbus-run-session")
    if runner is None:
        skip("no dbus-run-session: the accessibility bus cannot be started")
    with tempfile.TemporaryDirectory() as folder:
        started = os.path.join(folder, "started")
        env = dict(os.environ, TRAVON77_ATSPI_STARTED=started)
        result = subprocess.run([runner, "--", sys.executable, os.path.abspath(__file__),
                                 "--inner"] + sys.argv[1:], env=env)
        if result.returncode != 0 and not os.path.exists(started):
            skip("dbus-run-session could not start a session bus")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
