"""The desktop's accessibility bus launcher as a busy machine runs it: it answers the question
for the accessibility bus's address only after DELAY_MS, and everything else at once.

  slow_bus_launcher.py DELAY_MS

Started on the session bus in place of at-spi-bus-launcher. It starts the accessibility bus as
that does (the registry comes up on it when first asked for), owns org.a11y.Bus, and keeps the
org.a11y.Status flags a screen reader sets. Runs until killed.
"""
import subprocess
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>""")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    delay = int(sys.argv[1])
    bus = subprocess.Popen(
        ["dbus-daemon", "--config-file=/usr/share/defaults/at-spi2/accessibility.conf",
         "--nofork", "--print-address"], stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    status = {"IsEnabled": False, "ScreenReaderEnabled": False}
    session = Gio.bus_get_sync(Gio.BusType.SESSION)

    def answer_address(invocation):
        invocation.return_value(GLib.Variant("(s)", (address,)))
        return GLib.SOURCE_REMOVE

    def method(_conn, _sender, _path, _iface, name, _args, invocation):
        if name == "GetAddress":
            GLib.timeout_add(delay, answer_address, invocation)

    def get(_conn, _sender, _path, _iface, name):
        return GLib.Variant("b", status[name])

    def put(conn, _sender, path, iface, name, value):
        status[name] = value.unpack()
        conn.emit_signal(None, path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                         GLib.Variant("(sa{sv}as)", (iface, {name: value}, [])))
        return True

    for iface in INTERFACES.interfaces:
        session.register_object("/org/a11y/bus", iface, method, get, put)
    Gio.bus_own_name_on_connection(session, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, None,
                                   None)
    try:
        GLib.MainLoop().run()
    finally:
        bus.terminate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
