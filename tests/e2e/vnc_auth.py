#!/usr/bin/env python3
"""Checks the VNC server on 127.0.0.1:PORT as a viewer meets it: it offers VNC
authentication (security type 2) and nothing else, takes PASSWORD and refuses
a wrong one. Usage: vnc_auth.py PORT PASSWORD. Exits 0 when all of that holds."""
import socket
import sys
import warnings

from cryptography.hazmat.primitives.ciphers import Cipher, modes

with warnings.catch_warnings():
    warnings.simplefilter("ignore")  # DES is old; VNC authentication is built on it
    try:
        from cryptography.hazmat.decrepit.ciphers.algorithms import TripleDES
    except ImportError:
        from cryptography.hazmat.primitives.ciphers.algorithms import TripleDES

VNC_AUTHENTICATION = 2


def security_result(port, password):
    """Authenticates with the password; returns the server's security types
    and its result (0: accepted)."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        stream = connection.makefile("rwb")
        if not stream.read(12).startswith(b"RFB 003."):
            sys.exit("no VNC server on the port")
        stream.write(b"RFB 003.008\n")
        stream.flush()
        types = list(stream.read(stream.read(1)[0]))
        if VNC_AUTHENTICATION not in types:
            return types, None
        stream.write(bytes([VNC_AUTHENTICATION]))
        stream.flush()
        challenge = stream.read(16)
        # The DES key is the password, 8 bytes, each byte's bits reversed.
        key = bytes(int(f"{b:08b}"[::-1], 2) for b in password.encode()[:8].ljust(8, b"\0"))
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            encryptor = Cipher(TripleDES(key), modes.ECB()).encryptor()
        stream.write(encryptor.update(challenge) + encryptor.finalize())
        stream.flush()
        return types, int.from_bytes(stream.read(4), "big")


def main():
    port, password = int(sys.argv[1]), sys.argv[2]
    types, result = security_result(port, password)
    if types != [VNC_AUTHENTICATION]:
        sys.exit(f"the server offers security types {types}, not VNC authentication alone")
    if result != 0:
        sys.exit("the server refuses the announced password")
    wrong = password[:-1] + ("a" if password[-1] != "a" else "b")
    if security_result(port, wrong)[1] == 0:
        sys.exit("the server takes a wrong password")


if __name__ == "__main__":
    main()
