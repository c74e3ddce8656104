#!/usr/bin/env python3
"""Walks the running Kurvolat as a screen reader does, through AT-SPI.

Checks that every push button, key, edit box and table box has a German name
and the expected role, presses keys through their accessible action, and
reads the plot picture's description after a pass and the trace point's
words as the band announces them. With --xdotool-click, a
command that clicks the key "+" with the real mouse, the click and the press
action are shown to do the same. Prints an excerpt of the accessible tree.

Usage: screen_reader.py CLICK_PLUS_COMMAND
Exits 0 on success, 1 on failure.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 10.0
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def wait_for(probe, what):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    print("FAIL: waited in vain for", what)
    sys.exit(1)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Kurvolat":
            return app
    return None


def window(app, name):
    for child in app:
        if child is not None and child.name == name and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name):
    for child in descendants(node):
        if child.getRoleName() == role and child.name == name:
            return child
    return None


def press(node, kind="press"):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if kind not in names:
        print(f"FAIL: {node.name!r} has no {kind} action, only {names}")
        sys.exit(1)
    action.doAction(names.index(kind))


def dump(node, depth=0, limit=40, lines=None):
    lines = [] if lines is None else lines
    if len(lines) >= limit:
        return lines
    description = f" – {node.description}" if node.description else ""
    lines.append(f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}{description}")
    for child in node:
        if child is not None:
            dump(child, depth + 1, limit, lines)
    return lines


def check_names(frame, roles):
    """Every control of a role in `roles` has a name; returns them by role."""
    by_role = {}
    for node in descendants(frame):
        role = node.getRoleName()
        if role not in roles:
            continue
        # The text field inside the layout list is the list's own.
        if role == "text" and node.parent.getRoleName() == "combo box":
            continue
        check(node.name.strip() != "", f"a {role} in {frame.name!r} has no name")
        by_role.setdefault(role, []).append(node.name)
    return by_role


names_spoken = []


def on_name_change(event):
    if event.source is not None and event.source.getRoleName() == "label":
        names_spoken.append(event.source.name)


def pump():
    """Hands the AT-SPI events that have come in to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    return None


box_events = []


def on_box_event(event):
    if event.source is not None and event.source.name.startswith("Wertetabelle, Wertepaar "):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        box_events.append((event.source.name, event.type))


