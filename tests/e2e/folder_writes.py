"""Counts the writes into a folder for a number of seconds, through inotify.

Usage: folder_writes.py FOLDER SECONDS

Prints the number of files closed after writing, created, moved in or
removed there, then one line for each such event. The watch is in place
when it prints "watching" first, so nothing written after that is missed.
"""

import ctypes
import os
import select
import struct
import sys
import time

IN_CLOSE_WRITE = 0x008
IN_MOVED_TO = 0x080
IN_CREATE = 0x100
IN_DELETE = 0x200
NAMES = {IN_CLOSE_WRITE: "written", IN_MOVED_TO: "moved in", IN_CREATE: "created", IN_DELETE: "removed"}

folder, seconds = sys.argv[1], float(sys.argv[2])
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init1(os.O_CLOEXEC)
if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), sum(NAMES)) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
print("watching", flush=True)

events = []
end = time.monotonic() + seconds
while (left := end - time.monotonic()) > 0:
    if not select.select([fd], [], [], left)[0]:
        continue
    data = os.read(fd, 65536)
    offset = 0
    while offset < len(data):
        _, mask, _, length = struct.unpack_from("iIII", data, offset)
        name = data[offset + 16:offset + 16 + length].rstrip(b"\0").decode(errors="replace")
        offset += 16 + length
        events += ["%s %s" % (NAMES[bit], name) for bit in NAMES if mask & bit]
print(len(events))
print("\n".join(events))
