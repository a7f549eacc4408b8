#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A status area for tests: owns org.kde.StatusNotifierWatcher on the session bus, says that a
host is there, and writes to the file named as its first argument what the registered items
show, each change as one line: "item NAME", "tooltip TITLE|TEXT", "icon HASH",
"menue LABEL|LABEL|..." (the labels of the item's menu, at its first level)."""
import hashlib
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"


class Beobachter(dbus.service.Object):
    def __init__(self, bus, protokoll):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.protokoll = protokoll
        self.items = []
        self.gezeigt = {}
        GLib.timeout_add(100, self.nachsehen)

    def schreiben(self, zeile):
        with open(self.protokoll, "a", encoding="utf-8") as f:
            f.write(zeile + "\n")

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="absender")
    def RegisterStatusNotifierItem(self, dienst, absender=None):
        # An item names its bus name, or only its object path on the sender's connection.
        name, pfad = (absender, dienst) if dienst.startswith("/") else (dienst, "/StatusNotifierItem")
        self.items.append((name, pfad))
        self.schreiben("item " + name)
        GLib.timeout_add(300, self.menue_lesen, name, pfad)
        self.StatusNotifierItemRegistered(name + pfad)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, dienst):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, dienst):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, schnittstelle, name):
        return self.GetAll(schnittstelle)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, schnittstelle):
        return {
            "RegisteredStatusNotifierItems": dbus.Array([n + p for n, p in self.items], signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    # Qt reads the properties through the introspection data, which dbus-python does not give
    # for properties of its own.
    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s", path_keyword="pfad", connection_keyword="verbindung")
    def Introspect(self, pfad, verbindung):
        xml = super().Introspect(pfad, verbindung)
        eigenschaften = (
            '<property name="RegisteredStatusNotifierItems" type="as" access="read"/>'
            '<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>'
            '<property name="ProtocolVersion" type="i" access="read"/>'
        )
        kopf = f'<interface name="{WATCHER}">'
        return xml.replace(kopf, kopf + eigenschaften, 1)

    def menue_lesen(self, name, pfad):
        try:
            eigenschaften = dbus.Interface(self.bus.get_object(name, pfad), dbus.PROPERTIES_IFACE)
            menue = dbus.Interface(self.bus.get_object(name, eigenschaften.Get(ITEM, "Menu")), "com.canonical.dbusmenu")
            _, (_, _, eintraege) = menue.GetLayout(0, 1, dbus.Array([], signature="s"))
        except dbus.DBusException:
            return True  # not yet there: once more
        labels = [str(e[1].get("label", "-")) for e in eintraege if e[1].get("visible", True)]
        self.schreiben("menue " + "|".join(labels))
        return False

    def nachsehen(self):
        for name, pfad in self.items:
            try:
                eigenschaften = dbus.Interface(self.bus.get_object(name, pfad), dbus.PROPERTIES_IFACE)
                _, _, titel, text = eigenschaften.Get(ITEM, "ToolTip")
                bilder = eigenschaften.Get(ITEM, "IconPixmap")
            except dbus.DBusException:
                continue
            hash_ = hashlib.sha1(b"".join(bytes(b[2]) for b in bilder)).hexdigest()
            for art, wert in (("tooltip", f"{titel}|{text}".replace("\n", "\\n")), ("icon", hash_)):
                if self.gezeigt.get((name, art)) != wert:
                    self.gezeigt[(name, art)] = wert
                    self.schreiben(f"{art} {wert}")
        return True


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    beobachter = Beobachter(bus, sys.argv[1])
    name = dbus.service.BusName(WATCHER, bus)  # owned while it lives
    beobachter.schreiben("bereit")
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
