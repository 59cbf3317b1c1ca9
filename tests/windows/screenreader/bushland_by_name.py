"""Reads the desktop program through AT-SPI, the bus a screen reader such as
Orca reads: goes from the language window to the bushland window by pressing
the buttons a user would name, then finds each box of the bushland window by
the name a reader says.

Usage: bushland_by_name.py PID LANGUAGE (English or Francais)."""

import sys
import time

import pyatspi

PATHS = {
    "English": {
        "buttons": ["English", "Computation of Biomass", "Bushland"],
        "window": "LIGNOVAR -Biomass computation on Bushland",
        "boxes": ["Location", "Total Land Area", "Plot Area", "Tree data"],
        "groups": ["Land area units", "Plot area units"],
        "help": "Help",
    },
    "Francais": {
        "buttons": ["Français", "Calcul de la biomasse", "Terrain en friche"],
        "window": "SYLVANOR - Calcul de biomasse sur terrain en friche",
        "boxes": ["Localisation", "Surface totale du terrain", "Surface des parcelles", "Données des arbres"],
        "groups": ["Unités de surface du terrain", "Unités de surface des parcelles"],
        "help": "Aide",
    },
}
PATIENCE = 30  # seconds to wait for a window or a control to appear


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def nodes(node):
    """Every node under node, node included, in tree order."""
    try:
        yield node
        for child in node:
            if child is not None:
                yield from nodes(child)
    except Exception:
        return


def waiting_for(pid, test, what):
    end = time.time() + PATIENCE
    while time.time() < end:
        app = application(pid)
        if app is not None:
            for node in nodes(app):
                try:
                    if test(node):
                        return node
                except Exception:
                    pass
        time.sleep(0.25)
    print(f"no {what} within {PATIENCE} s")
    sys.exit(1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main():
    pid, language = int(sys.argv[1]), sys.argv[2]
    path = PATHS[language]
    for name in path["buttons"]:
        button = waiting_for(
            pid, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name and showing(n), f"button {name!r}"
        )
        button.queryAction().doAction(0)
    # Qt shows a top-level window to AT-SPI as a filler named by its title.
    window = waiting_for(pid, lambda n: n.name == path["window"] and showing(n), f"window {path['window']!r}")
    found = {}
    for node in nodes(window):
        found.setdefault((node.getRole(), node.name), node)
    failures = []
    for box in path["boxes"]:
        node = found.get((pyatspi.ROLE_TEXT, box))
        if node is None or not node.getState().contains(pyatspi.STATE_EDITABLE):
            failures.append(f"no editable text named {box!r}")
    for group in path["groups"]:
        panel = next((n for (role, name), n in found.items() if name == group), None)
        if panel is None or not any(child.getRole() == pyatspi.ROLE_RADIO_BUTTON for child in panel):
            failures.append(f"no group of unit buttons named {group!r}")
    if (pyatspi.ROLE_PUSH_BUTTON, path["help"]) not in found:
        failures.append(f"no button named {path['help']!r}")
    unnamed = [n for (role, name), n in found.items() if role == pyatspi.ROLE_TEXT and not name.strip()]
    if unnamed:
        failures.append(f"{len(unnamed)} text boxes without a name")
    for failure in failures:
        print(failure)
    print(f"{language}: {len(path['boxes'])} boxes, {len(path['groups'])} groups and the help button looked for, "
          f"{len(failures)} missing")
    sys.exit(1 if failures else 0)


main()
