#!/usr/bin/env python3
# Prints the colour at (x, y) of an X window as RRGGBB, read back from the server:
#   pixel.py WINDOW_ID X Y
import ctypes
import ctypes.util
import sys

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

window, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
image = x11.XGetImage(display, window, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
if not image:
    sys.exit("cannot read the window")
# The e2e display is 24-bit true colour: the pixel value is 0xRRGGBB.
print("%06X" % (x11.XGetPixel(image, 0, 0) & 0xFFFFFF))
x11.XCloseDisplay(display)