def check_focus_before_selection(main_window):
    """Tab into a table box that holds text: the box tells of its focus before
    the selection and the caret that come with it, or Orca, taking the caret
    for the focus, says nothing of the box."""
    first = find(main_window, "text", "Wertetabelle, Wertepaar 1, x")
    second = find(main_window, "text", "Wertetabelle, Wertepaar 2, x")
    second.queryEditableText().setTextContents("5")
    kinds = ("object:state-changed:focused", "object:text-selection-changed", "object:text-caret-moved")
    for kind in kinds:
        pyatspi.Registry.registerEventListener(on_box_event, kind)
    first.queryComponent().grabFocus()
    wait_for(lambda: first.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the first box")
    pump()
    box_events.clear()
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    name = "Wertetabelle, Wertepaar 2, x"
    wait_for(lambda: pump() or any(source == name and kind.startswith(kinds[0]) for source, kind in box_events),
             "the focus event of the second box")
    of_second = [kind for source, kind in box_events if source == name]
    check(of_second[0].startswith(kinds[0]), f"the second box told first of {of_second[0]}, not of its focus")
    check(any(kind.startswith(kinds[1]) for kind in of_second), f"no selection came with the focus: {of_second}")
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(on_box_event, kind)
    second.queryEditableText().setTextContents("")


def display_line(keypad):
    for node in descendants(keypad):
        if node.getRoleName() == "label" and node.name.startswith("f(x)="):
            return node.name
    return None


def wait_display(keypad, text):
    wait_for(lambda: display_line(keypad) == text, f"the display line {text!r}")


def main():
    click_plus = sys.argv[1]
    app = wait_for(program, "Kurvolat on the AT-SPI bus")
    main_window = wait_for(lambda: window(app, "Kurvolat V 1.0"), "the main window")

    names = check_names(main_window, {"push button", "text", "combo box", "check box", "radio button"})
    table = [n for n in names.get("text", []) if n.startswith("Wertetabelle, Wertepaar ")]
    check(len(table) == 26, f"{len(table)} value-table boxes are named, not 26")
    check(len(set(table)) == 26, "two value-table boxes share a name")
    check("Wertetabelle, Wertepaar 3, x" in table, "no box is named 'Wertetabelle, Wertepaar 3, x'")
    for edit in ("Bezeichnung X-Achse", "Bezeichnung Y-Achse", "Einteilung X-Achse", "Einteilung Y-Achse"):
        check(edit in names.get("text", []), f"no edit box is named {edit!r}")
    check(set(names.get("push button", [])) == {"Diagramm generieren", "Hilfe"},
          f"the main window's buttons are {names.get('push button')}")
    print("\n".join(dump(main_window, limit=14)))

    check_focus_before_selection(main_window)

    press(find(main_window, "radio button", "Laut Funktionsgleichung"), "toggle")
    keypad = wait_for(lambda: window(app, "Funktioneingabeeinheit"), "the keypad")
    names = check_names(keypad, {"push button", "text"})
    keys = names.get("push button", [])
    check(len(keys) == 17, f"{len(keys)} keys are push buttons, not 17")
    check(len(set(keys)) == 17, "two keys share a name")
    check("Zahlenfeld" in names.get("text", []), "the number box is not named 'Zahlenfeld'")
    print("\n".join(dump(keypad, limit=12)))

    # A press through the action appends as a click does, and a real click
    # after it appends the same way.
    press(find(keypad, "push button", "Variable x"))
    wait_display(keypad, "f(x)=x")
    subprocess.run(click_plus, shell=True, check=True)
    wait_display(keypad, "f(x)=x+")
    press(find(keypad, "push button", "Pi"))
    wait_display(keypad, "f(x)=x+Pi")
    press(find(keypad, "push button", "Eingabe"))
    wait_for(lambda: window(app, "Funktioneingabeeinheit") is None, "the keypad to go")
    wait_for(lambda: find(main_window, "label", "f(x)=x+Pi"), "the function in the main window")

    press(find(main_window, "push button", "Diagramm generieren"))
    plot = wait_for(lambda: window(app, "Diagramm"), "the plot window")
    picture = wait_for(lambda: find(plot, "image", "Diagramm"), "the plot's picture")
    wait_for(lambda: picture.description.startswith("Funktion f(x)=x+Pi."), "the picture's description")
    check("Quadranten: 1 Quadrant." in picture.description, f"the description is {picture.description!r}")
    print("\n".join(dump(plot, limit=4)))

    # A scale that is no number: the next pass fails, the failure line is
    # announced with its words, and the description says why.
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    find(main_window, "text", "Einteilung X-Achse").queryEditableText().setTextContents("abc")
    failure = "„abc“ ist keine Zahl."
    wait_for(lambda: pump() or any(failure in name for name in names_spoken), "the failure line's announcement")
    wait_for(lambda: failure in picture.description, "the failure in the picture's description")
    print(f"announced: {[name for name in names_spoken if name]}")
    find(main_window, "text", "Einteilung X-Achse").queryEditableText().setTextContents("1")
    wait_for(lambda: "Fehler" not in picture.description, "the description without the failure")

    # The trace point: Right in the plot window shows it at x = 0, and the
    # band announces its words.
    subprocess.run("id=$(xdotool search --onlyvisible --name '^Diagramm$' | head -n 1); "
                   "xdotool windowfocus --sync \"$id\" key Right", shell=True, check=True)
    trace = "x = 0; f(x) = 3.14"
    wait_for(lambda: pump() or any(name.startswith(trace) for name in names_spoken),
             "the trace point's announcement")
    print(f"announced: {[name for name in names_spoken if name.startswith('x = ')]}")

    if failures:
        return 1
    print("the screen reader finds every control named")
    return 0


if __name__ == "__main__":
    sys.exit(main())
