#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus into fuzz/corpus/ from the shipped assets and a few
hand-made inputs: a minimal TrueType font (one square glyph for ASCII), store rows of every
kind, command lines and colour texts. Run it again after an asset format changes."""
import base64
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")


def put(target, name, data):
    with open(os.path.join(HERE, "corpus", target, name), "wb") as f:
        f.write(data)


def assets():
    readers = ["Stages/MotorBay.json", "Stages/TrafficKinds.json", "Strada_Assets/Strada_PlayerCars.json",
               "Strada_Assets/Strada_StradaProperties.json", "Strada_Assets/Strada_Stages.json",
               "Strada_Assets/Strada_Wheels.json", "Strada_Assets/Strada_Services.json",
               "Strada_Assets/Strada_Links.json"]
    for selector, path in enumerate(readers):
        with open(os.path.join(ASSETS, path), "rb") as f:
            put("AssetFuzz", os.path.basename(path), bytes([selector]) + f.read())
    # Stages with what MotorBay lacks: crossing traffic at a junction and a railway, lightning.
    for stage in ["AsaDistrict", "DevilsPlains", "NowhereBridge"]:
        with open(os.path.join(ASSETS, "Stages", stage + ".json"), "rb") as f:
            put("AssetFuzz", stage + ".json", bytes([0]) + f.read())


def colours():
    for name, rgba in [("red", (1, 0, 0, 1)), ("clear", (0, 0, 0, 0)), ("paint", (0.85, 0.12, 0.1, 1))]:
        put("ColorCodecFuzz", name, base64.b64encode(b"\0" + struct.pack("<4f", *rgba)))
    put("ColorCodecFuzz", "three-floats", base64.b64encode(b"\0" + struct.pack("<3f", 1, 1, 1)))


def store_rows():
    def text(t):
        return bytes([2, len(t)]) + t

    def integer(v):
        return bytes([0]) + struct.pack(">q", v)

    def real(v):
        return bytes([1]) + struct.pack(">d", v)

    rows = (text(b"Currency") + integer(0) + integer(1250) + text(b"BestDistance") + integer(1) + real(3.25) +
            text(b"NextLevel") + integer(2) + text(b"SunnyCoast"))
    put("StoreRowsFuzz", "rows", b"\0" + rows)
    put("StoreRowsFuzz", "odd-kinds", b"\0" + text(b"wrapped") + integer(1 << 32) + integer(5) + text(b"blob") +
        integer(2) + bytes([3, 3]) + b"abc")


def command_lines():
    for name, words in [("run", ["--headless", "--stage", "MotorBay", "--autopilot", "--seed", "7", "--seconds", "2.5"]),
                        ("window", ["--stage", "NeonDaze", "--car", "1", "--screenshot", "a.png", "--frames", "3"]),
                        ("scene", ["--headless", "--scene=demo", "--data-dir", "/tmp/x", "--report", "r.json"])]:
        put("CommandLineFuzz", name, b"\0".join(w.encode() for w in words))


def font():
    """One square glyph for '?' and 'A'; every other character is glyph 0, which is empty."""
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       100, 0, 500, 700, 0, 8, 2, 0, 0)
    hhea = struct.pack(">Ihhh H hhh hhh 4h hH", 0x00010000, 800, -200, 0, 600, 0, 0, 500, 1, 0, 0,
                       0, 0, 0, 0, 0, 2)
    maxp = struct.pack(">IH", 0x00005000, 2)
    hmtx = struct.pack(">HhHh", 600, 0, 600, 100)
    square = struct.pack(">hhhhh", 1, 100, 0, 500, 700) + struct.pack(">HH", 3, 0) + bytes([1, 1, 1, 1]) + \
        struct.pack(">4h", 100, 400, 0, -400) + struct.pack(">4h", 0, 0, 700, 0)
    glyf = square
    loca = struct.pack(">3H", 0, 0, len(square) // 2)
    segments = [(63, 63, (1 - 63) & 0xFFFF), (65, 65, (1 - 65) & 0xFFFF), (0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    subtable = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 2 * n - 4)
    subtable += b"".join(struct.pack(">H", s[1]) for s in segments) + struct.pack(">H", 0)
    subtable += b"".join(struct.pack(">H", s[0]) for s in segments)
    subtable += b"".join(struct.pack(">H", s[2]) for s in segments)
    subtable += b"".join(struct.pack(">H", 0) for _ in segments)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable
    tables = sorted({b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx, b"loca": loca,
                     b"maxp": maxp}.items())
    offset = 12 + 16 * len(tables)
    directory, body = b"", b""
    for tag, data in tables:
        data += b"\0" * (-len(data) % 4)
        directory += tag + struct.pack(">III", 0, offset + len(body), len(data))
        body += data
    put("FontFuzz", "square.ttf", struct.pack(">IHHHH", 0x00010000, len(tables), 64, 2, 48) + directory + body)


if __name__ == "__main__":
    assets()
    colours()
    store_rows()
    command_lines()
    font()
